// The log in the data folder: lines reach the file at once, and the file and its one older
// copy stay within their limit however much is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/LogFile.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::string out;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}

TEST(LogFileTest, LinesArriveAtOnceWithTheirLevel) {
    testing::TempDir dir;
    LogFile log(dir.Path());
    ASSERT_TRUE(log.IsOpen());
    log.Write(Logger::Level::Info, "started");
    log.Write(Logger::Level::Error, "no sound");
    const std::string text = Read(dir.Path() / LogFile::FileName);  // without closing: flushed
    EXPECT_NE(text.find(" started\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" error: no sound\n"), std::string::npos) << text;
}

TEST(LogFileTest, RotatesSoThatTheFilesStayBounded) {
    testing::TempDir dir;
    constexpr uintmax_t limit = 1000;
    const fs::path file = dir.Path() / LogFile::FileName, older = dir.Path() / "larkspur.log.1";
    for (int run = 0; run < 3; ++run) {  // a later run goes on where the last one stopped
        LogFile log(dir.Path(), limit);
        for (int i = 0; i < 200; ++i) log.Write(Logger::Level::Info, "line " + std::to_string(run) + "/" + std::to_string(i));
        EXPECT_LE(fs::file_size(file), limit);
        ASSERT_TRUE(fs::exists(older));
        EXPECT_LE(fs::file_size(older), limit);
    }
    EXPECT_NE(Read(file).find("line 2/199\n"), std::string::npos) << "the newest line is in the current file";
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir.Path())) files += e.path().filename().string().rfind("larkspur.log", 0) == 0;
    EXPECT_EQ(files, 2u) << "one file and one older copy, never more";
}

TEST(LogFileTest, AFolderThatCannotTakeTheFileIsNoFailure) {
    testing::TempDir dir;
    fs::create_directories(dir.Path() / LogFile::FileName);  // a folder where the file would be
    LogFile log(dir.Path());
    EXPECT_FALSE(log.IsOpen());
    log.Write(Logger::Level::Info, "nowhere to go");  // and nothing breaks
}

}  // namespace
}  // namespace larkspur
