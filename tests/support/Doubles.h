// Recording stand-ins for the services around the game core. They record what the game asked
// for, with the game time it asked at, and answer dialogs from a script.
#pragma once

#include <any>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/async/Scheduler.h"
#include "core/services/IAnalyticsService.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "core/services/ISoundMixer.h"
#include "core/services/TransitionViewBase.h"

namespace larkspur::testing {

// The scheduler is looked up on each call, so a stamp comes from the one registered at that
// moment. With none registered the time is 0 and recording still works. This is game time: events
// recorded while the game clock stands still share a stamp.
inline int64_t NowMs() {
    auto* s = DependencyContainer::Instance().Resolve<Scheduler>();
    return s ? s->NowGameMs() : 0;
}

// Equality compares both the time and the text, so a test can check a whole recorded list against
// the expected one.
struct TimedEvent {
    int64_t atMs;
    std::string what;
    friend bool operator==(const TimedEvent&, const TimedEvent&) = default;
};

// Sounds have their own list, while music, pausing and mutes share the other, so the order among
// those is kept. Between the two lists just the time stamps can be compared, and they may be
// equal.
class RecordingSoundMixer final : public ISoundMixer {
public:
    void PlaySound(std::string_view path) override { sounds.push_back({NowMs(), std::string(path)}); }
    void PlayMusic(std::string_view path) override { music.push_back({NowMs(), std::string(path)}); }
    void StopMusic() override { music.push_back({NowMs(), "stop"}); }
    void PauseAll() override { music.push_back({NowMs(), "pause all"}); }
    void UnPauseAll() override { music.push_back({NowMs(), "unpause all"}); }
    void UpdateMutes() override { music.push_back({NowMs(), "update mutes"}); }
    void SetMusicMute(bool mute) override { music.push_back({NowMs(), mute ? "mute" : "unmute"}); }

    // Drops the times, for tests that care about which sounds were played and in what order.
    std::vector<std::string> SoundPaths() const {
        std::vector<std::string> out;
        for (const auto& s : sounds) out.push_back(s.what);
        return out;
    }
    std::vector<TimedEvent> sounds;
    std::vector<TimedEvent> music;
};

// Keeps a real subject for language changes, so observers are notified as in the game, while texts
// and pictures are fixed answers.
class RecordingResources final : public IResourceProvider {
public:
    // Inside this class the method hides the enum of the same name, so the type is written as
    // larkspur::Language. Before a :: the lookup ignores functions, which is why
    // Language::Japanese still works below.
    larkspur::Language Language() const override { return language; }
    void ChangeLanguage(larkspur::Language l) override {
        // The new language is stored before the observers are told, so one that asks for a text
        // path in its callback gets the new one. Nothing is compared with the old value: setting
        // the same language twice records and notifies twice.
        language = l;
        changes.push_back(l);
        languageChanged.OnNext(l);
    }
    Subject<larkspur::Language>& LanguageChanged() override { return languageChanged; }
    std::string LocalizedTexturePath(LocalizeResource key) const override {
        // Title is the one key with a picture; any other gives an empty path. Every language but
        // Japanese gets the English picture.
        if (key != LocalizeResource::Title) return {};
        return language == Language::Japanese ? "Textures/Localize/Title_jp" : "Textures/Localize/Title_en";
    }
    // The key's name stands in for its text, so tests can see which text was asked for.
    std::string LocalizedText(LocalizeResource key) const override { return std::string(EnumName(key)); }

    larkspur::Language language = Language::Japanese;
    std::vector<larkspur::Language> changes;
    Subject<larkspur::Language> languageChanged;
};

class RecordingAnalytics final : public IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back({NowMs(), std::string(name)}); }
    std::vector<TimedEvent> events;
};

