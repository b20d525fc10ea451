/*
 * Drives the message dialog through a whole page world: a message is opened, some frames run, taps
 * land on named views, and the pending answer, the open dialogs and the view geometry are read
 * back. A question with options answers with an index, while a plain message closes empty. Most
 * tests go through the navigator, which hands back the awaited answer; the last two open the
 * prefab directly to look at a bad request and at the silent close. A dialog must be closed before
 * the next one is asked for, because the helper returns the first open dialog.
 */
#include <gtest/gtest.h>

#include "core/names/PrefabNames.h"
#include "core/Constants.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/view/Label.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

class MessageDialogTest : public ::testing::Test {
protected:
    // Opens a message through the navigator, as the game does, and returns the dialog's view.
    View& Ask(std::shared_ptr<PendingAnswer>& answer, LocalizeResource key, std::vector<LocalizeResource> options = {},
              std::string sub = {}) {
        // Start runs the open as a task in scope and hands back a holder that fills in once the
        // dialog closes, so a test can look at done while the dialog is still up.
        answer = Start(scope, w.navigator.OpenMessageAsync(key, std::move(options), std::move(sub)));
        w.Frame();
        // at(0) throws when nothing opened. It is also the oldest open dialog, so with an earlier
        // one still up the caller would get that one and not the new message.
        return *w.navigator.OpenDialogs().at(0);
    }
    const Label& Text(View& dialog, const char* path) { return *PageWorld::Find(dialog, path).GetLabel(); }

    // Members are destroyed in reverse order, so the scope with its waiting tasks goes before the
    // world whose navigator those tasks use.
    PageWorld w;
    TaskScope scope;
};

TEST_F(MessageDialogTest, AQuestionAnswersWithTheIndexOfTheChosenOptionAndNothingElse) {
    for (int chosen : {0, 1}) {
        std::shared_ptr<PendingAnswer> answer;
        View& dialog = Ask(answer, LocalizeResource::MovieAdInstruction, {LocalizeResource::Yes, LocalizeResource::No});
        EXPECT_EQ(Text(dialog, "Panel/Options/Option0/Label").Text(), "はい");
        EXPECT_EQ(Text(dialog, "Panel/Options/Option1/Label").Text(), "いいえ");
        EXPECT_FALSE(PageWorld::Find(dialog, "Panel/Options/Option2").ActiveSelf());

        // Beside the panel, on the panel: a question stays open.
        const auto box = PageWorld::Find(dialog, "Panel/Message").WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the message
        // text.
        const Vec2 onPanel{(box[0].x + box[2].x) / 2, (box[0].y + box[2].y) / 2};
        for (Vec2 at : {Vec2{30, 30}, onPanel}) {
            w.TapAt(at);
            // The same two frames that let a chosen option finish closing below, so a wrongly
            // started close would have shown by now.
            w.Frames(2);
            EXPECT_FALSE(answer->done);
            ASSERT_EQ(w.navigator.OpenDialogs().size(), 1u) << "closed by a tap at " << at.x << ", " << at.y;
        }

        w.Tap(PageWorld::Find(dialog, chosen == 0 ? "Panel/Options/Option0" : "Panel/Options/Option1"));
        w.Frames(2);
        ASSERT_TRUE(answer->done);
        // Yes is option 0, which must arrive as the value 0 and not be taken for an empty answer.
        EXPECT_EQ(answer->value, chosen);
        EXPECT_TRUE(w.navigator.OpenDialogs().empty());
    }
    EXPECT_TRUE(w.world.sound.sounds.empty()) << "a message opens and closes without a sound";
}

