// The cooked asset folder: every file the game loads outside the room's own pictures is there, under its
// resource path, and of the right kind (fonts TrueType or OpenType with the glyphs their texts need,
// pictures PNG at the size they are drawn, data files JSON); and the checks the cook relies on reject
// what they must. The tables below are the places to add rows when the game loads more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"
#include "tools/cook/AssetFiles.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using cook::PixelSize;

// Both paths are fixed at build time by definitions: the cooked output the game reads, and the
// sources it is cooked from.
const fs::path kAssetDir = LARKSPUR_ASSET_DIR;
const fs::path kContentDir = LARKSPUR_CONTENT_DIR;

// ---- tables ----

struct FontRow {
    std::string_view path;
    // UTF-32 makes each element one code point, so the coverage test can hand them to FontCovers
    // one by one without decoding.
    std::u32string_view mustCover;
};
// Both faces draw player-facing Latin letters and digits; the Japanese one also the kana and kanji.
constexpr FontRow kFonts[] = {
    {"Fonts/Antonio-Regular", U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?'\"()-/%&"},
    {"Fonts/cinecaption2.28",
     U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
     U"あいうえおアイウエオラークスパーニャ、。！？「」…"},
    // The heavier weight small Japanese texts are drawn with.
    {"Fonts/cinecaption2.28-SemiBold",
     U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
     U"あいうえおアイウエオラークスパーニャ、。！？「」…"},
};

// The vector member is why this table is const and not constexpr like the font and picture tables.
struct TextCoverageRow {
    std::string_view font;
    std::string_view table;                  // a cooked text table: an object of key -> text
    std::vector<std::string_view> notDrawn;  // keys whose texts never reach the screen
};
const TextCoverageRow kTextCoverage[] = {
    // The share text goes to the system share sheet, not through our fonts.
    {"Fonts/cinecaption2.28", "Texts/Japanese", {"ShareTextFormat", "PrivactPolicyUri"}},
    {"Fonts/cinecaption2.28-SemiBold", "Texts/Japanese", {"ShareTextFormat", "PrivactPolicyUri"}},
    {"Fonts/Antonio-Regular", "Texts/English", {"ShareTextFormat", "PrivactPolicyUri"}},
};

struct PictureRow {
    std::string_view path;
    PixelSize size;
};
// Pictures the game code names itself (the interface art of the templates is in content/ui/pictures.txt);
// all of them are drawn over something else.
constexpr PictureRow kGamePictures[] = {
    {"Textures/Localize/Title_jp", {600, 200}},
    {"Textures/Localize/Title_en", {600, 200}},
    {"Textures/SubImages/Empty", {512, 512}},
};

// ---- helpers ----

// The cooked file of a resource path, or a failure naming the path (and the test goes on to the next row).
std::optional<fs::path> Cooked(std::string_view resourcePath) {
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs, since the ASSERT macros work only in void ones. Callers must test the optional before
    // using it. FindCooked itself throws when a path has two cooked files.
    auto file = cook::FindCooked(kAssetDir, resourcePath);
    if (!file) ADD_FAILURE() << resourcePath << " is not in the cooked folder " << kAssetDir.generic_string();
    return file;
}

// Turns UTF-8 into code points, throwing on an impossible lead byte or a sequence cut off by the
// end of the text. For example E3 81 82 has a three-byte lead: E3 gives 3, then 3 * 64 + 1 = 0xC1,
// then 0xC1 * 64 + 2 = 0x3042.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length. A continuation byte (10xxxxxx)
        // in lead position matches none of the patterns and gets 0.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // This must come before the loop below, which reads up to length - 1 bytes past i.
        if (length == 0 || i + static_cast<size_t>(length) > s.size()) throw std::runtime_error("not UTF-8");
        // The shift leaves just the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F
        // for three, 0x07 for four.
        char32_t c = length == 1 ? b : static_cast<char32_t>(b & (0x7F >> length));
        for (size_t k = 1; k < static_cast<size_t>(length); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<size_t>(length);
    }
    return out;
}

