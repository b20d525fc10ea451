// The saved game's decoders on whatever a disk or a hand edit can leave: the input is split into
// key=value lines, a value "#N" stored as the number N, any other as text, and the game loads them.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Logger.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "save/DataModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    larkspur::Logger::SetSink([](larkspur::Logger::Level, std::string_view) {});
    larkspur::MemoryPreferenceStore store;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const auto key = line.substr(0, eq), value = line.substr(eq + 1);
        int32_t n = 0;
        const char* last = value.data() + value.size();
        if (!value.empty() && value[0] == '#' && std::from_chars(value.data() + 1, last, n).ptr == last) {
            store.SetInt(key, n);
        } else {
            store.SetString(key, value);
        }
    }
    larkspur::DataModel model(store);
    model.Load();
    model.Save();  // what was mended must write back without trouble
    larkspur::DataModel again(store);
    again.Load();
    return 0;
}
