// The screen capture the share buttons send with their text. The backend writes the next drawn
// frame as a PNG; tests use a recording stand-in. Registered in the service container under this
// type; without one the share goes out with no picture.
#pragma once

#include <filesystem>

#include "core/async/Task.h"

namespace larkspur {

class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // The app's persistent data folder: the captured picture for sharing is written there.
    virtual std::filesystem::path PersistentDataPath() const = 0;
    // Writes the next drawn frame to `path` as a PNG and completes once it is written. A failure
    // is the implementation's to log; the file is then simply missing.
    virtual Task<void> CaptureAsync(std::filesystem::path path) = 0;
};

}  // namespace larkspur
