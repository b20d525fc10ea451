// The game's log in the data folder, so that a player who started the game from a menu can still
// send us what happened. Bounded: when the file passes its limit it becomes `<name>.1` (the one
// before that goes) and a new file starts, so the two never hold more than twice the limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "core/Logger.h"

namespace larkspur {

class LogFile {
public:
    static constexpr std::string_view FileName = "larkspur.log";
    static constexpr uintmax_t kDefaultLimitBytes = 512 * 1024;

    // Opens (appending) `folder`/FileName. A file that cannot be opened is reported once on
    // standard error and the log goes on without it.
    explicit LogFile(const std::filesystem::path& folder, uintmax_t limitBytes = kDefaultLimitBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Any thread: one line, with the time and the level.
    void Write(Logger::Level level, std::string_view message);
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

private:
    void OpenLocked();
    void RotateLocked();

    std::filesystem::path path_;
    uintmax_t limit_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    uintmax_t size_ = 0;
};

}  // namespace larkspur
