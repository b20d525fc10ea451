#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/Wav.h"

namespace larkspur::synth {
namespace {

namespace fs = std::filesystem;

const fs::path kAssetDir = LARKSPUR_AUDIO_ASSET_DIR;
const fs::path kRecipeDir = LARKSPUR_AUDIO_RECIPE_DIR;
const std::string kMusic = "Audios/Bgm";

// Every sound the game loads, by resource path.
const std::vector<std::string> kSounds = {
    "Audios/Common/bingo",   "Audios/Common/camera", "Audios/Common/cancel",
    "Audios/Common/clear",   "Audios/Common/click",  "Audios/Common/close",
    "Audios/Common/correct", "Audios/Common/dora",   "Audios/Common/get",
    "Audios/Common/hint",    "Audios/Common/knock",  "Audios/Common/meow",
    "Audios/Common/meow2",   "Audios/Common/meow3",  "Audios/Common/reset",
    "Audios/Common/roll",    "Audios/Common/switch", "Audios/Common/tap",
    "Audios/Common/unlock",  "Audios/Common/whiff",  "Audios/angry",
    "Audios/bell",           "Audios/Bgm",           "Audios/crash",
    "Audios/dash",           "Audios/flee",          "Audios/mouse",
    "Audios/open-box",       "Audios/open-cover",    "Audios/open-door",
    "Audios/open-drawer",    "Audios/open-plastic",  "Audios/open-shelf",
    "Audios/open-wood",      "Audios/pomp",          "Audios/rocket",
    "Audios/screw",          "Audios/spark",         "Audios/splash",
    "Audios/stand",          "Audios/switch-off",    "Audios/trump",
    "Audios/unlock-board",
};

// The level every effect is cooked to (loudest 400 ms, K-weighted) and the ceiling of its peaks.
constexpr double kEffectLoudness = -18.0;
constexpr double kPeakCeilingDb = -1.0;

struct Cooked {
    WavData wav;
    std::vector<double> samples;  // -1 .. 1
    double seconds = 0.0;
    Measurement level;
};

Cooked Load(const std::string& path) {
    Cooked c;
    c.wav = ReadWav(kAssetDir / (path + ".wav"));
    for (std::int16_t s : c.wav.samples) c.samples.push_back(s / 32767.0);
    c.seconds = static_cast<double>(c.samples.size()) / c.wav.sampleRate;
    c.level = Measure(c.samples, c.wav.sampleRate);
    return c;
}

class CookedSoundTest : public testing::TestWithParam<std::string> {};

TEST_P(CookedSoundTest, IsAnAudibleMonoClipBelowFullScale) {
    const std::string& path = GetParam();
    fs::path file = kAssetDir / (path + ".wav");
    ASSERT_TRUE(fs::exists(file)) << "not cooked: " << file;
    Cooked c = Load(path);
    // The mixer's own format: the music streams and the effects are decoded with no conversion
    // (resampling the music cost a still page more CPU than everything else it does).
    EXPECT_EQ(c.wav.channels, 1);
    EXPECT_EQ(c.wav.sampleRate, 44100);
    EXPECT_GT(c.level.rmsDb, -45.0);
    EXPECT_LE(c.level.peakDb, kPeakCeilingDb + 0.05);
}

std::vector<std::string> Effects() {
    std::vector<std::string> effects;
    std::copy_if(kSounds.begin(), kSounds.end(), std::back_inserter(effects),
                 [](const std::string& p) { return p != kMusic; });
    return effects;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(std::string("Audios/").size());
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

class CookedEffectTest : public testing::TestWithParam<std::string> {};

TEST_P(CookedEffectTest, StartsAndEndsWithoutAStepAndKeepsTheCommonLevel) {
    Cooked c = Load(GetParam());
    ASSERT_FALSE(c.samples.empty());
    EXPECT_GT(c.seconds, 0.03);
    EXPECT_LT(c.seconds, 8.0);
    // A sound that starts or stops mid-wave clicks.
    EXPECT_LT(std::abs(c.samples.front()), 0.002);
    EXPECT_LT(std::abs(c.samples.back()), 0.002);
    // None louder than the rest; the very short ones may stay a few dB under, held down by the peak ceiling.
    EXPECT_LE(c.level.momentaryMaxLufs, kEffectLoudness + 0.3);
    EXPECT_GE(c.level.momentaryMaxLufs, kEffectLoudness - 7.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, CookedSoundTest, testing::ValuesIn(kSounds), TestName);
INSTANTIATE_TEST_SUITE_P(Effects, CookedEffectTest, testing::ValuesIn(Effects()), TestName);

TEST(CookedSounds, EveryRecipeIsASoundOfTheGame) {
    std::set<std::string> expected(kSounds.begin(), kSounds.end());
    ASSERT_EQ(expected.size(), 43u);
    std::set<std::string> recipes;
    for (const auto& entry : fs::recursive_directory_iterator(kRecipeDir / "Audios")) {
        if (entry.path().extension() != ".json") continue;
        std::string relative = fs::relative(entry.path(), kRecipeDir).replace_extension().generic_string();
        recipes.insert(relative);
    }
    EXPECT_EQ(recipes, expected);
}

TEST(CookedMusic, LoopsForAMinuteWithoutASeamAndSitsUnderTheEffects) {
    fs::path file = kAssetDir / (kMusic + ".wav");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_LT(fs::file_size(file), 6u * 1000 * 1000);
    Cooked c = Load(kMusic);
    EXPECT_GE(c.seconds, 60.0);

    // Played in a loop, the step from the last sample to the first must look like the steps around it. Drums
    // make the largest nearby steps big, so compare with the typical (median) step and change of slope in the
    // 50 ms either side: a cut loop jumps by ten times that, a seamless one by less than one.
    const std::vector<double>& s = c.samples;
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());
    std::ptrdiff_t around = static_cast<std::ptrdiff_t>(0.05 * c.wav.sampleRate);
    ASSERT_GT(n, 4 * around);
    auto at = [&](std::ptrdiff_t i) { return s[static_cast<std::size_t>((i + n) % n)]; };
    std::vector<double> steps, bends;
    for (std::ptrdiff_t i = -around; i < around; ++i) {
        if (i == 0 || i == -1) continue;  // the seam itself
        steps.push_back(std::abs(at(i) - at(i - 1)));
        bends.push_back(std::abs(at(i + 1) - 2.0 * at(i) + at(i - 1)));
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double typicalStep = median(steps), typicalBend = median(bends);
    ASSERT_GT(typicalStep, 0.0) << "silence at the seam proves nothing";
    EXPECT_LE(std::abs(at(0) - at(-1)), 5.0 * typicalStep);
    EXPECT_LE(std::abs(at(0) - 2.0 * at(-1) + at(-2)), 5.0 * typicalBend);
    EXPECT_LE(std::abs(at(1) - 2.0 * at(0) + at(-1)), 5.0 * typicalBend);
    // The music is a bed under the effects.
    EXPECT_LT(c.level.integratedLufs, kEffectLoudness - 2.0);
}

}  // namespace
}  // namespace larkspur::synth
