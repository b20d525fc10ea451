/*
 * Turns the JSON text of an animation clip into checked tracks of keys, and works out how a track
 * looks at a given moment. ParseAnimationClip reads the clip's own fields, then ReadTrack splits
 * the keys of each track into one list per property; the first problem found throws a ClipError
 * through Reader::Fail, so no half-read clip is returned. For playback, LocalTime maps elapsed
 * seconds into the clip and Sample evaluates a track's lists there. Sampling relies on what
 * parsing enforces: a duration above 0 and key times that strictly rise.
 */
#include "shell/layers/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/IAssetLoader.h"
#include "shell/view/Tween.h"

namespace larkspur {

namespace {

using nlohmann::json;

float EaseValue(ClipEase ease, float t) {
    switch (ease) {
        case ClipEase::Linear:
            return Evaluate(Ease::Linear, t);
        case ClipEase::InCubic:
            return Evaluate(Ease::InCubic, t);
        case ClipEase::OutCubic:
            return Evaluate(Ease::OutCubic, t);
        case ClipEase::InOutCubic:
            return Evaluate(Ease::InOutCubic, t);
        case ClipEase::OutQuad:
            return Evaluate(Ease::OutQuad, t);
        // SampleKeys handles Step before it gets here; 0 means the same, staying on the earlier
        // value.
        case ClipEase::Step:
            return 0;
    }
    return t;
}

float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Lerp(Vec2 a, Vec2 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)}; }

// Gives the value of one property at a time. Before the first key the first value holds, after the
// last key the last one, and an empty list gives the fallback. Between two keys, the ease of the
// later key shapes the way towards it.
template <typename T>
T SampleKeys(const std::vector<ClipKey<T>>& keys, float time, T fallback) {
    if (keys.empty()) return fallback;
    // Finds the first key strictly later than the time, so a time exactly on a key makes that key
    // the left neighbour, with u at 0.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey<T>& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const auto& a = *(next - 1);
    const auto& b = *next;
    // A step key holds the earlier value until its own time is reached.
    if (b.ease == ClipEase::Step) return a.value;
    // Key times strictly rise, so the divisor is not 0. With linear keys of 10 at 1 s and 20 at 3
    // s, time 1.5 gives u = 0.25 and the value 12.5.
    const float u = (time - a.time) / (b.time - a.time);
    return Lerp(a.value, b.value, EaseValue(b.ease, u));
}

// Reading with messages that say where: "Animations/Spark.json: track 'Bolt', key 2: ...".
class Reader {
public:
    Reader(std::string file, const IAssetLoader* assets) : file_(std::move(file)), assets_(assets) {}

    // An empty `where` marks a problem of the clip as a whole and is left out of the message.
    // Since this does not return, code after a failed check can rely on the condition it tested.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ClipError(file_ + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // Rejects unknown keys, so a misspelt optional field stops the load instead of silently
    // leaving the default in place.
    void OnlyKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(where, "unknown key '" + key + "' (expected one of: " + list + ")");
        }
    }

    float Number(const json& j, const std::string& where, std::string_view name) const {
        if (!j.is_number()) Fail(where, "'" + std::string(name) + "' must be a number, got " + j.dump());
        const double v = j.get<double>();
        if (!std::isfinite(v)) Fail(where, "'" + std::string(name) + "' must be finite");
        return static_cast<float>(v);
    }

    Vec2 Pair(const json& j, const std::string& where, std::string_view name) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(where, "'" + std::string(name) + "' must be a pair of numbers [x, y], got " + j.dump());
        return {Number(j[0], where, name), Number(j[1], where, name)};
    }

    // A number stands for the same value on both axes.
    Vec2 Scale(const json& j, const std::string& where) const {
        if (j.is_number()) {
            const float s = Number(j, where, "scale");
            return {s, s};
        }
        return Pair(j, where, "scale");
    }

    ClipEase EaseOf(const json& j, const std::string& where) const {
        static const std::pair<std::string_view, ClipEase> names[] = {
            {"linear", ClipEase::Linear},         {"inCubic", ClipEase::InCubic}, {"outCubic", ClipEase::OutCubic},
            {"inOutCubic", ClipEase::InOutCubic}, {"outQuad", ClipEase::OutQuad}, {"step", ClipEase::Step},
        };
        // A value that is not a string, or a name not in the table, falls through to the failure
        // below.
        if (j.is_string())
            for (const auto& [name, ease] : names)
                if (j.get<std::string>() == name) return ease;
        Fail(where, "'ease' must be one of linear, inCubic, outCubic, inOutCubic, outQuad, step; got " + j.dump());
    }

    std::string Picture(const json& j, const std::string& where) const {
        if (!j.is_string()) Fail(where, "'picture' must be a texture path or \"\", got " + j.dump());
        std::string path = j.get<std::string>();
        // An empty path is accepted without a lookup, and without an asset loader no path is
        // checked for existence.
        if (!path.empty() && assets_ && !assets_->Exists(path, AssetKind::Texture))
            Fail(where, "picture '" + path + "' does not exist");
        return path;
    }

