// A full-screen animation clip: pictures on a stage, each keyframed in picture, position, scale,
// opacity and rotation over time. Clips are data files ("Animations/MouseRun1" is
// Animations/MouseRun1.json); assets/CLIPS.md describes the format.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/view/Geometry.h"

namespace larkspur {

class IAssetLoader;

// How a property travels from the previous key to this one.
enum class ClipEase { Linear, InCubic, OutCubic, InOutCubic, OutQuad, Step };

template <typename T>
struct ClipKey {
    float time = 0;
    T value{};
    ClipEase ease = ClipEase::Linear;
};

// One picture of the stage. Every property has its own keys; a property nobody keys keeps its
// default.
struct ClipTrack {
    std::string name;
    Vec2 size;                                   // stage units
    Vec2 pivot{0.5f, 0.5f};                      // what position, scale and rotation refer to
    std::vector<ClipKey<std::string>> pictures;  // held until the next picture key; "" shows none
    std::vector<ClipKey<Vec2>> positions;        // of the pivot, from the stage's centre, y up
    std::vector<ClipKey<Vec2>> scales;
    std::vector<ClipKey<float>> opacities;
    std::vector<ClipKey<float>> rotations;  // degrees, clockwise
};

// Where a track stands at one moment.
struct TrackPose {
    std::string_view picture;
    Vec2 position;
    Vec2 scale{1, 1};
    float opacity = 1;
    float rotation = 0;
};

class AnimationClip {
public:
    std::string path;      // resource path, for messages
    Vec2 stage{720, 720};  // the stage, fitted into the layer that plays the clip
    float duration = 1;    // seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;

    // The clip's own time after `elapsed` seconds of playing: wrapped when it loops, else held at
    // the end.
    float LocalTime(float elapsed) const;
    bool IsFinishedAt(float elapsed) const { return !loop && elapsed >= duration; }
    TrackPose Sample(const ClipTrack& track, float time) const;
};

// A clip that cannot be read; the message names the file and where in it.
class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a clip. With `assets`, every picture must exist as a texture.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string path, std::string_view json,
                                                        const IAssetLoader* assets = nullptr);

}  // namespace larkspur
