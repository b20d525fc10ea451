// An exclusive advisory lock on a small companion file, held for the life of the object. It tells a
// second running copy of the game that the saved game is taken. flock() belongs to the open file,
// not to the process, so two stores in one process also see each other, and the kernel drops the
// lock when the holder dies, however it dies.
#pragma once

#include <filesystem>

namespace larkspur {

class FileLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    // Never blocks. Failed means no lock could be taken at all (the lock file cannot be created,
    // the file system has no flock). The lock file is left in place afterwards: removing it would
    // let two openers lock two different files of the same name.
    Result Acquire(const std::filesystem::path& file);
    bool Held() const { return fd_ >= 0; }

private:
    void Release();

    int fd_ = -1;
};

}  // namespace larkspur
