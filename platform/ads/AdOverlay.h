// What a full-screen advert does while it is on screen, apart from its drawing: the rewarded
// video's five-second countdown on real time, the reward at its end, and the close button. The
// view that draws an overlay reads this object and calls Close() from its `AdCloseButton`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Subject.h"
#include "core/async/TaskScope.h"

namespace larkspur {

enum class AdOverlayKind { Interstitial, Rewarded };

class AdOverlay : public std::enable_shared_from_this<AdOverlay> {
public:
    static constexpr std::string_view CloseButtonName = "AdCloseButton";
    static constexpr int64_t RewardCountdownMs = 5000;

    struct Callbacks {
        std::function<void()> onReward;  // rewarded videos only
        std::function<void()> onClosed;
    };

    static std::shared_ptr<AdOverlay> Create(AdOverlayKind kind, std::string unitId, Callbacks callbacks);
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    AdOverlayKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }

    // Puts the advert on screen: a rewarded video starts counting down. Needs the scheduler.
    void Start();
    // Whole seconds until the reward, rounded up: what the countdown shows. 0 for interstitials.
    int SecondsLeft() const;
    bool RewardGranted() const { return rewardGranted_; }
    bool IsClosed() const { return closed_; }
    // The close button. A video closed before its countdown ends earns nothing. Once only.
    void Close();
    // Published when the reward is granted and when the advert closes: the view redraws or goes.
    Subject<bool>& Changed() { return changed_; }

private:
    struct Token {};

public:
    AdOverlay(Token, AdOverlayKind kind, std::string unitId, Callbacks callbacks);

private:
    static Task<void> CountdownAsync(AdOverlay* self);
    void GrantReward();

    AdOverlayKind kind_;
    std::string unitId_;
    Callbacks callbacks_;
    int64_t startedUs_ = 0;
    bool started_ = false;
    bool rewardGranted_ = false;
    bool closed_ = false;
    Subject<bool> changed_;
    TaskScope scope_;  // last, so the countdown ends before the rest goes
};

}  // namespace larkspur