// Both async calls finish without waiting, so a fade takes no game time in tests. The duration is
// stored for inspection but never used as a delay.
class RecordingTransition final : public TransitionViewBase {
public:
    void SetColor(const Color& c) override { color = c; }
    void SetDuration(float s) override { duration = s; }
    void HideImmediately() override { calls.push_back("HideImmediately"); }
    Task<void> HideAsync() override {
        calls.push_back("HideAsync");
        co_return;
    }
    Task<void> ShowAsync() override {
        calls.push_back("ShowAsync");
        co_return;
    }
    Color color;
    float duration = 0.5f;
    std::vector<std::string> calls;
};

// The navigator fills this by position, so a change in the order of the fields must be repeated in
// both OpenMessageAsync overloads.
struct MessageRecord {
    int64_t atMs = 0;
    std::optional<LocalizeResource> key;  // set for a keyed message
    std::string text;                     // the literal text, or the key's name
    std::vector<LocalizeResource> options;
    std::string subMessage;
};

// Records requests without building a page or a dialog. Each dialog is answered at once from the
// script or by default, so game code that awaits one carries on without a player.
class RecordingNavigator final : public INavigator {
public:
    NavigatableBase* Current() const override { return nullptr; }
    void NavigateTo(std::string_view path, std::any, bool fade, bool showInterstitial, InputHold held) override {
        // The flags become suffixes in a fixed order: path "A" with both set is recorded as "A
        // fade ad". The page parameter is not kept.
        navigations.push_back({NowMs(), std::string(path) + (fade ? " fade" : "") + (showInterstitial ? " ad" : "")});
        // Taking over the hold keeps it alive after this call returns, until the next navigation
        // replaces it or the test lets it go.
        pageChangeHold = std::move(held);
    }
    Task<std::optional<int32_t>> OpenAsync(std::string path, std::any) override {
        // The dialog's parameter is dropped; tests can see just the path and the time.
        dialogs.push_back({NowMs(), path});
        co_return NextAnswer(false);
    }
    Task<std::optional<int32_t>> OpenMessageAsync(LocalizeResource message, std::vector<LocalizeResource> options,
                                                  std::string sub) override {
        messages.push_back({NowMs(), message, std::string(EnumName(message)), options, sub});
        co_return NextAnswer(!options.empty());
    }
    Task<std::optional<int32_t>> OpenMessageAsync(std::string message, std::vector<LocalizeResource> options,
                                                  std::string sub) override {
        // A literal message has no key, so MessageKeys leaves it out.
        messages.push_back({NowMs(), std::nullopt, message, options, sub});
        co_return NextAnswer(!options.empty());
    }
    bool IsLoading() const override { return loading; }
    void SetIsLoading(bool v) override { loading = v; }
    TransitionViewBase& Transition() override { return transition; }

    // Keys of the keyed messages shown so far, in order.
    std::vector<LocalizeResource> MessageKeys() const {
        std::vector<LocalizeResource> keys;
        for (const auto& m : messages)
            if (m.key) keys.push_back(*m.key);
        return keys;
    }

    // Answers for the next dialogs; when none is scripted a question gets its first option and a
    // plain message is simply closed.
    std::deque<std::optional<int32_t>> answers;
    std::vector<MessageRecord> messages;
    std::vector<TimedEvent> dialogs;
    std::vector<TimedEvent> navigations;
    InputHold pageChangeHold;  // what a real page change would keep until its page shows
    RecordingTransition transition;
    bool loading = false;

private:
    // Scripted answers go first and are used up by dialogs and messages alike, in the order they
    // open. With answers {1}, a first question gets 1, a second gets option 0 and a plain message
    // gets nullopt. A plain message also consumes an entry, so a script must allow for it. A
    // scripted nullopt counts as an answer and closes a question without a choice. The index is
    // not compared with the number of options.
    std::optional<int32_t> NextAnswer(bool hasOptions) {
        if (!answers.empty()) {
            // Copied before pop_front, which destroys the element that front refers to.
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return hasOptions ? std::optional<int32_t>(0) : std::nullopt;
    }
};

}  // namespace larkspur::testing
