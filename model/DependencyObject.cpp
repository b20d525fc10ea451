/*
 * Binds each static accessor to a service type. A call goes through RequiredService to the cached
 * container lookup, and ends in ThrowServiceMissing when nothing is registered.
 */
#include "model/DependencyObject.h"

#include "model/GameModel.h"
#include "core/ProjectSettings.h"
#include "core/RandomGenerator.h"
#include "core/services/IAnalyticsService.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

// Never returns, which is what lets RequiredService end without a return value after calling it.
void ThrowServiceMissing(const char* name) {
    throw std::logic_error(std::string("the service ") + name + " is not registered yet");
}

// The lookup goes by the template type alone; the string serves only the error text, so Firebase()
// finds whatever is registered as IAnalyticsService.
ProjectSettings& DependencyObject::Settings() { return RequiredService<ProjectSettings>("ProjectSettings"); }
GameModel& DependencyObject::Model() { return RequiredService<GameModel>("GameModel"); }
DataModel& DependencyObject::Data() { return RequiredService<DataModel>("DataModel"); }
IResourceProvider& DependencyObject::Resources() { return RequiredService<IResourceProvider>("ResourceProvider"); }
RandomGenerator& DependencyObject::Random() { return RequiredService<RandomGenerator>("Random"); }
INavigator& DependencyObject::Navigator() { return RequiredService<INavigator>("INavigator"); }
ISoundMixer& DependencyObject::Sound() { return RequiredService<ISoundMixer>("SoundMixer"); }
IAnalyticsService& DependencyObject::Firebase() { return RequiredService<IAnalyticsService>("FirebaseService"); }

}  // namespace larkspur
