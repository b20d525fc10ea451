/*
 * Appends each message to a log file as one line stamped in UTC, and starts a new file before the
 * limit would be passed. The constructor, the destructor and Write take the mutex; the two helpers
 * ending in Locked expect it to be held. RotateLocked closes and renames, OpenLocked opens and
 * reads the size back, so they run in that order.
 */
#include "app/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace larkspur {

namespace fs = std::filesystem;

LogFile::LogFile(const fs::path& folder, uintmax_t limitBytes) : path_(folder / FileName), limit_(limitBytes) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // What an earlier run left past the limit is set aside before this run adds to it.
    if (fs::exists(path_, ec) && fs::file_size(path_, ec) >= limit_ && !ec) RotateLocked();
    OpenLocked();
}

LogFile::~LogFile() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
}

void LogFile::OpenLocked() {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) {
        std::fprintf(stderr, "larkspur: the log file %s cannot be written; logging without it\n", path_.c_str());
        return;
    }
    std::error_code ec;
    size_ = fs::file_size(path_, ec);
    if (ec) size_ = 0;
}

void LogFile::RotateLocked() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    fs::path old = path_;
    old += ".1";
    std::error_code ec;
    fs::rename(path_, old, ec);  // replaces the older one
    size_ = 0;
}

void LogFile::Write(Logger::Level level, std::string_view message) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = stamp;
    line += level == Logger::Level::Error ? " error: " : " ";
    line.append(message);
    line.push_back('\n');

    std::lock_guard lock(mutex_);
    if (!file_) return;
    // An empty file is never rotated, so a line longer than the whole limit is still written. With
    // a limit of 100 and 90 bytes present, a line of 10 stays and one of 11 rotates.
    if (size_ > 0 && size_ + line.size() > limit_) {
        RotateLocked();
        OpenLocked();
        if (!file_) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += line.size();
    std::fflush(file_);  // a crash must not take the last lines with it
}

}  // namespace larkspur