private:
    std::string file_;
    const IAssetLoader* assets_;
};

// Reads one track. Messages give its index until the name is known, and the name from then on.
ClipTrack ReadTrack(const Reader& r, const json& j, size_t index, float duration) {
    const std::string at = "track " + std::to_string(index);
    if (!j.is_object()) r.Fail(at, "a track must be an object");
    r.OnlyKeys(j, at, {"name", "size", "pivot", "keys", "comment"});
    ClipTrack track;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        r.Fail(at, "a track needs a 'name'");
    track.name = j["name"].get<std::string>();
    const std::string where = "track '" + track.name + "'";
    if (!j.contains("size")) r.Fail(where, "a track needs a 'size' [width, height]");
    track.size = r.Pair(j["size"], where, "size");
    if (track.size.x <= 0 || track.size.y <= 0) r.Fail(where, "'size' must be positive");
    if (j.contains("pivot")) track.pivot = r.Pair(j["pivot"], where, "pivot");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        r.Fail(where, "a track needs a non-empty 'keys' array");

    // Lies below the smallest allowed time, so a first key at 0 passes the strictly-later check.
    float previous = -1;
    size_t n = 0;
    for (const auto& k : j["keys"]) {
        const std::string kw = where + ", key " + std::to_string(n++);
        if (!k.is_object()) r.Fail(kw, "a key must be an object");
        r.OnlyKeys(k, kw, {"time", "picture", "position", "scale", "opacity", "rotation", "ease", "comment"});
        if (!k.contains("time")) r.Fail(kw, "a key needs a 'time'");
        const float time = r.Number(k["time"], kw, "time");
        if (time < 0 || time > duration)
            r.Fail(kw, "'time' " + k["time"].dump() + " lies outside the clip (0 .. " + std::to_string(duration) + ")");
        if (time <= previous) r.Fail(kw, "'time' must be later than the previous key's");
        previous = time;
        const ClipEase ease = k.contains("ease") ? r.EaseOf(k["ease"], kw) : ClipEase::Linear;
        // Each property goes to its own list, so a key does not touch the ones it omits: with
        // positions at 0 and 2 and only an opacity at 1, the position still runs straight from 0
        // to 2. The key's ease is stored with each property it sets.
        bool any = false;
        if (k.contains("picture")) {
            track.pictures.push_back({time, r.Picture(k["picture"], kw), ease});
            any = true;
        }
        if (k.contains("position")) {
            track.positions.push_back({time, r.Pair(k["position"], kw, "position"), ease});
            any = true;
        }
        if (k.contains("scale")) {
            const Vec2 scale = r.Scale(k["scale"], kw);
            if (scale.x < 0 || scale.y < 0) r.Fail(kw, "'scale' cannot be negative (a picture is never mirrored)");
            track.scales.push_back({time, scale, ease});
            any = true;
        }
        if (k.contains("opacity")) {
            const float o = r.Number(k["opacity"], kw, "opacity");
            if (o < 0 || o > 1) r.Fail(kw, "'opacity' must be between 0 and 1, got " + k["opacity"].dump());
            track.opacities.push_back({time, o, ease});
            any = true;
        }
        if (k.contains("rotation")) {
            track.rotations.push_back({time, r.Number(k["rotation"], kw, "rotation"), ease});
            any = true;
        }
        if (!any) r.Fail(kw, "a key must set at least one of picture, position, scale, opacity, rotation");
    }
    return track;
}

}  // namespace

