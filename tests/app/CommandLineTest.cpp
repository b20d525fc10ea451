/*
 * Checks how the program's arguments turn into settings. Parse gets the arguments without the
 * program's name, takes values after a space or an equals sign, and throws std::invalid_argument
 * for unknown flags, bad values and options that do not fit together. The tests cover the
 * defaults, the options with their values, the wording of errors, and the help and version texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, DefaultsAreAWindowedRealTimeRun) {
    const auto cl = CommandLine::Parse({});
    EXPECT_EQ(cl.window, (CommandLine::WindowSize{450, 800}));
    EXPECT_FALSE(cl.headless || cl.fast || cl.fullscreen || cl.automation || cl.verbose || cl.showTapAreas);
    EXPECT_TRUE(cl.adsFill);
    EXPECT_TRUE(cl.online);
    // These stay empty unless given, so the program can tell an option left out from one set to
    // some value.
    EXPECT_FALSE(cl.dataDir || cl.assets || cl.lang || cl.region || cl.screenshot || cl.afterMs || cl.remoteConfig);
}

TEST(CommandLineTest, ReadsEveryOption) {
    testing::TempDir dir;
    const auto config = dir.Path() / "remote.json";
    // The config file and the assets folder must exist, since Parse refuses missing ones. The
    // temporary stream closes at the end of this statement, so the file is complete before Parse
    // looks at it.
    std::ofstream(config) << "{}";
    const auto cl = CommandLine::Parse({"--data-dir", "/tmp/x", "--assets", dir.Path().string(), "--window",
                                        "600x1200", "--fullscreen", "--headless", "--fast", "--lang", "ja", "--region",
                                        "de", "--show-tap-areas", "--screenshot", "shot.png", "--after-ms", "2500",
                                        "--verbose", "--ads", "nofill", "--network", "offline", "--remote-config",
                                        config.string()});
    EXPECT_EQ(cl.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(cl.assets, dir.Path());
    EXPECT_EQ(cl.window, (CommandLine::WindowSize{600, 1200}));
    EXPECT_TRUE(cl.fullscreen && cl.headless && cl.fast && cl.showTapAreas && cl.verbose);
    EXPECT_EQ(cl.lang, Language::Japanese);
    // The region is given as "de" and kept in capitals.
    EXPECT_EQ(cl.region, "DE");
    EXPECT_EQ(cl.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(cl.afterMs, 2500);
    // Both flags are true by default, so false here proves that nofill and offline were read.
    EXPECT_FALSE(cl.adsFill);
    EXPECT_FALSE(cl.online);
    EXPECT_EQ(cl.remoteConfig, config);
}

TEST(CommandLineTest, TakesValuesAfterAnEqualsSign) {
    // A capital X separates width and height as well as a small one.
    const auto cl = CommandLine::Parse({"--window=720X1280", "--lang=en", "--automation"});
    EXPECT_EQ(cl.window, (CommandLine::WindowSize{720, 1280}));
    EXPECT_EQ(cl.lang, Language::English);
    EXPECT_TRUE(cl.automation);
}

TEST(CommandLineTest, WrongFlagsAndValuesSayWhatIsWrong) {
    // Each entry pairs arguments with a part of the message. An option that follows --data-dir is
    // not swallowed as its value, while -5 does get as far as the number check of --after-ms. The
    // window sizes lie just outside the range of 160 to 8192 or well beyond it: 8193 is one too
    // many, 100 too small.
    const struct {
        Args args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", "--verbose"}, "--data-dir needs a value"},
        {{"--window", "450"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "450x"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "100x800"}, "each from 160"},
        {{"--window", "450x99999"}, "to 8192"},
        {{"--window", "8193x800"}, "to 8192"},
        {{"--window", "4a0x800"}, "not '4a0x800'"},
        {{"--lang", "fr"}, "--lang is ja or en, not 'fr'"},
        {{"--region", "DEU"}, "--region wants a two-letter country code"},
        {{"--region", "1A"}, "two-letter"},
        {{"--ads", "maybe"}, "--ads is fill or nofill"},
        {{"--network", "up"}, "--network is online or offline"},
        {{"--screenshot", "a.png"}, "--screenshot needs --after-ms N"},
        {{"--after-ms", "100"}, "--after-ms goes with --screenshot"},
        {{"--screenshot", "a.png", "--after-ms", "-5"}, "--after-ms wants a whole number"},
        {{"--screenshot", "a.png", "--after-ms", "1.5"}, "not '1.5'"},
        {{"--screenshot", "a.png", "--after-ms", "10", "--automation"}, "do not go together"},
        {{"--remote-config", "/no/such/file.json"}, "/no/such/file.json: no such file"},
        {{"--assets", "/no/such/folder"}, "/no/such/folder: no such folder"},
        {{"--verbose=yes"}, "--verbose takes no value"},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.args);
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // Whatever the mistake, the message must fit on one line and point to --help.
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
            EXPECT_NE(message.find("--help"), std::string::npos) << message;
        }
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string usage = CommandLine::Usage();
    // This list is kept by hand: a new option has to be added here before the test looks for it.
    for (const char* flag : {"--data-dir", "--assets", "--window", "--fullscreen", "--headless", "--fast", "--lang",
                             "--region", "--show-tap-areas", "--automation", "--screenshot", "--after-ms",
                             "--verbose", "--ads", "--network", "--remote-config", "--help", "--version"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLineTest, VersionAndAGivenWindowAreNoted) {
    EXPECT_TRUE(CommandLine::Parse({"--version"}).version);
    // 450x800 is also the default size, so the size alone cannot show whether it was asked for;
    // windowGiven carries that difference.
    EXPECT_FALSE(CommandLine::Parse({}).windowGiven) << "the default window may shrink to fit the display";
    EXPECT_TRUE(CommandLine::Parse({"--window", "450x800"}).windowGiven) << "a size asked for is kept";
    const std::string text = CommandLine::VersionText();
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("larkspur 1.", 0), 0u) << text;
    EXPECT_NE(text.find("MIT"), std::string::npos);
    EXPECT_NE(text.find("CC BY 4.0"), std::string::npos);
}

}  // namespace
}  // namespace larkspur
