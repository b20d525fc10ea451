// What a platform gives the game's services: its advertising, analytics and share SDKs, its
// network state, and the queue on which their callbacks come back to the main thread. The
// desktop build serves them locally (app/DesktopSdks); a phone build wraps the real SDKs.
#pragma once

#include "platform/IRenderer.h"
#include "platform/ads/IAdNetwork.h"
#include "platform/analytics/IAnalyticsSdk.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/IShareSheet.h"
#include "services/MainThread.h"

namespace larkspur {

class IPlatformSdks {
public:
    virtual ~IPlatformSdks() = default;
    virtual IAdNetwork& Ads() = 0;
    virtual IAnalyticsSdk& Analytics() = 0;
    virtual IShareSheet& Share() = 0;
    virtual INetworkReachability& Network() = 0;
    // Where SDK callbacks are posted; the game drains it once per frame.
    virtual MainThread& Main() = 0;
    // Once per frame on the main thread, before the queue is drained: SDK work stepped there.
    virtual void Frame() {}
    // The window's new size in window pixels: an adaptive banner follows the width.
    virtual void WindowResized(PixelSize window) { (void)window; }
    // The back key, before the game sees it: an advert the SDK shows over the game closes.
    // Whether it took the key (a phone's SDK takes it by itself and never gets here).
    virtual bool TakeBackKey() { return false; }
};

}  // namespace larkspur
