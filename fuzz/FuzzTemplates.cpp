// The view-template and animation-clip readers on any text: they load or say what is
// wrong, naming the file; nothing else may escape them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Logger.h"
#include "platform/files/FileAssetLoader.h"
#include "assets/AnimationClip.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    larkspur::Logger::SetSink([](larkspur::Logger::Level, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const larkspur::FileAssetLoader assets("fuzz-no-assets");  // every picture is missing
    larkspur::BehaviourRegistry registry;
    larkspur::TemplateLibrary library(assets, registry);
    auto expect = [](auto&& read) {
        try {
            read();
        } catch (const std::runtime_error&) {
        } catch (const std::invalid_argument&) {
        }
    };
    expect([&] { library.LoadFromText("Prefabs/Fuzz", text); });
    expect([&] { larkspur::ParseAnimationClip("Animations/Fuzz", text, &assets); });
    return 0;
}