// The reverse of DecodeUtf8, used to show missing characters readably in failure messages. U+3042
// takes the three-byte branch: 0xE0 | 3, 0x80 | 1, 0x80 | 2, which is E3 81 82.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Copies by the length of the view, so zero bytes inside it are kept when the caller gives that
// length explicitly.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The first 33 bytes of a PNG: signature and IHDR.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t colorType) {
    // The eight signature bytes are followed by the chunk length, 13, and the chunk type; width
    // and height come next, at offset 16.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG integers are big-endian, so the top byte goes first: a width of 600 is written as 00 00
    // 02 58.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    // Bit depth 8, the colour type, then zeros for compression, filter and interlace, and four
    // more where the checksum sits. The checksum is not computed, so these headers suit a reader
    // that does not verify it.
    for (uint8_t v : {uint8_t{8}, colorType, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0},
                      uint8_t{0}})
        b.push_back(v);
    return b;
}

// Gives a failure's message as text, so tests can search it for the file, line or id it must name.
// When nothing is thrown the placeholder is returned, and a search for the expected words then
// fails with that in the output.
std::string ErrorOf(auto&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// ---- the cooked folder ----

TEST(CookedFonts, AreTrueTypeOrOpenTypeWithTheLettersTheyDraw) {
    for (const auto& row : kFonts) {
        SCOPED_TRACE(std::string(row.path));
        const auto file = Cooked(row.path);
        if (!file) continue;
        const auto bytes = cook::ReadBytes(*file);
        const auto kind = cook::DetectFontKind(bytes);
        // A fatal check: an unrecognised file ends the whole test, because neither the extension
        // nor the coverage check below would mean anything.
        ASSERT_NE(kind, cook::FontKind::None);
        // The kind is read from the bytes and decides which extension is expected, so an OpenType
        // face named .ttf fails.
        EXPECT_EQ(file->extension(), kind == cook::FontKind::TrueType ? ".ttf" : ".otf");
        // Missing glyphs are gathered first, so a single failure shows the full set for this font.
        std::string missing;
        for (char32_t c : row.mustCover)
            if (!cook::FontCovers(bytes, c)) missing += EncodeUtf8(c);
        EXPECT_EQ(missing, "") << "glyphs missing from " << file->filename();
    }
}

TEST(CookedFonts, CoverEveryCharacterOfTheTextsTheyDraw) {
    for (const auto& row : kTextCoverage) {
        SCOPED_TRACE(std::string(row.table) + " in " + std::string(row.font));
        const auto fontFile = Cooked(row.font);
        const auto tableFile = Cooked(row.table);
        // Both lookups are done before this test, so if font and table are both absent, both are
        // reported.
        if (!fontFile || !tableFile) continue;
        const auto font = cook::ReadBytes(*fontFile);
        const auto table = nlohmann::json::parse(cook::ReadText(*tableFile));
        ASSERT_TRUE(table.is_object());
        // A set lists a character once per key however often the text repeats it, and keeps the
        // report in a stable order.
        std::set<std::string> missing;
        for (const auto& [key, text] : table.items()) {
            // Skipped before the string check, so an undrawn key puts no demand on its value.
            if (std::find(row.notDrawn.begin(), row.notDrawn.end(), key) != row.notDrawn.end()) continue;
            ASSERT_TRUE(text.is_string()) << key;
            // Code points below 0x20, such as line breaks, are control characters and need no
            // glyph.
            for (char32_t c : DecodeUtf8(text.get<std::string>()))
                if (c >= 0x20 && !cook::FontCovers(font, c)) missing.insert(key + ": '" + EncodeUtf8(c) + "'");
        }
        std::string report;
        for (const auto& m : missing) report += m + "\n";
        EXPECT_EQ(report, "") << "characters the font cannot draw";
    }
}

TEST(CookedPictures, EveryListedInterfacePictureIsAPngOfItsDrawnSize) {
    const auto entries = cook::ReadPictureList(kContentDir / "ui" / "pictures.txt");
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.path);
        const auto file = Cooked(entry.path);
        if (!file) continue;
        EXPECT_EQ(file->extension(), ".png");
        const auto png = cook::ReadPngInfo(*file);
        EXPECT_EQ(png.size, entry.size) << "cooked " << cook::ToString(png.size) << ", listed "
                                        << cook::ToString(entry.size);
    }
}

