// The second load of the resource provider (scene pictures, items, hints, boards, clips), as the
// title page needs it: started without waiting when the page shows, and waited for, behind the
// loading indicator, only when the player leaves the page. The provider is found under this type
// in the service container, or as the registered IResourceProvider when that implements it.
#pragma once

#include "core/async/Task.h"

namespace larkspur {

class IResourceLoading {
public:
    virtual ~IResourceLoading() = default;
    virtual bool IsLoadCompleted() const = 0;
    // Loads what is not loaded yet; once done, calling it again loads nothing.
    virtual Task<void> AdditionalLoadAsync() = 0;
};

}  // namespace larkspur
