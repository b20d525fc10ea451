// The accessors `Advertising`, `Firebase` and `Native` for code above this layer (pages, dialogs,
// the hint button). Each resolves its service on first use and keeps it, like the accessors of
// DependencyObject; the core itself reaches analytics only through IAnalyticsService.
#pragma once

namespace larkspur {

class AdvertisingService;
class FirebaseService;
class NativeService;

struct Services {
    static AdvertisingService& Advertising();
    static FirebaseService& Firebase();
    static NativeService& Native();
};

}  // namespace larkspur
