// The base of the game's own behaviours (pages, dialogs, widgets, boards): a view behaviour with
// the service accessors every part of the game uses.
#pragma once

#include "model/DependencyObject.h"
#include "services/Services.h"
#include "shell/view/Behaviour.h"

namespace larkspur {

class ViewBase : public Behaviour {
public:
    static larkspur::ProjectSettings& Settings() { return DependencyObject::Settings(); }
    static GameModel& Model() { return DependencyObject::Model(); }
    static DataModel& Data() { return DependencyObject::Data(); }
    static IResourceProvider& Resources() { return DependencyObject::Resources(); }
    static RandomGenerator& Random() { return DependencyObject::Random(); }
    static INavigator& Navigator() { return DependencyObject::Navigator(); }
    static ISoundMixer& Sound() { return DependencyObject::Sound(); }
    static AdvertisingService& Advertising() { return Services::Advertising(); }
    static FirebaseService& Firebase() { return Services::Firebase(); }
    static NativeService& Native() { return Services::Native(); }
};

}  // namespace larkspur
