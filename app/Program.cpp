#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "app/AssetFolder.h"
#include "app/Composition.h"
#include "app/DesktopBackends.h"
#include "app/DesktopSdks.h"
#include "app/FrameCapture.h"
#include "app/LogFile.h"
#include "app/ProgramLoop.h"
#include "app/StartNotices.h"
#include "core/Logger.h"
#include "platform/sdl/DataFolder.h"
#include "platform/sdl/SdlRuntime.h"
#include "shell/ads/ViewAdPresenter.h"
#include "shell/game/GamePage.h"
#include "shell/startup/GameHost.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

constexpr uint32_t kFastSeed = 1;  // --fast runs the same way every time

// Sends the log to the file as well as wherever it went before (standard error with --verbose),
// for as long as the program runs.
class LogToFile {
public:
    explicit LogToFile(const std::filesystem::path& folder) : file_(folder) {
        previous_ = Logger::SetSink(nullptr);
        Logger::SetSink([this](Logger::Level level, std::string_view message) {
            file_.Write(level, message);
            if (previous_) previous_(level, message);
        });
    }
    ~LogToFile() { Logger::SetSink(std::move(previous_)); }
    LogToFile(const LogToFile&) = delete;
    LogToFile& operator=(const LogToFile&) = delete;

private:
    LogFile file_;
    Logger::Sink previous_;
};

// The data folder, made if need be; throws when it cannot hold the game's files.
std::filesystem::path OpenDataFolder(const CommandLine& cl) {
    namespace fs = std::filesystem;
    const fs::path folder = cl.dataDir ? *cl.dataDir : DefaultDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw std::runtime_error("the data folder " + folder.string() + " cannot be used: " +
                                 (ec ? ec.message() : std::string("it is not a folder")));
    return folder;
}

// The saved game in the data folder; what went wrong opening it is said on standard error and
// logged (the title page tells the player too, see NoticesOfStart).
SqlitePreferenceStore::OpenResult OpenSavedGame(const std::filesystem::path& dataFolder) {
    auto opened = SqlitePreferenceStore::Open(dataFolder / "savedata.db");
    for (const auto& notice : opened.notices) {
        std::fprintf(stderr, "larkspur: %s\n", notice.c_str());
        Logger::LogError(notice);
    }
    return opened;
}

DesktopSdksOptions SdkOptions(const CommandLine& cl, const std::filesystem::path& dataFolder) {
    DesktopSdksOptions o;
    o.dataFolder = dataFolder;
    o.remoteConfigFile = cl.remoteConfig;
    o.online = cl.online;
    o.fill = cl.adsFill;
    o.steppedAdNetwork = cl.fast;
    return o;
}

GameHostOptions HostOptions(const CommandLine& cl, const DesktopBackends& backends, std::vector<StartupNotice> notices,
                            bool& quit) {
    GameHostOptions o;
    o.window = backends.screen.OutputSize();
    // The privacy policy ships with the assets; the browser opens it as a file.
    o.settings = SimulatedSdkSettings("desktop", FolderFileUrl(backends.assetFolder));
    o.region = cl.region;
    o.content = RoomContent();
    o.deviceLanguage = cl.lang;
    o.notices = std::move(notices);
    // Escape on the title page, with nothing open above it, asks whether to quit.
    o.quit = [&quit] { quit = true; };
    if (cl.fast) {
        o.randomSeed = kFastSeed;
        // Loads per frame by count alone: a budget of real time would make runs differ.
        o.loadPacing.maxLoadsPerFrame = 16;
        o.loadPacing.frameBudget = std::chrono::microseconds(0);
    }
    return o;
}

}  // namespace

int RunProgram(const CommandLine& cl) {
    const auto started = std::chrono::steady_clock::now();
    SdlRuntime runtime({cl.headless, true});

    // The data folder, and the log in it.
    const std::filesystem::path dataFolder = OpenDataFolder(cl);
    LogToFile logToFile(dataFolder);
    Logger::Log("Program: larkspur " LARKSPUR_VERSION " starting");

    // The backends, then the saved game.
    DesktopBackends backends(cl, runtime);
    if (const std::string problem = backends.FontProblem(); !problem.empty()) return backends.CannotStart(problem);
    Logger::LogFormat("Program: drawing with SDL's {0} renderer ({1} video) at {2}x{3} pixels",
                      backends.screen.RendererName(), runtime.VideoDriver(), backends.screen.OutputSize().width,
                      backends.screen.OutputSize().height);
    auto opened = OpenSavedGame(dataFolder);

    // The game composed on them: the adverts' presenter and the SDKs, the capture, the host.
    ViewAdPresenter adPresenter;
    DesktopSdks sdks(backends.System(), adPresenter, SdkOptions(cl, dataFolder));
    GameHost* hostPtr = nullptr;
    FrameCapture capture(backends.renderer, dataFolder, [&hostPtr] {
        if (hostPtr) hostPtr->Tree().Invalidate();
    });
    bool quit = false;
    GameHost host(GameBackends{backends.renderer, backends.measurer, backends.assets, backends.Audio(),
                               backends.Clock(), *opened.store, backends.System(), sdks, &capture},
                  HostOptions(cl, backends, NoticesOfStart(opened, backends.soundMissing), quit));
    hostPtr = &host;
    adPresenter.Attach(host.Tree());
    GamePage::SetDebugShowTapAreas(cl.showTapAreas);

    // The frame loop, until the game is closed; then the saved game is flushed.
    ProgramLoop loop(cl, backends, host, adPresenter, capture, dataFolder, quit, started);
    const int status = loop.Run();
    host.Shutdown();
    adPresenter.Detach();
    return status;
}

}  // namespace larkspur
