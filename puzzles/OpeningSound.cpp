/*
 * Copies the path into a delayed coroutine, which fetches the mixer only after the wait.
 */
#include "puzzles/OpeningSound.h"

#include <string>

#include "model/DependencyObject.h"
#include "core/async/Scheduler.h"
#include "core/services/ISoundMixer.h"

namespace larkspur {

namespace {

// By value, so the coroutine's frame owns the text throughout the delay.
Task<void> PlayLaterAsync(std::string path) {
    co_await Delay(OpeningSoundDelayMs);
    DependencyObject::Sound().PlaySound(path);
}

}  // namespace

void PlayOpeningSoundLater(std::string_view path) {
    Scheduler::Current().Detached().Spawn(PlayLaterAsync(std::string(path)), "opening sound " + std::string(path));
}

}  // namespace larkspur
