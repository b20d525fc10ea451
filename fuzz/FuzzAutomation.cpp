// The automation protocol's command parser on any line: a command or a clear error, and an error
// never echoes more than a short beginning of the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "app/AutomationProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        larkspur::AutomationCommand::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument& e) {
        if (std::string_view(e.what()).size() > 400) std::abort();
    }
    return 0;
}
