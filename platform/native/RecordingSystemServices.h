// System services without a system: addresses and clipboard texts are kept in memory, the
// locale is whatever it was given. For tests and for headless runs, where nothing may open.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/native/ISystemServices.h"

namespace larkspur {

class RecordingSystemServices final : public ISystemServices {
public:
    explicit RecordingSystemServices(std::string locale = "en-US") : locale(std::move(locale)) {}

    bool OpenUrl(std::string_view url) override {
        if (onOpenUrl) onOpenUrl(url);
        if (throwOnOpen) throw std::runtime_error("the system cannot open " + std::string(url));
        openedUrls.emplace_back(url);
        return !refuseOpen;
    }
    bool SetClipboardText(std::string_view text) override {
        if (refuseClipboard) return false;
        clipboard = std::string(text);
        return true;
    }
    std::string GetPreferredLocale() override {
        ++localeQueries;
        return locale;
    }

    std::string locale;
    std::vector<std::string> openedUrls;  // also the refused ones, as asked for
    std::string clipboard;
    int localeQueries = 0;
    bool refuseOpen = false;
    bool throwOnOpen = false;
    bool refuseClipboard = false;
    // Called at the start of every OpenUrl, so a test can look at the world as the call sees it.
    std::function<void(std::string_view)> onOpenUrl;
};

}  // namespace larkspur
