// The settings record of a build: names, version and the store and advert identifiers. The
// defaults are the ones the game ships with unless a build supplies its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/StringFormat.h"

namespace larkspur {

struct ProjectSettings {
    int32_t SeriesNumber = 13;
    std::string Version = "1.0";
    int32_t BuildNumber = 1;
    std::string ShortName = Format("クイルメア{0}", 13);
    std::string ShortNameEnglish = Format("Quillmere{0}", 13);
    std::vector<std::string> TestDeviceIds;
    std::string IOSApplicationId;
    std::string IOSApplicationUri;
    std::string IOSAdMobAppId;
    std::string IOSAdMobBannerId;
    std::string IOSAdMobInterstitialId;
    std::string IOSAdMobMovieId;
    std::string AndroidApplicationUri;
    std::string AndroidAdMobAppId;
    std::string AndroidAdMobBannerId;
    std::string AndroidAdMobInterstitialId;
    std::string AndroidAdMobMovieId;
    // Where the game's own pages (the privacy policy) live: the texts name them by a relative
    // path ("Docs/privacy-en.html") that is read against this address. A phone build sets its
    // web address; the desktop points it at the shipped asset folder as a file address.
    std::string DocumentBaseUri;
};

}  // namespace larkspur
