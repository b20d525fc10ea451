// Asset folders for tests: one held in memory, and one that lays files written in a test over the
// cooked folder (or takes some of its files away), so a test can feed the game a broken or
// missing asset by resource path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IAssetLoader.h"
#include "platform/files/FileAssetLoader.h"

namespace larkspur::testing {

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The header of a PNG of the given size: all a headless renderer reads.
inline std::vector<std::uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

inline std::vector<std::uint8_t> WavHeader() { return Bytes(std::string_view("RIFF\x24\0\0\0WAVEfmt ", 16)); }

class MemoryAssets : public IAssetLoader {
public:
    void Add(AssetKind kind, std::string path, std::vector<std::uint8_t> bytes) {
        files_[{kind, std::move(path)}] = std::move(bytes);
    }
    void AddText(AssetKind kind, std::string path, std::string_view text) { Add(kind, std::move(path), Bytes(text)); }
    void Remove(AssetKind kind, const std::string& path) { files_.erase({kind, path}); }

    std::vector<std::uint8_t> Read(std::string_view path, AssetKind kind) const override {
        reads_.emplace_back(kind, std::string(path));
        auto it = files_.find({kind, std::string(path)});
        if (it == files_.end())
            throw AssetError(std::string(AssetKindName(kind)) + " '" + std::string(path) + "' not found in memory");
        return it->second;
    }
    bool Exists(std::string_view path, AssetKind kind) const override {
        return files_.count({kind, std::string(path)}) != 0;
    }

    // Every Read, in order.
    const std::vector<std::pair<AssetKind, std::string>>& Reads() const { return reads_; }

private:
    std::map<std::pair<AssetKind, std::string>, std::vector<std::uint8_t>> files_;
    mutable std::vector<std::pair<AssetKind, std::string>> reads_;
};

// The cooked folder, with some paths replaced by bytes of the test's and some taken away.
class OverlayAssets : public IAssetLoader {
public:
    explicit OverlayAssets(std::filesystem::path folder) : base_(std::move(folder)) {}

    void Replace(AssetKind kind, std::string path, std::vector<std::uint8_t> bytes) {
        over_.Add(kind, std::move(path), std::move(bytes));
    }
    void Hide(AssetKind kind, std::string path) { hidden_.insert({kind, std::move(path)}); }

    std::vector<std::uint8_t> Read(std::string_view path, AssetKind kind) const override {
        if (over_.Exists(path, kind)) return over_.Read(path, kind);
        if (hidden_.count({kind, std::string(path)}))
            throw AssetError(std::string(AssetKindName(kind)) + " '" + std::string(path) + "' hidden by the test");
        return base_.Read(path, kind);
    }
    bool Exists(std::string_view path, AssetKind kind) const override {
        if (over_.Exists(path, kind)) return true;
        if (hidden_.count({kind, std::string(path)})) return false;
        return base_.Exists(path, kind);
    }

private:
    FileAssetLoader base_;
    MemoryAssets over_;
    std::set<std::pair<AssetKind, std::string>> hidden_;
};

}  // namespace larkspur::testing
