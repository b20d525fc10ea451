// Where the simulated ad network puts its adverts: the footer strip and full-screen overlays.
// The view tree implements it to draw them; ScriptedAdPresenter serves tests and headless runs.
// Called on the main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdOverlay.h"

namespace larkspur {

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // The banner strip across the bottom of the screen, `heightPx` high.
    virtual void ShowBanner(const std::string& unitId, float heightPx) = 0;
    virtual void HideBanner() = 0;
    // A full-screen advert over everything, until overlay->IsClosed() (see its Changed subject).
    virtual void Present(std::shared_ptr<AdOverlay> overlay) = 0;
    // The back key: closes the full-screen advert on show, as its close button does; false when
    // none is up.
    virtual bool CloseOnBack() = 0;
};

}  // namespace larkspur
