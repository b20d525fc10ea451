// The device's region as a two-letter code ("FR", "GB"), taken from the system locale or given
// on the command line. The advertising service asks it once per run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/native/ISystemServices.h"

namespace larkspur {

// The region of a locale as systems spell it: "ja-JP" → "JP", "de_DE.UTF-8" → "DE",
// "zh-Hans-CN" → "CN", "sr_RS@latin" → "RS". Empty when the locale names none ("en", "C",
// "es-419"). Of a list ("fr-CA,en-US" or "fr_CA:en"), the first entry counts.
std::string RegionFromLocale(std::string_view locale);

// A region code given by hand: two letters, either case. Nothing when it is not one.
std::optional<std::string> ParseRegionCode(std::string_view text);

class RegionQuery {
public:
    // An `overrideRegion` (already checked with ParseRegionCode) wins over the system's locale.
    explicit RegionQuery(ISystemServices& system, std::optional<std::string> overrideRegion = std::nullopt)
        : system_(system), override_(std::move(overrideRegion)) {}

    std::string GetRegion() const;

private:
    ISystemServices& system_;
    std::optional<std::string> override_;
};

}  // namespace larkspur
