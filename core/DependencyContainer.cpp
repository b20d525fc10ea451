/*
 * Holds the process's one registry, built on the first Instance call.
 */
#include "core/DependencyContainer.h"

namespace larkspur {

DependencyContainer& DependencyContainer::Instance() {
    static DependencyContainer instance;
    return instance;
}

}  // namespace larkspur
