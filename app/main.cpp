// The program. For now it opens the saved game and says where the player stands.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameModel.h"
#include "core/Logger.h"
#include "platform/sdl/DataFolder.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"

using namespace larkspur;

namespace {

std::string DescribeItems(const OrderedSet<Item>& items) {
    std::string text;
    for (Item i : items) {
        if (i == Item::None) continue;
        if (!text.empty()) text += ", ";
        text += EnumName(i);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "larkspur: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl.verbose) Logger::SetStandardErrorSink();

    try {
        const auto folder = cl.dataDir ? *cl.dataDir : DefaultDataFolder();
        auto opened = SqlitePreferenceStore::Open(folder / "savedata.db");
        for (const auto& notice : opened.notices) std::fprintf(stderr, "larkspur: %s\n", notice.c_str());
        DataModel data(*opened.store);
        data.Load();
        std::cout << "scene " << EnumName(data.CurrentState()) << ", facing " << EnumName(data.CurrentDirection())
                  << ", items: " << DescribeItems(data.Items())
                  << (data.ExistsSaveData() ? "" : " (no saved game yet)") << "\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "larkspur: %s\n", e.what());
        return 1;
    }
    return 0;
}
