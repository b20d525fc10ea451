// Every page and dialog template of this folder's classes, loaded from the cooked assets: known
// classes, handlers, fields and text keys, texts that fit their boxes in both languages, touch
// targets a finger can hit, and pictures that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/names/PrefabNames.h"
#include "core/Constants.h"
#include "shell/dialogs/MessageRequest.h"
#include "shell/view/InputElements.h"
#include "shell/widgets/LocalizeImage.h"
#include "shell/widgets/LocalizeText.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

// Opens the page and dialog templates listed here in a headless PageWorld and checks what the view
// tree, the input query and the renderer report about them. The parameterized suite runs its five
// tests once per path, so a path added here gets all of them. ForEachView walks the tree, and
// ExpectTextsFit uses it to measure labels, also for the last test, which sends one message after
// another through the message dialog. A template has to be opened and given frames before anything
// about it is measured.
const std::vector<std::string_view> kTemplates = {
    PrefabNames::TitlePage,   PrefabNames::OpeningPage,       PrefabNames::OptoutPage,
    PrefabNames::EndingPage,  PrefabNames::MessageDialog,     PrefabNames::SettingsDialog,
    PrefabNames::ImageDialog, PrefabNames::InstructionDialog, PrefabNames::ExplanationDialog,
};

// Width and height are checked against this separately, on the 720 by 1280 canvas PageWorld sets:
// a button of 200 by 80 fails on its height.
constexpr float kMinTouch = 88.0f;

// Visits a view before its children, in child order. The child count is read again at each step,
// so a callback that removed or reordered views would make the walk skip some.
void ForEachView(View& v, const std::function<void(View&)>& f) {
    f(v);
    for (size_t i = 0; i < v.ChildCount(); ++i) ForEachView(v.Child(i), f);
}

// What is wrong with how a label's text sits in its box, or empty when it fits.
std::string FitProblem(const View& v, const ITextMeasurer& measurer) {
    // The view must have a label, as it is dereferenced unchecked; ExpectTextsFit filters out the
    // views without one.
    const Label& label = *v.GetLabel();
    const Rect box = v.LocalRect();
    const std::string font = label.Font();
    const auto& lines = label.Lines(measurer, font, box.size.x);
    std::string problem;
    for (const auto& line : lines) {
        const float w = measurer.Width(font, label.Size(), line);
        // Half a unit is allowed for rounding: in a box 300 wide, a line of 300.4 passes and one
        // of 300.6 is reported.
        if (w > box.size.x + 0.5f)
            problem +=
                "line \"" + line + "\" is " + std::to_string(w) + " wide in " + std::to_string(box.size.x) + "; ";
    }
    // Spacing multiplies every line, the last one included: 3 lines of height 40 at spacing 1.5
    // need 180, which a box of 179.5 still holds with the tolerance below.
    const float height =
        static_cast<float>(lines.size()) * measurer.LineHeight(font, label.Size()) * label.LineSpacing();
    if (height > box.size.y + 0.5f)
        problem += std::to_string(lines.size()) + " lines need " + std::to_string(height) + " of " +
                   std::to_string(box.size.y) + "; ";
    return problem;
}

// Labels that are empty at this moment are skipped, so texts a page fills in later are only
// checked if the caller has advanced far enough. The expectation does not stop the walk, so one
// run reports every misfit under the root.
void ExpectTextsFit(View& root, const ITextMeasurer& measurer, const std::string& context) {
    ForEachView(root, [&](View& v) {
        if (!v.GetLabel() || v.GetLabel()->Text().empty()) return;
        const std::string problem = FitProblem(v, measurer);
        EXPECT_TRUE(problem.empty()) << context << ": '" << v.Path() << "': " << problem;
    });
}

class PageTemplatesTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(PageTemplatesTest, LoadsWithKnownClassesHandlersFieldsAndTextKeys) {
    PageWorld w;
    PageLog log;
    const std::string path(GetParam());
    ASSERT_TRUE(w.assets.Exists(path, AssetKind::ViewTemplate)) << path << " was not cooked";
    try {
        // Loading comes before Open so that a fault in the template fails the test with the
        // loader's own message, before any view is created.
        w.library.Load(path);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    View& root = w.Open(path);
    w.Frames(2);
    int localized = 0;
    ForEachView(root, [&](View& v) {
        if (auto* text = v.GetBehaviour<LocalizeText>()) {
            ++localized;
            // HasText looks in each table directly. Asking for the text itself would throw at the
            // first missing key and hide the remaining ones.
            for (Language l : {Language::Japanese, Language::English})
                EXPECT_TRUE(w.texts.HasText(l, text->ResourceKey()))
                    << v.Path() << ": '" << EnumName(text->ResourceKey()) << "' has no " << EnumName(l) << " text";
            // Compares pointers: the behaviour has to refer to the label of this very view, not to
            // another label that shows the same text.
            EXPECT_EQ(text->text, v.GetLabel()) << v.Path() << ": the localized text is not on its own label";
        }
        if (auto* image = v.GetBehaviour<LocalizeImage>()) {
            EXPECT_TRUE(image->HasPicture()) << v.Path();
        }
        // Every label of these templates is localized, except the two language names, which read
        // the same in either language.
        if (v.GetLabel() && !v.GetBehaviour<LocalizeText>() && path != PrefabNames::MessageDialog) {
            // The exemption goes by the name of the direct parent, so a language name nested one
            // level deeper would fail. The message dialog is left out because its texts come from
            // the request it is opened with.
            EXPECT_TRUE(v.Parent() && (v.Parent()->Name() == "Japanese" || v.Parent()->Name() == "English"))
                << v.Path() << " has a text that does not follow the language";
        }
    });
    if (path != PrefabNames::ImageDialog) {
        EXPECT_GT(localized, 0);  // a picture is all the image dialog shows
    }
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_P(PageTemplatesTest, EveryTextFitsItsBoxInBothLanguages) {
    for (Language language : {Language::Japanese, Language::English}) {
        PageWorld w;
        // Unlocked before the page opens, so that there is a hint to count when the ending page
        // fills in its number.
        w.world.data->UnlockHints().Add(HintImage::HintPuzzle01);
        w.texts.ChangeLanguage(language);
        View& root = w.Open(GetParam());
        w.Advance(1200);  // the ending page fills in its hint count after a second
        ExpectTextsFit(root, w.measurer, std::string(GetParam()) + " in " + std::string(EnumName(language)));
    }
}

TEST_P(PageTemplatesTest, EveryButtonIsBigEnoughForAFinger) {
    PageWorld w({"de-DE"});  // with the consent button
    // The game is started before the template opens, so the page is built on a game in progress.
    w.world.NewGame();
    w.Open(GetParam());
    w.Frames(2);
    int buttons = 0;
    for (const auto& e : QueryInputElements(w.tree)) {
        if (e.kind != InputElement::Kind::Button) continue;
        ++buttons;
        EXPECT_GE(e.rect.width, kMinTouch) << e.path;
        EXPECT_GE(e.rect.height, kMinTouch) << e.path;
    }
    // Without this count the test would pass on a template where the query finds no button at all.
    EXPECT_GT(buttons, 0);
}

TEST_P(PageTemplatesTest, DrawsOnlyCookedPicturesAndTheLanguagesFont) {
    for (Language language : {Language::Japanese, Language::English}) {
        PageWorld w;
        PageLog log;
        // The language changes before the page opens, so the drawn frame has to show this
        // language's font from the start.
        w.texts.ChangeLanguage(language);
        w.Open(GetParam());
        w.Advance(1200);
        const auto calls = w.Draw();
        int pictures = 0;
        for (const auto& call : calls) {
            if (call.kind == DrawCall::Kind::Texture) {
                ++pictures;
                EXPECT_TRUE(w.assets.Exists(call.texture, AssetKind::Texture)) << call.texture;
            }
            // The two language names are exempt from the font check because both are shown
            // whichever language is chosen, so one of them is foreign to the current font.
            if (call.kind == DrawCall::Kind::Text && call.text != "日本語" && call.text != "English") {
                EXPECT_EQ(call.font, Constants::FontOf(language)) << "\"" << call.text << "\"";
            }
        }
        EXPECT_GT(pictures, 0);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
}

// The page area the root view leaves on phones and tablets (canvas, the area's insets from the
// canvas edges, and the banner at the bottom, in layout units), as its layout computes them.
struct ScreenShape {
    const char* name;
    Vec2 canvas;
    // The minimum holds the left and bottom insets, the maximum the right and top ones as negative
    // numbers. On the tablet this leaves 1058.8 - 169.4 - 169.4 = 720 across and 1411.8 - 131.8 -
    // 65.9 = 1214.1 down.
    Vec2 offsetMin, offsetMax;
    float banner;
};
// The insets leave an area 720 wide on each of these screens; only its height and position differ.
const ScreenShape kScreens[] = {
    {"16:9 phone", {720, 1280}, {0, 134.4f}, {0, 0}, 89.6f},
    {"20:9 phone", {720, 1600}, {0, 294.4f}, {0, -275.2f}, 89.6f},
    {"4:3 tablet", {1058.8f, 1411.8f}, {169.4f, 131.8f}, {-169.4f, -65.9f}, 131.8f},
};

TEST_P(PageTemplatesTest, OnEveryScreenShapeEveryButtonIsOnScreenAboveTheBanner) {
    for (const auto& screen : kScreens) {
        PageWorld w({"de-DE"});
        w.world.NewGame();
        w.tree.SetCanvas(screen.canvas, 1);
        View& area = w.tree.Root().CreateChild("Viewport");
        area.SetOffsets(screen.offsetMin, screen.offsetMax);
        w.Open(GetParam(), {}, &area);
        w.Frames(2);
        // On the 16:9 phone this is 1280 - 89.6 = 1190.4, the lowest a button's bottom edge may
        // reach.
        const float bottom = screen.canvas.y - screen.banner;  // window pixels grow downwards
        bool backdrop = false;
        for (const auto& e : QueryInputElements(w.tree)) {
            // A backdrop has to reach past the page area to all four canvas edges, under the
            // banner too, so it skips the button rules below.
            if (e.path.find("Backdrop") != std::string::npos) {
                backdrop = true;
                EXPECT_LE(e.rect.x, 0) << screen.name;
                EXPECT_LE(e.rect.y, 0) << screen.name;
                EXPECT_GE(e.rect.x + e.rect.width, screen.canvas.x) << screen.name;
                EXPECT_GE(e.rect.y + e.rect.height, screen.canvas.y) << screen.name << ": a dialog covers the whole screen";
                continue;
            }
            if (e.kind != InputElement::Kind::Button) continue;
            EXPECT_GE(e.rect.x, 0) << screen.name << ": " << e.path;
            EXPECT_GE(e.rect.y, 0) << screen.name << ": " << e.path;
            EXPECT_LE(e.rect.x + e.rect.width, screen.canvas.x) << screen.name << ": " << e.path;
            EXPECT_LE(e.rect.y + e.rect.height, bottom) << screen.name << ": " << e.path << " is under the banner";
        }
        // Ties the backdrop to the path: a template under "Dialogs/" must have one, and any other
        // template must not.
        EXPECT_EQ(backdrop, GetParam().find("Dialogs/") != std::string_view::npos) << screen.name;
    }
}

// Names each case after the part of the path behind the last slash, since gtest allows no slashes
// in test names. A path without a slash is used whole, because npos + 1 wraps to 0.
INSTANTIATE_TEST_SUITE_P(Templates, PageTemplatesTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& info) { return std::string(info.param.substr(info.param.rfind('/') + 1)); });

TEST(PageTemplateFaults, AnUnknownTextKeyStopsTheLoadNamingTheNode) {
    PageWorld w;
    try {
        // The faulty template is passed as text, so no broken asset has to be cooked for it.
        w.library.LoadFromText("Prefabs/Pages/Broken", R"({"name": "Broken", "children": [
            {"name": "Label", "text": {},
             "behaviours": [{"class": "LocalizeText", "fields": {"ResourceKey": "NewGme"}}]}]})");
        FAIL() << "loaded";
    } catch (const TemplateError& e) {
        // The message must name the file, with the extension added to the path given above, then
        // the node and the wrong key, so that a typo can be found from the error alone.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Prefabs/Pages/Broken.json"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Broken/Label"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("NewGme"));
    }
}

