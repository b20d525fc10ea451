/*
 * Passes each read and write straight to the map it holds, so a change is seen by the next read
 * and is gone once the object is destroyed.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace larkspur {

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.Has(key); }

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    return values_.GetInt(key, fallback);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

// The map's answer on whether anything changed is dropped, since no write follows that could be
// skipped.
void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) { values_.SetInt(key, value); }

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) { values_.SetString(key, value); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) { values_.Erase(key); }

void MemoryPreferenceStore::Flush() {}

void MemoryPreferenceStore::SetErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }

}  // namespace larkspur
