// larkspur_synth: cooks one sound recipe (JSON) into a 16-bit mono WAV file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"
#include "tools/synth/Wav.h"

namespace {

// Returns 2, so a caller can tell a bad command line from a failed cook, which returns 1.
int Usage() {
    std::fprintf(stderr, "usage: larkspur_synth <recipe.json> <out.wav> [--report]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace larkspur::synth;
    if (argc < 3 || argc > 4) return Usage();
    bool report = argc == 4 && std::string(argv[3]) == "--report";
    // An unknown third argument is refused, not ignored.
    if (argc == 4 && !report) return Usage();
    fs::path recipeFile = argv[1];
    fs::path outFile = argv[2];
    // Written beside the target and renamed, so a failed run never leaves a half file that looks cooked.
    fs::path partFile = outFile;
    // Appends to the full name, so out.wav becomes out.wav.part in the same directory.
    partFile += ".part";
    try {
        // Loading and rendering come before any disk write, so a recipe that throws here creates
        // no directory and leaves an earlier output as it was.
        Recipe recipe = LoadRecipe(recipeFile);
        Rendered sound = Render(recipe);
        // A bare file name has no parent, so there is no directory to create.
        if (outFile.has_parent_path()) fs::create_directories(outFile.parent_path());
        WriteWav(partFile, ToPcm16(sound.samples), sound.sampleRate);
        // Replaces an existing output file.
        fs::rename(partFile, outFile);
        if (report) {
            // The cast avoids integer division: 66150 samples at 44100 Hz print as 1.500 s.
            double seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
            std::printf("%s: %.3f s, %d Hz, peak %.1f dBFS, rms %.1f dBFS, loudness %.1f LUFS (%s)%s\n",
                        recipeFile.generic_string().c_str(), seconds, sound.sampleRate, sound.measured.peakDb,
                        sound.measured.rmsDb,
                        recipe.level.integrated ? sound.measured.integratedLufs : sound.measured.momentaryMaxLufs,
                        recipe.level.integrated ? "integrated" : "momentary max",
                        sound.peakLimited ? ", held down by the peak ceiling" : "");
        }
    } catch (const std::exception& e) {
        // The error_code overload reports failure without throwing, so the original message still
        // gets printed, even when no part file was made.
        std::error_code ignored;
        fs::remove(partFile, ignored);
        std::fprintf(stderr, "larkspur_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
