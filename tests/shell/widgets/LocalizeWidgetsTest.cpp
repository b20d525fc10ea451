/*
 * Builds labels and images from JSON prefabs and checks how their localisation behaviours fill
 * them, first in Japanese, the language the world starts in, and then after a change.
 * ChangeLanguage notifies the widgets, which look up their text or picture again. New parameters
 * or newly loaded assets don't show by themselves: they wait for a Refresh or the next language
 * notice. The tests also cover a key without a text and a widget that has been destroyed.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "shell/view/Image.h"
#include "shell/view/Label.h"
#include "shell/widgets/LocalizeImage.h"
#include "shell/widgets/LocalizeText.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

class LocalizeWidgetsTest : public ::testing::Test {
protected:
    // Each call uses a new prefab path, so several widgets in one test don't replace each other's
    // definitions. The count goes up in the first line and is reused in the second, so their order
    // matters. No frame is run: what the tests check right afterwards was set while instantiating.
    View& Make(const std::string& json) {
        w.library.LoadFromText("Prefabs/Test/Widget" + std::to_string(++count), json);
        return w.library.Instantiate("Prefabs/Test/Widget" + std::to_string(count), w.tree.Root());
    }
    PageWorld w;
    int count = 0;
};

TEST_F(LocalizeWidgetsTest, ATextFollowsTheLanguageWithItsFontAndSpacing) {
    View& v = Make(R"({"name": "Label", "text": {"lineSpacing": 1.4},
        "behaviours": [{"class": "LocalizeText", "fields": {"ResourceKey": "HowToPlay"}}]})");
    const Label& label = *v.GetLabel();
    EXPECT_EQ(label.Text(), "遊び方");
    EXPECT_EQ(label.Font(), Constants::FontOf(Language::Japanese));
    EXPECT_FLOAT_EQ(label.LineSpacing(), 1.4f);

    w.texts.ChangeLanguage(Language::English);
    EXPECT_EQ(label.Text(), "How to play");
    EXPECT_EQ(label.Font(), "Fonts/Antonio-Regular");
    // English overrides the designed spacing of 1.4 with 1.0. The widget has to remember the
    // prefab's value, as the label no longer holds it.
    EXPECT_FLOAT_EQ(label.LineSpacing(), 1.0f);

    w.texts.ChangeLanguage(Language::Japanese);
    EXPECT_EQ(label.Font(), "Fonts/cinecaption2.28");
    EXPECT_FLOAT_EQ(label.LineSpacing(), 1.4f) << "the designed spacing comes back";
}

TEST_F(LocalizeWidgetsTest, ParametersFillTheFormatAndNoParametersLeaveBracesAlone) {
    View& with = Make(R"({"name": "Label", "text": {},
        "behaviours": [{"class": "LocalizeText",
                        "fields": {"ResourceKey": "ClearWithHintsFormat", "Parameters": ["12"]}}]})");
    // An empty list means no formatting at all, so {0} stays in the text as it is.
    View& without = Make(R"({"name": "Label", "text": {},
        "behaviours": [{"class": "LocalizeText",
                        "fields": {"ResourceKey": "ClearWithHintsFormat", "Parameters": []}}]})");
    EXPECT_EQ(with.GetLabel()->Text(), "(12ヒントでクリア)");
    EXPECT_EQ(without.GetLabel()->Text(), "({0}ヒントでクリア)");

    auto& text = *with.GetBehaviour<LocalizeText>();
    text.SetParameters({"4"});
    EXPECT_EQ(with.GetLabel()->Text(), "(12ヒントでクリア)") << "nothing changes before a refresh";
    text.Refresh();
    EXPECT_EQ(with.GetLabel()->Text(), "(4ヒントでクリア)");
    w.texts.ChangeLanguage(Language::English);
    // The language change looks up a new format but keeps the stored parameter "4".
    EXPECT_EQ(with.GetLabel()->Text(), "(Clear with 4 Hint)");
}

TEST_F(LocalizeWidgetsTest, AKeyWithoutATextShowsNothingAndSaysWhere) {
    // The log must be listening before Make, because the error is reported while the prefab is
    // instantiated.
    PageLog log;
    View& v = Make(R"({"name": "Broken", "text": {"text": "placeholder"},
        "behaviours": [{"class": "LocalizeText", "fields": {"ResourceKey": "Title"}}]})");
    // The prefab's placeholder is cleared too, so it can't be mistaken for a real text.
    EXPECT_EQ(v.GetLabel()->Text(), "");
    ASSERT_FALSE(log.errors.empty());
    EXPECT_THAT(log.errors[0], ::testing::HasSubstr("Broken"));
    EXPECT_THAT(log.errors[0], ::testing::HasSubstr("'Title'"));
}

TEST_F(LocalizeWidgetsTest, ATextThatIsGoneNoLongerListens) {
    View& v = Make(R"({"name": "Label", "text": {},
        "behaviours": [{"class": "LocalizeText", "fields": {"ResourceKey": "Menu"}}]})");
    v.Destroy();
    w.Frame();
    // The label was the one listener here, so a count above zero would mean that it is still
    // subscribed after its view has gone.
    EXPECT_EQ(w.texts.languageChanged.ObserverCount(), 0u);
    w.texts.ChangeLanguage(Language::English);  // nothing left to reach
}

TEST_F(LocalizeWidgetsTest, TheTitlePictureFollowsTheLanguage) {
    View& v = Make(R"({"name": "Title", "image": {"color": "#FFFFFFFF"},
        "behaviours": [{"class": "LocalizeImage", "fields": {"resourceKey": "Title"}}]})");
    EXPECT_EQ(v.GetImage()->TexturePath(), "Textures/Localize/Title_jp");
    w.texts.ChangeLanguage(Language::English);
    EXPECT_EQ(v.GetImage()->TexturePath(), "Textures/Localize/Title_en");
    // A correct path alone doesn't show that the picture is painted, so the draw calls are
    // searched as well. One match among them is enough.
    bool drawn = false;
    for (const auto& call : w.Draw()) drawn |= call.texture == "Textures/Localize/Title_en";
    EXPECT_TRUE(drawn);
}

TEST_F(LocalizeWidgetsTest, ATitlePictureMadeBeforeTheLocalizedAssetsShowsNothingUntilARefresh) {
    // Set before Make, because the widget looks for its picture while it is being made.
    w.texts.localizedLoaded = false;
    View& v = Make(R"({"name": "Title", "image": {"color": "#FFFFFFFF"},
        "behaviours": [{"class": "LocalizeImage", "fields": {"resourceKey": "Title"}}]})");
    EXPECT_FALSE(v.GetBehaviour<LocalizeImage>()->HasPicture());
    // The prefab's colour is opaque white, so an image drawn without its texture would appear as a
    // white box.
    EXPECT_TRUE(w.Draw().empty()) << "neither a picture nor a filled box";

    w.texts.localizedLoaded = true;
    // Loading the assets notifies nobody, so the widget still has no picture.
    EXPECT_TRUE(w.Draw().empty());
    // The language is already Japanese: setting the same one again still notifies the widgets and
    // so serves as the refresh.
    w.texts.ChangeLanguage(Language::Japanese);
    EXPECT_TRUE(v.GetBehaviour<LocalizeImage>()->HasPicture());
    const auto calls = w.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, "Textures/Localize/Title_jp");
    EXPECT_EQ(calls[0].color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace larkspur::testing