TEST(CookedPictures, ThePicturesTheGameNamesExistAtTheirSize) {
    for (const auto& row : kGamePictures) {
        SCOPED_TRACE(std::string(row.path));
        const auto file = Cooked(row.path);
        if (!file) continue;
        const auto png = cook::ReadPngInfo(*file);
        EXPECT_EQ(png.size, row.size);
        EXPECT_TRUE(png.HasAlpha()) << "drawn over other pictures, so it needs an alpha channel";
    }
}

TEST(CookedData, EveryDataSourceIsCookedUnchangedAndParses) {
    const fs::path sources = kContentDir / "data";
    // A missing source folder skips the test, while a folder that exists but holds no JSON fails
    // at the count below.
    if (!fs::is_directory(sources)) GTEST_SKIP() << "no data sources yet";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const fs::path relative = fs::relative(entry.path(), sources);
        SCOPED_TRACE(relative.generic_string());
        // Data files keep their relative path and extension when cooked, so the same path is
        // looked up in the asset folder.
        const fs::path cooked = kAssetDir / relative;
        ASSERT_TRUE(fs::is_regular_file(cooked)) << "not cooked";
        const std::string text = cook::ReadText(cooked);
        EXPECT_EQ(text, cook::ReadText(entry.path())) << "the cooked copy is stale";
        EXPECT_NO_THROW(cook::CheckJson(text, relative.generic_string()));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The policy buttons open the page the text names, read against the asset folder on the desktop:
// it must be there, in its own language, and link to the other one.
TEST(CookedDocuments, EachLanguagesPrivacyPolicyIsShippedAndLinksTheOther) {
    struct Row {
        std::string_view table, lang, other;
    };
    // Each row asks for the page's own language attribute and the file name of the other
    // language's page, so two swapped pages would fail.
    const Row rows[] = {{"Texts/English", "lang=\"en\"", "privacy-ja.html"},
                        {"Texts/Japanese", "lang=\"ja\"", "privacy-en.html"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.table);
        const auto table = nlohmann::json::parse(cook::ReadText(kAssetDir / (std::string(row.table) + ".json")));
        // A table without this key makes at throw, which fails the test.
        const std::string address = table.at("PrivactPolicyUri").get<std::string>();
        // A colon would mean a scheme, as in https:, and the text could then not be joined to the
        // asset folder below.
        EXPECT_EQ(address.find(':'), std::string::npos) << "a path beside the assets, not an address: " << address;
        const fs::path page = kAssetDir / address;
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        const std::string html = cook::ReadText(page);
        EXPECT_NE(html.find(row.lang), std::string::npos);
        EXPECT_NE(html.find(row.other), std::string::npos);
        EXPECT_NE(html.find("savedata.db"), std::string::npos) << "says what is stored";
    }
}

TEST(CookedFolder, EveryResourcePathNamesOneFileAndNothingIsHalfWritten) {
    ASSERT_TRUE(fs::is_directory(kAssetDir));
    for (const auto& entry : fs::recursive_directory_iterator(kAssetDir)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), kAssetDir);
        SCOPED_TRACE(relative.generic_string());
        // Checked before the extension filter, so a leftover .part file is caught whatever other
        // extensions count as cooked.
        EXPECT_NE(relative.extension(), ".part");
        const std::string ext = relative.extension().string();
        if (std::find(std::begin(cook::kCookedExtensions), std::end(cook::kCookedExtensions), ext) ==
            std::end(cook::kCookedExtensions))
            continue;
        // Drops the last extension and no more: Fonts/cinecaption2.28.ttf becomes
        // Fonts/cinecaption2.28, the path the game asks for.
        fs::path resource = relative;
        resource.replace_extension();
        // The lookup throws when two cooked files share a resource path, for example the same name
        // as .ttf and .otf.
        EXPECT_NO_THROW(cook::FindCooked(kAssetDir, resource.generic_string()));
        if (ext == ".json") {
            EXPECT_NO_THROW(cook::CheckJson(cook::ReadText(entry.path()), relative.generic_string()));
        }
    }
}

