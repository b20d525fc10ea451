// Opens pages and dialogs by the path of their view template. The root view implements it.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/InputHold.h"
#include "core/async/Task.h"

namespace larkspur {

class NavigatableBase;
class TransitionViewBase;

class INavigator {
public:
    virtual ~INavigator() = default;

    virtual NavigatableBase* Current() const = 0;
    // Replaces the current page; returns at once, the sequence runs on its own. A caller's `held`
    // input stays off until the page change holds it itself, so no frame lets a tap in between.
    virtual void NavigateTo(std::string_view path, std::any parameter = {}, bool fade = true,
                            bool showInterstitial = true, InputHold held = {}) = 0;
    // Opens a dialog above everything and completes with its result.
    virtual Task<std::optional<int32_t>> OpenAsync(std::string path, std::any parameter = {}) = 0;
    // The message dialog. No option labels means a plain message closed by a tap.
    virtual Task<std::optional<int32_t>> OpenMessageAsync(LocalizeResource message,
                                                          std::vector<LocalizeResource> optionLabels = {},
                                                          std::string subMessage = {}) = 0;
    virtual Task<std::optional<int32_t>> OpenMessageAsync(std::string message,
                                                          std::vector<LocalizeResource> optionLabels = {},
                                                          std::string subMessage = {}) = 0;
    virtual bool IsLoading() const = 0;
    virtual void SetIsLoading(bool loading) = 0;
    virtual TransitionViewBase& Transition() = 0;
};

}  // namespace larkspur
