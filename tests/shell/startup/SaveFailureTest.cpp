#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "assets/ResourceProvider.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/startup/SaveWatch.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The real saved game behind a disk that can fill up: while full, a flush fails the way SQLite
// reports it and leaves the real store's transaction open, so what was written meanwhile is all
// still pending; once there is room, the next flush commits all of it.
class FillingDisk final : public IPreferenceStore {
public:
    explicit FillingDisk(std::unique_ptr<IPreferenceStore> inner) : inner_(std::move(inner)) {}

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_->GetInt(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    void SetInt(std::string_view key, int32_t value) override { inner_->SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    void Flush() override {
        ++flushes;
        if (full) {
            failing_ = true;
            if (handler_) handler_("Could not save the game: database or disk is full");
            return;
        }
        const bool recovered = failing_;
        inner_->Flush();
        failing_ = false;
        if (recovered && recovered_) recovered_();
    }
    void SetErrorHandler(ErrorHandler handler) override {
        handler_ = handler;
        inner_->SetErrorHandler(std::move(handler));
    }
    void SetRecoveryHandler(RecoveryHandler handler) override { recovered_ = std::move(handler); }
    bool WritesFailing() const override { return failing_ || inner_->WritesFailing(); }

    bool full = false;
    int flushes = 0;

private:
    std::unique_ptr<IPreferenceStore> inner_;
    ErrorHandler handler_;
    RecoveryHandler recovered_;
    bool failing_ = false;
};

struct Failing {
    ShellWorldOptions options;
    FillingDisk* disk = nullptr;

    explicit Failing(std::string locale) {
        options.locale = std::move(locale);
        options.wrapStore = [this](std::unique_ptr<IPreferenceStore> inner) -> std::unique_ptr<IPreferenceStore> {
            auto wrapped = std::make_unique<FillingDisk>(std::move(inner));
            disk = wrapped.get();
            return wrapped;
        };
    }
};

// The texts of the message dialogs open now, bottom first.
std::vector<std::string> OpenMessages(ShellWorld& w) {
    std::vector<std::string> texts;
    for (DialogBase* dialog : w.Main().OpenDialogs()) {
        auto* message = dynamic_cast<MessageDialog*>(dialog);
        texts.push_back(message && message->message ? message->message->Text() : dialog->ClassName());
    }
    return texts;
}

// Frames until a dialog opened a moment ago shows its text.
void WaitForDialogs(ShellWorld& w) {
    w.RunUntil(
        [&] {
            for (const std::string& text : OpenMessages(w))
                if (text.empty()) return false;
            return true;
        },
        5'000, "the dialog to show its text");
}

void CloseTopDialog(ShellWorld& w) {
    DialogBase* top = w.Main().OpenDialogs().back();
    std::string path = top->GetView().Path();
    path = path.substr(path.find('/') + 1);  // from below the root
    View* backdrop = w.Find(path + "/Backdrop");
    ASSERT_NE(backdrop, nullptr) << top->GetView().Path();
    w.TapView(*backdrop);
    w.Settle();
}

TEST(SaveFailure, ThePlayerIsToldOnceInTheirLanguagePlayGoesOnAndThePendingSaveLandsWhenThereIsRoom) {
    struct Case {
        const char* locale;
        Language language;
    };
    for (const Case& c : {Case{"ja-JP", Language::Japanese}, Case{"en-US", Language::English}}) {
        SCOPED_TRACE(c.locale);
        Failing setup(c.locale);
        ShellWorld w(setup.options);
        w.Boot();
        ASSERT_NE(setup.disk, nullptr);
        const std::string notice = w.Host().Resources().LocalizedTexts().at(c.language).at(LocalizeResource::NoticeSaveFailing);
        ASSERT_FALSE(notice.empty());
        EXPECT_TRUE(OpenMessages(w).empty());

        setup.disk->full = true;
        w.Host().Data().SetVolumeBGM(3);
        w.Settle();
        WaitForDialogs(w);
        ASSERT_EQ(OpenMessages(w), std::vector<std::string>{notice}) << "told at once, in the player's language";
        EXPECT_THAT(w.log.errors, Contains(HasSubstr("database or disk is full"))) << "and the log says why";

        // More failing saves, and retries on the timer that fail too: nothing new for the player.
        w.Host().Data().SetVolumeSound(4);
        w.AdvanceMs(3 * SaveWatch::kRetryMs);
        WaitForDialogs(w);
        EXPECT_EQ(OpenMessages(w), std::vector<std::string>{notice});
        CloseTopDialog(w);
        EXPECT_TRUE(OpenMessages(w).empty());

        // Play goes on from memory.
        w.TapView(*w.Find("Main/UI/Viewport/TitlePage/Art/NewGame"));
        w.Settle();
        EXPECT_NE(w.CurrentPage(), nullptr);
        EXPECT_NE(w.CurrentPage()->ClassName(), "TitlePage") << "a new game began while nothing could be saved";
        EXPECT_TRUE(OpenMessages(w).empty()) << "not told again";
        EXPECT_EQ(w.Host().Data().VolumeBGM(), 3);
        const std::string state = std::string(EnumName(w.Host().Data().CurrentState()));

        // Room again: the timer alone writes everything that was pending.
        setup.disk->full = false;
        const int before = setup.disk->flushes;
        w.AdvanceMs(SaveWatch::kRetryMs + 100);
        EXPECT_GT(setup.disk->flushes, before);
        EXPECT_FALSE(setup.disk->WritesFailing());

        // A kill now keeps it all: read the file back without letting the game flush.
        w.host.reset();
        w.store.reset();
        auto reopened = SqlitePreferenceStore::Open(w.dir.Path() / "savedata.db");
        ASSERT_TRUE(reopened.persistent);
        DataModel saved(*reopened.store, c.language);
        saved.Load();
        EXPECT_EQ(saved.VolumeBGM(), 3);
        EXPECT_EQ(saved.VolumeSound(), 4);
        EXPECT_EQ(std::string(EnumName(saved.CurrentState())), state);
        EXPECT_TRUE(saved.ExistsSaveData());
    }
}

TEST(SaveFailure, AFailureAfterARecoveryIsToldAgain) {
    Failing setup("en-US");
    ShellWorld w(setup.options);
    w.Boot();
    const std::string notice =
        w.Host().Resources().LocalizedTexts().at(Language::English).at(LocalizeResource::NoticeSaveFailing);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        setup.disk->full = true;
        w.Host().Data().SetVolumeBGM(round + 1);
        w.Settle();
        WaitForDialogs(w);
        ASSERT_EQ(OpenMessages(w), std::vector<std::string>{notice});
        CloseTopDialog(w);
        setup.disk->full = false;
        w.AdvanceMs(SaveWatch::kRetryMs + 100);
        EXPECT_FALSE(setup.disk->WritesFailing());
        EXPECT_THAT(w.log.infos, Contains(HasSubstr("takes writes again")));
    }
}

// The player's own next save can be the one that lands: a failure right after it is news again,
// though the retry's timer has not come round.
TEST(SaveFailure, ARecoveryByThePlayersOwnSaveCountsAtOnce) {
    Failing setup("en-US");
    ShellWorld w(setup.options);
    w.Boot();
    const std::string notice =
        w.Host().Resources().LocalizedTexts().at(Language::English).at(LocalizeResource::NoticeSaveFailing);

    setup.disk->full = true;
    w.Host().Data().SetVolumeBGM(1);
    w.Settle();
    WaitForDialogs(w);
    ASSERT_EQ(OpenMessages(w), std::vector<std::string>{notice});
    CloseTopDialog(w);

    setup.disk->full = false;
    w.Host().Data().SetVolumeBGM(2);
    w.Settle();
    EXPECT_FALSE(setup.disk->WritesFailing());
    EXPECT_THAT(w.log.infos, Contains(HasSubstr("takes writes again")));

    setup.disk->full = true;
    w.Host().Data().SetVolumeBGM(3);
    w.Settle();
    WaitForDialogs(w);
    EXPECT_EQ(OpenMessages(w), std::vector<std::string>{notice});
    CloseTopDialog(w);

    // One retry loop serves both spells, and the last one's writes land with it.
    const int flushes = setup.disk->flushes;
    setup.disk->full = false;
    w.AdvanceMs(SaveWatch::kRetryMs + 100);
    EXPECT_FALSE(setup.disk->WritesFailing());
    EXPECT_LE(setup.disk->flushes - flushes, 2);
}

// A save that fails before any page is up waits for the title page, with the start-up's notices.
TEST(SaveFailure, AFailureDuringTheStartUpIsShownOnTheTitlePage) {
    Failing setup("en-US");
    setup.options.prepare = [](OverlayAssets&, IPreferenceStore&) {};
    auto wrap = setup.options.wrapStore;
    setup.options.wrapStore = [wrap, &setup](std::unique_ptr<IPreferenceStore> inner) {
        auto store = wrap(std::move(inner));
        setup.disk->full = true;
        return store;
    };
    ShellWorld w(setup.options);
    w.Boot();
    w.Settle();
    WaitForDialogs(w);
    const std::string notice =
        w.Host().Resources().LocalizedTexts().at(Language::English).at(LocalizeResource::NoticeSaveFailing);
    EXPECT_EQ(OpenMessages(w), std::vector<std::string>{notice});
    EXPECT_EQ(w.CurrentPage()->ClassName(), "TitlePage");
}

}  // namespace
}  // namespace larkspur::testing