// ---- the checks of the cook ----

TEST(PictureList, ReadsPathsAndSizesAndSkipsCommentsAndBlankLines) {
    const auto entries = cook::ParsePictureList(
        "# heading\n\nTextures/UI/A 10 20   # a note\n  Textures/UI/B\t96 96\r\n", "pictures.txt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "Textures/UI/A");
    EXPECT_EQ(entries[0].size, (PixelSize{10, 20}));
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].path, "Textures/UI/B");
    EXPECT_EQ(entries[1].size, (PixelSize{96, 96}));
    EXPECT_EQ(entries[1].line, 4);
}

TEST(PictureList, RejectsBadLinesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The last row repeats a path with a different size: the path alone makes a duplicate, and the
    // message must point at both lines. Zero is refused as a size just like a word is.
    const Case cases[] = {
        {"Textures/UI/A 10\n", "pictures.txt:1: expected"},
        {"\nTextures/UI/A 10 x\n", "pictures.txt:2: the size"},
        {"Textures/UI/A 0 10\n", "pictures.txt:1: the size"},
        {"Textures/UI/A.svg 10 10\n", "is not a resource path"},
        {"/Textures/UI/A 10 10\n", "is not a resource path"},
        {"Textures/UI/A 1 1\nTextures/UI/A 2 2\n", "pictures.txt:2: \"Textures/UI/A\" is already listed on line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(ErrorOf([&] { cook::ParsePictureList(c.text, "pictures.txt"); }).find(c.expected),
                  std::string::npos)
            << ErrorOf([&] { cook::ParsePictureList(c.text, "pictures.txt"); });
    }
}

TEST(SvgSource, ReadsTheDeclaredSizeOfTheRootElement) {
    // Lengths may be bare numbers or end in px, in either kind of quote. The second case also has
    // a viewBox of 10 by 10, which must not be taken for the size.
    EXPECT_EQ(cook::ReadSvgSize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280"></svg>)", "a"),
              (PixelSize{720, 1280}));
    // A prolog, a comment that mentions <svg and a stroke-width before the size must not confuse it.
    EXPECT_EQ(cook::ReadSvgSize("<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n"
                                "<svg stroke-width='3' width = '96px'\n height='48px' viewBox='0 0 10 10'/>",
                                "b"),
              (PixelSize{96, 48}));
}

