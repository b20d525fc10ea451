// The persistent key-value store that holds the saved game: 32-bit integers and strings by key.
// Reads come from memory; writes go into an open transaction that Flush() commits, so a save of
// several keys lands all at once or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur {

class IPreferenceStore {
public:
    using ErrorHandler = std::function<void(const std::string& message)>;

    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The value when the key holds an integer; `fallback` when it is absent or holds a string.
    virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
    // The value when the key holds a string; `fallback` when it is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every write since the last flush durable. A failure is reported, never thrown: the
    // game goes on with what it holds in memory and the last committed state stays on disk.
    virtual void Flush() = 0;

    // Called with a readable message when a write or a flush fails.
    virtual void SetErrorHandler(ErrorHandler handler) = 0;
    // Called when a flush lands everything that was pending after a failure (the disk has room
    // again). A store that never fails never calls it.
    using RecoveryHandler = std::function<void()>;
    virtual void SetRecoveryHandler(RecoveryHandler handler) { (void)handler; }
    // A write or a flush failed and what it held has not been committed since. A store that
    // never fails keeps the default.
    virtual bool WritesFailing() const { return false; }
};

}  // namespace larkspur