// Every text the game shows through the message dialog, in both languages, with the options the
// game asks with.
TEST(MessageDialogTemplate, EveryStoryLineAndHintFitsThePanel) {
    std::vector<LocalizeResource> keys = {LocalizeResource::CanNotPlayMovieOffline, LocalizeResource::MovieNotFound,
                                          LocalizeResource::StartGame, LocalizeResource::MovieAdInstruction,
                                          LocalizeResource::QuitQuestion, LocalizeResource::NoticeSaveDamaged,
                                          LocalizeResource::NoticeSaveInUse, LocalizeResource::NoticeSaveUnwritable,
                                          LocalizeResource::NoticeNoSound, LocalizeResource::NoticeSaveFailing};
    // Relies on the order of the enum: whatever stands between these two enumerators is tested, so
    // a key inserted there is covered without a change here, while one placed outside must be
    // added to the list above.
    for (int k = static_cast<int>(LocalizeResource::RabbitMessage1);
         k <= static_cast<int>(LocalizeResource::HintPuzzle15); ++k)
        keys.push_back(static_cast<LocalizeResource>(k));
    for (Language language : {Language::Japanese, Language::English}) {
        PageWorld w;
        w.texts.ChangeLanguage(language);
        for (LocalizeResource key : keys) {
            std::vector<LocalizeResource> options;
            if (key == LocalizeResource::MovieAdInstruction || key == LocalizeResource::QuitQuestion)
                options = {LocalizeResource::Yes, LocalizeResource::No};
            // The damaged-file notice names the file it was moved to under the message.
            const std::string sub =
                key == LocalizeResource::NoticeSaveDamaged ? "savedata.db.damaged-20260101T120000Z" : "";
            View& root = w.Open(PrefabNames::MessageDialog, MessageRequest(key, options, sub));
            w.Frame();
            ExpectTextsFit(root, w.measurer, std::string(EnumName(key)) + " in " + std::string(EnumName(language)));
            // One world serves all keys of a language, so each dialog is destroyed and a frame run
            // before the next opens; otherwise they would pile up in the tree. The reference must
            // not be used after this.
            root.Destroy();
            w.Frame();
        }
    }
}

}  // namespace
}  // namespace larkspur::testing
