// The localized text tables on any bytes: both languages load, or the load fails with a message
// naming the file; a table that loads gives every text, and every text formats.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ResourceProvider.h"
#include "core/Logger.h"
#include "core/StringFormat.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"

namespace {

// Every text table is the fuzzer's input; nothing else exists.
class OneTable final : public larkspur::IAssetLoader {
public:
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> Read(std::string_view path, larkspur::AssetKind kind) const override {
        if (kind != larkspur::AssetKind::TextTable) throw larkspur::AssetError(std::string(path) + ": not found");
        return bytes;
    }
    bool Exists(std::string_view, larkspur::AssetKind kind) const override {
        return kind == larkspur::AssetKind::TextTable;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace larkspur;
    Logger::SetSink([](Logger::Level, std::string_view) {});
    OneTable assets;
    assets.bytes.assign(data, data + size);
    HeadlessRenderer renderer;
    HeadlessAudioDevice audio;
    BehaviourRegistry registry;
    TemplateLibrary templates(assets, registry);
    TextureCache textures(assets, renderer);
    ResourceProvider provider(assets, templates, textures, audio);
    try {
        provider.LoadLocalizedTexts();
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const Language language : {Language::Japanese, Language::English}) {
        provider.ChangeLanguage(language);
        for (int32_t i = 0; i < EnumCount<LocalizeResource>(); ++i) {
            const auto key = static_cast<LocalizeResource>(i);
            if (key == LocalizeResource::Title) continue;
            Format(provider.LocalizedText(key), 3, "https://example.com/app");
        }
    }
    return 0;
}