TEST(SvgSource, RejectsSizesItCannotCookAt) {
    struct Case {
        const char* svg;
        const char* expected;
    };
    // Missing, non-px, fractional and zero lengths are all refused. The last row has a valid size
    // on the wrong element, so a width and height found just anywhere do not count.
    const Case cases[] = {
        {R"(<svg width="10"/>)", "has no height"},
        {R"(<svg width="10mm" height="10"/>)", "is not a length in px"},
        {R"(<svg width="12.5" height="10"/>)", "whole number of pixels"},
        {R"(<svg width="0" height="10"/>)", "whole number of pixels"},
        {R"(<rect width="10" height="10"/>)", "no <svg> element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const std::string error = ErrorOf([&] { cook::ReadSvgSize(c.svg, "art.svg"); });
        EXPECT_NE(error.find("art.svg: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// The match must be on the whole element name: textile begins with text and is still allowed. The
// reported line is that of the element, 3 here, because two line breaks come before it.
TEST(SvgSource, TextElementsAreRejectedWithTheirLineAndCommentsAreNot) {
    EXPECT_NO_THROW(cook::CheckSvgSelfContained("<svg><!-- <text>note</text> --><path d='M0,0'/></svg>", "a.svg"));
    EXPECT_NO_THROW(cook::CheckSvgSelfContained("<svg><textile/></svg>", "a.svg"));
    const std::string error =
        ErrorOf([] { cook::CheckSvgSelfContained("<svg>\n<g>\n<text x='1'>Hi</text></g></svg>", "a.svg"); });
    EXPECT_NE(error.find("a.svg:3: text element"), std::string::npos) << error;
    // A tspan is refused on its own too, without a text element around it.
    const std::string span =
        ErrorOf([] { cook::CheckSvgSelfContained("<svg><path/><tspan>x</tspan></svg>", "a.svg"); });
    EXPECT_NE(span.find("tspan"), std::string::npos) << span;
}

TEST(PngHeader, GivesSizeAndAlphaAndRejectsOtherFiles) {
    // Colour type 6 is RGB with alpha, and type 2 below is plain RGB.
    const auto rgba = cook::ReadPngInfo(PngHeader(600, 200, 6), "t.png");
    EXPECT_EQ(rgba.size, (PixelSize{600, 200}));
    EXPECT_TRUE(rgba.HasAlpha());
    EXPECT_FALSE(cook::ReadPngInfo(PngHeader(4, 4, 2), "t.png").HasAlpha());  // RGB without tRNS

    auto truncated = PngHeader(4, 4, 6);
    // Twenty bytes keep the signature and the width but cut off the height, so a reader that
    // checked the signature alone would run past the end.
    truncated.resize(20);
    EXPECT_NE(ErrorOf([&] { cook::ReadPngInfo(truncated, "t.png"); }).find("t.png: is not a PNG"), std::string::npos);
    // This input is longer than a PNG header, so it is the signature and not the length that must
    // give it away.
    EXPECT_NE(ErrorOf([] { cook::ReadPngInfo(Bytes("GIF89a......................................"), "t.png"); })
                  .find("is not a PNG"),
              std::string::npos);
}

TEST(FontFile, KindAndCoverageComeFromTheFileItself) {
    const auto latinFile = Cooked("Fonts/Antonio-Regular");
    const auto japaneseFile = Cooked("Fonts/cinecaption2.28");
    ASSERT_TRUE(latinFile && japaneseFile);
    const auto latin = cook::ReadBytes(*latinFile);
    const auto japanese = cook::ReadBytes(*japaneseFile);
    // The coverage test above is only as good as this: a Latin face must not claim kana.
    EXPECT_TRUE(cook::FontCovers(latin, U'A'));
    EXPECT_FALSE(cook::FontCovers(latin, U'ニ'));
    // A code point above U+FFFF must be looked up whole, not cut down to 16 bits.
    EXPECT_FALSE(cook::FontCovers(latin, U'\U0001F431'));
    EXPECT_TRUE(cook::FontCovers(japanese, U'ニ'));
    EXPECT_TRUE(cook::FontCovers(japanese, U'7'));
    // The explicit length 12 is needed: the literal contains zero bytes, and without it the view
    // would end after OTTO.
    EXPECT_EQ(cook::DetectFontKind(Bytes(std::string_view("OTTO\0\0\0\0\0\0\0\0", 12))), cook::FontKind::OpenType);
    // Bytes that are no font give None and cover nothing, rather than throwing.
    EXPECT_EQ(cook::DetectFontKind(Bytes("<html>not a font</html>")), cook::FontKind::None);
    EXPECT_FALSE(cook::FontCovers(Bytes("<html>not a font</html>"), U'A'));
}

TEST(DataFile, JsonErrorsNameFileLineAndColumn) {
    EXPECT_NO_THROW(cook::CheckJson(R"({"a": [1, 2]})", "ok.json"));
    const std::string error = ErrorOf([] { cook::CheckJson("{\n  \"a\": 1,\n}\n", "Prefabs/Pages/GamePage.json"); });
    EXPECT_NE(error.find("Prefabs/Pages/GamePage.json:3: column 1"), std::string::npos) << error;
}

TEST(CookedLookup, FindsTheOneFileOfAPathAndRefusesTwins) {
    testing::TempDir dir;
    fs::create_directories(dir.Path() / "Fonts");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the lookup runs.
    std::ofstream(dir.Path() / "Fonts" / "cinecaption2.28.ttf") << "x";
    EXPECT_EQ(cook::FindCooked(dir.Path(), "Fonts/cinecaption2.28"), dir.Path() / "Fonts" / "cinecaption2.28.ttf");
    // The dot in the name is part of the path. A lookup that cut names at the first dot would
    // wrongly find the font here.
    EXPECT_EQ(cook::FindCooked(dir.Path(), "Fonts/cinecaption2"), std::nullopt);
    // A second file with the same path and another font extension makes the lookup ambiguous, so
    // it must throw instead of choosing one.
    std::ofstream(dir.Path() / "Fonts" / "cinecaption2.28.otf") << "x";
    EXPECT_NE(ErrorOf([&] { cook::FindCooked(dir.Path(), "Fonts/cinecaption2.28"); }).find("cooked twice"),
              std::string::npos);
}

// ---- the style kit ----

// A small kit: a rabbit that uses its own gradient and an ear from another file, furniture nobody needs here.
const std::vector<cook::KitFile> kKit = {
    {"kit/animals.svg",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg"><!-- <symbol id="ear"/> is in shapes.svg -->
<defs>
  <linearGradient id="fur"><stop offset="0" stop-color="#eee"/></linearGradient>
  <symbol id="rabbit-sit" viewBox="0 0 100 100"><circle r="30" fill="url(#fur)"/><use href="#ear"/></symbol>
</defs></svg>)svg"},
    {"kit/furniture.svg",
     R"svg(<svg><defs><pattern id="wood" width="8" height="8"><rect width="8" height="4"/></pattern></defs></svg>)svg"},
    {"kit/shapes.svg", R"svg(<svg><defs><symbol id="ear" viewBox="0 0 20 40"><ellipse rx="8" ry="18"/></symbol></defs></svg>)svg"},
};

// Wraps a body in a 512 by 512 root element. The line break after the root tag matters: the
// copy-in test searches for it to find where the body starts.
std::string Picture(std::string_view body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\">\n" +
           std::string(body) + "\n</svg>\n";
}

// Works on a copy, so kKit stays as it is for other cases. The extra files go at the end, and the
// message about a doubled id names the files in that order.
std::vector<cook::KitFile> KitWith(std::vector<cook::KitFile> more) {
    auto kit = kKit;
    kit.insert(kit.end(), more.begin(), more.end());
    return kit;
}

TEST(StyleKit, CopiesInExactlyTheKitFilesAPictureNeeds) {
    struct Case {
        const char* what;
        std::string source;
        std::vector<cook::KitFile> kit;
        std::vector<std::string> used;
    };
    // The first row needs two steps: rabbit-sit is in animals.svg and itself uses ear from
    // shapes.svg, so both come in, while furniture.svg stays out. An id the picture defines itself
    // needs no kit file, and a reference that names another file is not looked up in the kit.
    const Case cases[] = {
        {"a kit drawing that uses another file's drawing", Picture(R"svg(<use href="#rabbit-sit" x="10"/>)svg"), kKit,
         {"kit/animals.svg", "kit/shapes.svg"}},
        {"url() in an attribute and in a style", Picture(R"svg(<rect fill="url(#wood)"/><rect style="fill:url( '#wood')"/>)svg"),
         kKit, {"kit/furniture.svg"}},
        {"xlink:href", Picture(R"svg(<use xlink:href='#ear'/>)svg"), kKit, {"kit/shapes.svg"}},
        {"the picture draws its own rabbit",
         Picture(R"svg(<defs><symbol id="rabbit-sit"><rect width="1" height="1"/></symbol></defs><use href="#rabbit-sit"/>)svg"),
         kKit, {}},
        {"references in comments and to other files", Picture(R"svg(<!-- <use href="#rabbit-sit"/> --><use href="a.svg#ear"/>)svg"),
         kKit, {}},
        {"a commented-out id in a kit file is no second definition", Picture(R"svg(<use href="#ear"/>)svg"),
         KitWith({{"kit/old.svg", "<svg><!-- <symbol id=\"ear\"/> --><defs/></svg>"}}), {"kit/shapes.svg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cook::ComposedSvg composed;
        ASSERT_NO_THROW(composed = cook::ComposeWithKit(c.source, "pic.svg", c.kit));
        EXPECT_EQ(composed.kitFiles, c.used);
        if (c.used.empty()) {
            // With nothing to add, the source must come back unchanged, character for character.
            EXPECT_EQ(composed.svg, c.source);
            continue;
        }
        // Self-contained now: with no kit at all nothing is missing, and the picture keeps its size and drawing.
        EXPECT_NO_THROW(cook::ComposeWithKit(composed.svg, "composed.svg", {}));
        EXPECT_EQ(cook::ReadSvgSize(composed.svg, "composed.svg"), (PixelSize{512, 512}));
        // Finds the line break after the root tag. The composed text must end with all that
        // follows it, so the kit parts can go in ahead of the drawing but must not alter it.
        const size_t body = c.source.find("\n", c.source.find("<svg"));
        EXPECT_TRUE(composed.svg.ends_with(c.source.substr(body)));
    }
}

TEST(StyleKit, RefusesWhatWouldDrawTheWrongThingNamingFileAndId) {
    struct Case {
        const char* what;
        std::string source;
        std::vector<cook::KitFile> kit;
        const char* expected;
    };
    // Faults in the kit itself, a doubled id or a file without defs, are reported even for a
    // picture that uses nothing from it. In the last row the picture defines fur, and rabbit-sit
    // brings in animals.svg with its own fur, so url(#fur) would be ambiguous.
    const Case cases[] = {
        {"an id found nowhere", Picture(R"svg(<use href="#rabbit-sti"/>)svg"), kKit,
         "pic.svg: #rabbit-sti is defined neither in the picture nor in the style kit"},
        {"a kit drawing needing an id found nowhere", Picture(R"svg(<use href="#rabbit-sit"/>)svg"),
         {kKit[0], kKit[1]}, "kit/animals.svg: #ear (needed by pic.svg) is defined in no kit file"},
        {"an id in two kit files", Picture(R"svg(<rect/>)svg"),
         KitWith({{"kit/more.svg", "<svg><defs><symbol id='ear'/></defs></svg>"}}),
         "#ear twice: in kit/shapes.svg and in kit/more.svg"},
        {"a kit file without <defs>", Picture(R"svg(<rect/>)svg"),
         KitWith({{"kit/loose.svg", "<svg><symbol id='paw'/></svg>"}}), "kit/loose.svg: has no <defs> block"},
        {"the picture and a kit file it needs define one id",
         Picture(R"svg(<linearGradient id="fur"/><use href="#rabbit-sit"/>)svg"), kKit,
         "pic.svg: defines #fur, which the kit file kit/animals.svg it uses also defines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ErrorOf([&] { cook::ComposeWithKit(c.source, "pic.svg", c.kit); });
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The message must stay on one line even though the source it is about has several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(StyleKit, IsTheSvgFilesOfItsFolderInNameOrderAndEmptyWithoutOne) {
    testing::TempDir dir;
    // A kit folder that does not exist counts as an empty kit, not as an error.
    EXPECT_TRUE(cook::ReadKit(dir.Path() / "kit").empty());
    fs::create_directories(dir.Path() / "kit");
    // Written in reverse name order, so the expected result shows sorting by name and not the
    // order of creation.
    std::ofstream(dir.Path() / "kit" / "shapes.svg") << "<svg><defs/></svg>";
    std::ofstream(dir.Path() / "kit" / "animals.svg") << "<svg><defs/></svg>";
    std::ofstream(dir.Path() / "kit" / "notes.md") << "not a drawing";
    std::vector<std::string> names;
    // Compares bare file names, so the test does not depend on what folder part ReadKit puts in
    // front.
    for (const auto& file : cook::ReadKit(dir.Path() / "kit")) names.push_back(fs::path(file.name).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"animals.svg", "shapes.svg"}));
}

}  // namespace
}  // namespace larkspur
