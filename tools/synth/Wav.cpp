/*
 * Converts between 16-bit samples and the bytes of a RIFF WAVE file. Writing builds the whole file
 * in memory with the Put helpers, then sends it to disk in one call. Reading loads the whole file
 * and walks its chunks with the matching Get helpers. These do no bounds checks, so ReadWav must
 * prove that the bytes exist before it calls them.
 */
#include "tools/synth/Wav.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace larkspur::synth {

namespace {

// Low byte first, as RIFF requires: 0xAC44 goes out as 44 AC. Bits above the low 16 are dropped,
// which Put32 relies on for its halves.
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::uint32_t Get16(const std::vector<unsigned char>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}

std::uint32_t Get32(const std::vector<unsigned char>& in, std::size_t at) {
    return Get16(in, at) | Get16(in, at + 2) << 16;
}

bool IsTag(const std::vector<unsigned char>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate) {
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk with its header, 8 for
    // the data header, then the samples.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes a sample and one channel: 44100 Hz gives 88200.
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples) Put16(bytes, static_cast<std::uint16_t>(s));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, which flushes, so this one test catches a failed open, write or flush.
    if (!out) throw std::runtime_error(file.generic_string() + ": cannot write the file");
}

WavData ReadWav(const std::filesystem::path& file) {
    std::string name = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot read the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE"))
        throw std::runtime_error(name + ": not a RIFF WAVE file");
    WavData wav;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = Get32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
        // adding a huge size to body could on a 32-bit build.
        if (size > bytes.size() - body) throw std::runtime_error(name + ": a chunk runs past the end of the file");
        if (IsTag(bytes, at, "fmt ")) {
            // The fields read below end at byte 16. A longer chunk is accepted and its extra bytes
            // are skipped.
            if (size < 16) throw std::runtime_error(name + ": the format chunk is too short");
            if (Get16(bytes, body) != 1) throw std::runtime_error(name + ": not PCM");
            wav.channels = static_cast<int>(Get16(bytes, body + 2));
            wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            if (Get16(bytes, body + 14) != 16) throw std::runtime_error(name + ": not 16 bits a sample");
            if (wav.channels < 1) throw std::runtime_error(name + ": no channels");
            haveFormat = true;
        } else if (IsTag(bytes, at, "data")) {
            if (!haveFormat) throw std::runtime_error(name + ": the data comes before the format");
            if (size % 2 != 0) throw std::runtime_error(name + ": the data is not whole 16-bit samples");
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get16(bytes, body + 2 * i)));
            haveData = true;
        }
        // A chunk of size 5 moves on by 6. Unknown chunks are passed over the same way.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) throw std::runtime_error(name + ": no format chunk");
    // A data chunk of size zero still counts as found and gives no samples.
    if (!haveData) throw std::runtime_error(name + ": no data chunk");
    return wav;
}

}  // namespace larkspur::synth
