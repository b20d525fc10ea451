// A preference store that lives only as long as the game runs: the fallback when the saved game
// cannot be opened (another copy of the game holds it, the data folder cannot be made), and a
// quick store for tests. Flush has nothing to make durable.
#pragma once

#include <utility>

#include "platform/IPreferenceStore.h"
#include "platform/store/PreferenceMap.h"

namespace larkspur {

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    // Starts from what could still be read from a saved game that cannot be written.
    explicit MemoryPreferenceStore(PreferenceMap initial) : values_(std::move(initial)) {}

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;

    // Nothing here can fail; the handler is kept only to honour the interface.
    void SetErrorHandler(ErrorHandler handler) override;

    const PreferenceMap& Values() const { return values_; }

private:
    PreferenceMap values_;
    ErrorHandler handler_;
};

}  // namespace larkspur
