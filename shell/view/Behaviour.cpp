/*
 * Ties a behaviour to its view's tree and its class name, and runs its sequences in its own scope
 * while it is not destroyed.
 */
#include "shell/view/Behaviour.h"

#include "core/Logger.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/View.h"

namespace larkspur {

ViewTree* Behaviour::Tree() const { return view_ ? view_->Tree() : nullptr; }

std::string Behaviour::ClassName() const { return class_ ? class_->Name() : std::string("behaviour"); }

void Behaviour::Spawn(Task<void> task, std::string name) {
    // Returning here drops the task, which was taken by value, without handing it to the scope.
    if (destroyed_) {
        Logger::LogErrorFormat("{} on '{}' is destroyed; sequence '{}' not started", ClassName(),
                               view_ ? view_->Path() : std::string(), name);
        return;
    }
    scope_.Spawn(std::move(task), std::move(name));
}

}  // namespace larkspur
