// The saved game as held in memory, shared by the SQLite store and the in-memory one, so both
// answer reads the same way.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace larkspur {

// A stored value the game cannot use: a wider integer, a real, a blob or a null, put there by a
// person or another program. The key exists, but both getters give their fallback.
struct UnusableValue {
    bool operator==(const UnusableValue&) const = default;
};

using PreferenceValue = std::variant<int32_t, std::string, UnusableValue>;

class PreferenceMap {
public:
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    const PreferenceValue* Find(std::string_view key) const;

    // Each returns false when the map already held exactly that, so callers can skip the write.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, PreferenceValue value);
    bool Erase(std::string_view key);

    size_t Size() const { return values_.size(); }
    bool operator==(const PreferenceMap&) const = default;

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace larkspur
