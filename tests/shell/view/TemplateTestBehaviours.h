// The behaviour classes the template fixtures attach, each writing what happens to it into one
// journal so tests can see order and arguments.
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/async/Scheduler.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur::testing {

// A static inside an inline function is one object for the whole program, so behaviours and tests
// in different source files share it. Nothing empties it by itself; tests call clear().
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ItemSlot final : public Behaviour {
public:
    // Stays -1 unless a template sets it, so an unbound slot cannot pass for slot 0.
    int32_t index = -1;
    // The strings are the names templates use, so renaming one means changing the fixtures as
    // well.
    static void Describe(ClassBuilder<ItemSlot>& c) {
        c.Field("index", &ItemSlot::index);
        c.Handler("OnZoomButtonClicked", &ItemSlot::OnZoomButtonClicked);
    }
    void OnZoomButtonClicked() { Journal().push_back("slot " + std::to_string(index) + " zoom"); }

protected:
    // OnEnable is not recorded for this class, which the expected journals rely on.
    void Awake() override { Journal().push_back("ItemSlot Awake"); }
};

class RoundButton final : public Behaviour {
public:
    Label* label = nullptr;
    std::string sound;
    static void Describe(ClassBuilder<RoundButton>& c) {
        c.Field("label", &RoundButton::label);
        c.Field("sound", &RoundButton::sound);
    }

protected:
    void Awake() override { Journal().push_back("RoundButton Awake"); }
    void OnEnable() override { Journal().push_back("RoundButton OnEnable"); }
};

// Fields of every kind a template can set, and handlers of every shape.
class TitleScreen final : public Behaviour {
public:
    View* newGameButton = nullptr;
    Label* title = nullptr;
    std::vector<View*> slots;
    std::vector<ItemSlot*> items;
    float duration = 0.4f;
    int32_t count = 0;
    std::string sound;
    bool flag = false;
    Color tint;
    Vec2 point;
    std::vector<int32_t> answer;
    std::vector<std::string> texts;
    Language language = Language::Japanese;
    // Not offered to templates: Awake sets it, so it records what was bound at that moment, not
    // later.
    bool fieldsBoundBeforeAwake = false;

    static void Describe(ClassBuilder<TitleScreen>& c) {
        c.Field("newGameButton", &TitleScreen::newGameButton)
            .Field("title", &TitleScreen::title)
            .Field("slots", &TitleScreen::slots)
            .Field("items", &TitleScreen::items)
            .Field("duration", &TitleScreen::duration)
            .Field("count", &TitleScreen::count)
            .Field("sound", &TitleScreen::sound)
            .Field("flag", &TitleScreen::flag)
            .Field("tint", &TitleScreen::tint)
            .Field("point", &TitleScreen::point)
            .Field("answer", &TitleScreen::answer)
            .Field("texts", &TitleScreen::texts)
            .Field("language", &TitleScreen::language);
        // Three handler shapes are covered: no argument, an integer that the button's template
        // must supply as "argument", and a coroutine returning a task.
        c.Handler("OnNewGameButtonClicked", &TitleScreen::OnNewGameButtonClicked)
            .Handler("OnContinueButtonClicked", &TitleScreen::OnContinueButtonClicked)
            .Handler("OnItemButtonClicked", &TitleScreen::OnItemButtonClicked)
            .Handler("OnZoomButtonClicked", &TitleScreen::OnZoomButtonClicked);
    }

    void OnNewGameButtonClicked() { Journal().push_back("new game"); }
    void OnItemButtonClicked(int32_t index) { Journal().push_back("item " + std::to_string(index)); }
    // Shares its name with the handler in ItemSlot, so the journal tells which of the two a click
    // reached.
    void OnZoomButtonClicked() { Journal().push_back("page zoom"); }
    // The first line is written by the click itself, the second only once the delay has passed in
    // later frames.
    Task<void> OnContinueButtonClicked() {
        Journal().push_back("continue pressed");
        co_await Delay(100);
        Journal().push_back("continued");
    }

protected:
    void Awake() override {
        // Three is the number of slots in the title page fixture. With no fields bound, as in the
        // inline template, the null button ends the test early and the flag stays false.
        fieldsBoundBeforeAwake = newGameButton && title && items.size() == 3;
        Journal().push_back("TitleScreen Awake");
    }
    void OnEnable() override { Journal().push_back("TitleScreen OnEnable"); }
};

// Call this before loading a template that uses these classes, since an unknown class name makes
// the load fail. The strings are what a template writes under "class".
inline void RegisterTestBehaviours(BehaviourRegistry& registry) {
    registry.Register<TitleScreen>("TitleScreen");
    registry.Register<ItemSlot>("ItemSlot");
    registry.Register<RoundButton>("RoundButton");
}

}  // namespace larkspur::testing
