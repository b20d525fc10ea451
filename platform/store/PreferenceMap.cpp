/*
 * Finds and changes typed values under string keys. The getters go through Find and give the
 * fallback when the key is absent or holds another type, while the setters compare type and
 * content first and return true only for a real change. A std::string key is built only on insert.
 */
#include "platform/store/PreferenceMap.h"

namespace larkspur {

int32_t PreferenceMap::GetInt(std::string_view key, int32_t fallback) const {
    const PreferenceValue* value = Find(key);
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : fallback;
}

std::string PreferenceMap::GetString(std::string_view key, std::string_view fallback) const {
    const PreferenceValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(fallback);
}

// The pointer leads into the map itself: a later set of the same key changes what it shows, and it
// is valid only until that key is erased.
const PreferenceValue* PreferenceMap::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceMap::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    // The type counts too: over a stored text "5", SetInt with 5 replaces the text and returns
    // true.
    if (const int32_t* old = std::get_if<int32_t>(&it->second); old && *old == value) return false;
    it->second = value;
    return true;
}

bool PreferenceMap::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return true;
    }
    if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return false;
    it->second = std::string(value);
    return true;
}

bool PreferenceMap::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Two UnusableValue entries compare equal, so setting one over another returns false.
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

bool PreferenceMap::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace larkspur