TEST_F(MessageDialogTest, APlainMessageClosesEmptyOnATapAnywhere) {
    // The backdrop, the text and the picture are tried one by one, each on a fresh dialog, as the
    // first tap already closes it.
    for (const char* where : {"Backdrop", "Panel/Message", "Panel/Cat"}) {
        std::shared_ptr<PendingAnswer> answer;
        View& dialog = Ask(answer, LocalizeResource::StartGame);
        EXPECT_EQ(Text(dialog, "Panel/Message").Text(), w.texts.Text(Language::Japanese, LocalizeResource::StartGame));
        for (const char* option : {"Option0", "Option1", "Option2"})
            EXPECT_FALSE(PageWorld::Find(dialog, std::string("Panel/Options/") + option).ActiveSelf());
        w.Tap(PageWorld::Find(dialog, where));
        w.Frames(2);
        ASSERT_TRUE(answer->done) << where;
        EXPECT_EQ(answer->value, std::nullopt);
    }
    EXPECT_TRUE(w.world.sound.sounds.empty());
}

TEST_F(MessageDialogTest, TheSmallerTextShowsOnlyWhenThereIsOne) {
    std::shared_ptr<PendingAnswer> answer;
    View& plain = Ask(answer, LocalizeResource::StartGame);
    EXPECT_FALSE(PageWorld::Find(plain, "Panel/SubMessageGroup").ActiveSelf());
    // Closes the first message, so that the next Ask returns the one with the smaller text.
    w.Tap(plain);
    w.Frames(2);
    View& withSub = Ask(answer, LocalizeResource::StartGame, {}, "(1/3)");
    EXPECT_TRUE(PageWorld::Find(withSub, "Panel/SubMessageGroup").ActiveSelf());
    EXPECT_EQ(Text(withSub, "Panel/SubMessageGroup/SubMessage").Text(), "(1/3)");
}

TEST_F(MessageDialogTest, TheTextKeepsTheLanguageItWasComposedInAndItsFont) {
    // The language is set before the dialog opens, since the text is composed at opening.
    w.texts.ChangeLanguage(Language::English);
    std::shared_ptr<PendingAnswer> answer;
    View& dialog = Ask(answer, LocalizeResource::HintCarrot);
    const Label& message = Text(dialog, "Panel/Message");
    const std::string english = w.texts.Text(Language::English, LocalizeResource::HintCarrot);
    EXPECT_EQ(message.Text(), english);
    EXPECT_EQ(message.Font(), Constants::FontOf(Language::English));
    // English gets plain spacing of 1.0, where Japanese keeps the 1.4 checked in the next test.
    EXPECT_FLOAT_EQ(message.LineSpacing(), 1.0f);
    // The language changes under the open dialog. The frame gives a live label its chance to
    // follow, yet the message must stay in English.
    w.texts.ChangeLanguage(Language::Japanese);
    w.Frame();
    EXPECT_EQ(message.Text(), english);
}

TEST_F(MessageDialogTest, JapaneseKeepsTheDesignedLineSpacing) {
    std::shared_ptr<PendingAnswer> answer;
    View& dialog = Ask(answer, LocalizeResource::HintCarrot);
    EXPECT_EQ(Text(dialog, "Panel/Message").Font(), Constants::FontOf(Language::Japanese));
    EXPECT_FLOAT_EQ(Text(dialog, "Panel/Message").LineSpacing(), 1.4f);
}

