// Static accessors to the services. Each resolves its service on first use and keeps it; one
// read before the service is registered throws a clear error (and tries again next time).
#pragma once

#include <stdexcept>
#include <string>

#include "core/DependencyContainer.h"

namespace larkspur {

struct ProjectSettings;
class GameModel;
class DataModel;
class IResourceProvider;
class RandomGenerator;
class INavigator;
class ISoundMixer;
class IAnalyticsService;

// The registered T, cached until the container is reset; nullptr when none is registered.
template <typename T>
T* CachedService() {
    static T* cached = nullptr;
    static uint64_t generation = 0;
    auto& container = DependencyContainer::Instance();
    if (!cached || generation != container.Generation()) {
        cached = container.Resolve<T>();
        generation = container.Generation();
    }
    return cached;
}

[[noreturn]] void ThrowServiceMissing(const char* name);

template <typename T>
T& RequiredService(const char* name) {
    if (T* s = CachedService<T>()) return *s;
    ThrowServiceMissing(name);
}

class DependencyObject {
public:
    static larkspur::ProjectSettings& Settings();
    static GameModel& Model();
    static DataModel& Data();
    static IResourceProvider& Resources();
    static RandomGenerator& Random();
    static INavigator& Navigator();
    static ISoundMixer& Sound();
    static IAnalyticsService& Firebase();
};

}  // namespace larkspur