// A clip that does not loop stays at its end; a looping one wraps, so at exactly its duration it
// is back at 0. With duration 2, an elapsed 5 gives 1 when looping and 2 when not.
float AnimationClip::LocalTime(float elapsed) const {
    if (elapsed <= 0) return 0;
    if (!loop) return std::min(elapsed, duration);
    return std::fmod(elapsed, duration);
}

TrackPose AnimationClip::Sample(const ClipTrack& track, float time) const {
    TrackPose pose;
    // Pictures cannot be blended, so the latest one reached is held and its ease has no effect.
    // Before the first picture key the first picture already shows: with keys at 0.5 and 1, time
    // 0.2 gives the first and time 1 the second.
    if (!track.pictures.empty()) {
        auto next = std::upper_bound(track.pictures.begin(), track.pictures.end(), time,
                                     [](float t, const ClipKey<std::string>& k) { return t < k.time; });
        pose.picture = (next == track.pictures.begin() ? *next : *(next - 1)).value;
    }
    // A property without keys falls back to a neutral value: no offset, full size, opaque,
    // unrotated.
    pose.position = SampleKeys(track.positions, time, Vec2{0, 0});
    pose.scale = SampleKeys(track.scales, time, Vec2{1, 1});
    pose.opacity = SampleKeys(track.opacities, time, 1.0f);
    pose.rotation = SampleKeys(track.rotations, time, 0.0f);
    return pose;
}

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string path, std::string_view text,
                                                        const IAssetLoader* assets) {
    // Built before `path` is moved into the clip below.
    const std::string file = path + ".json";
    Reader r(file, assets);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number past a double's range
        r.Fail("", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) r.Fail("", "a clip must be a JSON object");
    r.OnlyKeys(doc, "", {"size", "duration", "loop", "tracks", "comment"});

    auto clip = std::make_shared<AnimationClip>();
    clip->path = std::move(path);
    if (doc.contains("size")) {
        clip->stage = r.Pair(doc["size"], "", "size");
        if (clip->stage.x <= 0 || clip->stage.y <= 0) r.Fail("", "'size' must be positive");
    }
    if (!doc.contains("duration")) r.Fail("", "a clip needs a 'duration' in seconds");
    clip->duration = r.Number(doc["duration"], "", "duration");
    if (clip->duration <= 0) r.Fail("", "'duration' must be above 0");
    if (doc.contains("loop")) {
        if (!doc["loop"].is_boolean()) r.Fail("", "'loop' must be true or false");
        clip->loop = doc["loop"].get<bool>();
    }
    if (!doc.contains("tracks") || !doc["tracks"].is_array() || doc["tracks"].empty())
        r.Fail("", "a clip needs a non-empty 'tracks' array");
    std::set<std::string> names;
    size_t index = 0;
    // The duration has to be read before the tracks, since each key time is checked against it.
    for (const auto& t : doc["tracks"]) {
        ClipTrack track = ReadTrack(r, t, index++, clip->duration);
        if (!names.insert(track.name).second) r.Fail("track '" + track.name + "'", "two tracks have this name");
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace larkspur