TEST_F(MessageDialogTest, OptionsShareTheirRowWithoutOverlapping) {
    for (size_t count : {1u, 2u, 3u}) {
        std::vector<LocalizeResource> options(count, LocalizeResource::Yes);
        std::shared_ptr<PendingAnswer> answer;
        View& dialog = Ask(answer, LocalizeResource::StartGame, options);
        const auto row = PageWorld::Find(dialog, "Panel/Options").WorldCorners();
        // Starting at the row's left edge makes the first option prove that it begins inside the
        // row. After that each option must begin at or beyond the right edge of the one before,
        // with 0.01 of slack for float rounding.
        float lastRight = row[0].x;
        for (size_t i = 0; i < count; ++i) {
            const auto c = PageWorld::Find(dialog, "Panel/Options/Option" + std::to_string(i)).WorldCorners();
            EXPECT_GE(c[0].x, lastRight - 0.01f) << count << " options, option " << i;
            EXPECT_LE(c[2].x, row[2].x + 0.01f);
            // However many options share the row, each stays at least 88 units wide.
            EXPECT_GE(c[2].x - c[0].x, 88.0f);
            lastRight = c[2].x;
        }
        // Centred: as much room on the left as on the right.
        const auto first = PageWorld::Find(dialog, "Panel/Options/Option0").WorldCorners();
        EXPECT_NEAR(first[0].x - row[0].x, row[2].x - lastRight, 0.01f) << count << " options";
        // Answers the question so that the next count starts with no dialog open.
        w.Tap(PageWorld::Find(dialog, "Panel/Options/Option0"));
        w.Frames(2);
        EXPECT_EQ(answer->value, 0);
    }
}

TEST_F(MessageDialogTest, APlainMessageTakesTheRowTheOptionsWouldNeed) {
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards, so a higher
    // view has the larger numbers.
    auto bottom = [](View& v) { return v.WorldCorners()[0].y; };
    auto top = [](View& v) { return v.WorldCorners()[2].y; };
    std::shared_ptr<PendingAnswer> answer;
    View& question = Ask(answer, LocalizeResource::MovieAdInstruction, {LocalizeResource::Yes, LocalizeResource::No});
    EXPECT_GT(bottom(PageWorld::Find(question, "Panel/Message")), top(PageWorld::Find(question, "Panel/Options")));
    w.Tap(PageWorld::Find(question, "Panel/Options/Option0"));
    w.Frames(2);

    View& plain = Ask(answer, LocalizeResource::HintCarrot);
    // The option row keeps its rectangle even with its buttons hidden, which makes it the
    // yardstick: the message now reaches down to where the buttons would have ended.
    EXPECT_NEAR(bottom(PageWorld::Find(plain, "Panel/Message")), bottom(PageWorld::Find(plain, "Panel/Options")),
                0.01f);
    w.Tap(plain);
    w.Frames(2);

    View& withSub = Ask(answer, LocalizeResource::HintCarrot, {}, "(2/2)");
    View& sub = PageWorld::Find(withSub, "Panel/SubMessageGroup");
    View& message = PageWorld::Find(withSub, "Panel/Message");
    // With a smaller text it is that text which takes the bottom of the row, and the message has
    // to end above it.
    EXPECT_NEAR(bottom(sub), bottom(PageWorld::Find(withSub, "Panel/Options")), 0.01f);
    EXPECT_GE(bottom(message), top(sub) - 0.01f) << "the texts do not overlap";
}

TEST(MessageDialogWithoutRequest, LeavesTheTemplateAsItIsAndClosesOnATap) {
    PageWorld w;
    // The parameter is a string where a message request is expected, so the dialog opens with no
    // request and leaves its label empty.
    View& dialog = w.Open(PrefabNames::MessageDialog, std::string("not a request"));
    w.Frame();
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Message").GetLabel()->Text(), "");
    EXPECT_FALSE(dialog.GetBehaviour<MessageDialog>()->Request().has_value());
    w.Tap(PageWorld::Find(dialog, "Backdrop"));
    // Exactly one close is recorded, and it carries no value.
    EXPECT_THAT(w.closes, ElementsAre(std::nullopt));
}

TEST(MessageDialogWithoutRequest, IsOneOfTheDialogsThatCloseSilently) {
    PageWorld w;
    View& dialog = w.Open(PrefabNames::MessageDialog);
    // The cast gives null unless the behaviour implements the interface, so this checks the marker
    // itself; the silence is checked through the recorded sounds above.
    EXPECT_NE(dynamic_cast<ISupressCloseSoundDialog*>(dialog.GetBehaviour<MessageDialog>()), nullptr);
}

}  // namespace
}  // namespace larkspur::testing
