// The whole room played on the screen of the whole game: the route of tests/route/room.route,
// from the title page's new game to the ending page, every move a tap at a window pixel or a drag,
// found the way a player finds it. The buttons come from the view tree's element query by their
// handler or path; scene taps go to the pixel that the game page itself reads as a point inside the
// wanted target's area; every board is solved through its own buttons, slots or dial hands; every
// message is closed through its dialog. Game time runs on the virtual clock. After each step the
// test looks at what the route says must hold, and where the route restarts the game it closes the
// game and starts it again on the same saved game to see it go on where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DirectionExtentions.h"
#include "core/GameModel.h"
#include "core/StateBase.h"
#include "save/DataModel.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/game/GamePage.h"
#include "shell/navigation/MainView.h"
#include "shell/view/HitTest.h"
#include "shell/view/InputElements.h"
#include "shell/view/View.h"
#include "tests/shell/support/ShellWorld.h"
#include "tests/support/Route.h"
#include "tests/support/TapPoint.h"

namespace larkspur::testing {
namespace {

using D = Direction;
using S = State;
using F = Flag;
using Where = std::source_location;

constexpr std::string_view kGamePage = "Prefabs/Pages/GamePage";
constexpr std::string_view kEndingPage = "Prefabs/Pages/EndingPage";

template <typename E>
std::vector<std::string> Names(const std::vector<E>& values) {
    std::vector<std::string> out;
    for (auto v : values) out.emplace_back(EnumName(v));
    return out;
}

std::string Describe(S state, int32_t index) {
    return std::string(EnumName(state)) + (index ? "#" + std::to_string(index) : "");
}

bool EndsWithPath(const std::string& path, std::string_view suffix) {
    return path == suffix || (path.size() > suffix.size() &&
                              path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                              path[path.size() - suffix.size() - 1] == '/');
}

using Target = RouteTarget;

class ScreenPlaythroughTest : public ::testing::Test {
protected:
    // ------------------------------------------------------------------ the screen

    std::vector<InputElement> Elements() { return QueryInputElements(w.Host().Tree()); }

    std::string Screen() {
        std::string out;
        for (const auto& e : Elements())
            if (e.kind != InputElement::Kind::Blocker)
                out += "\n  " + e.path + " " + e.handler + (e.argument ? " " + std::to_string(*e.argument) : "") +
                       (e.interactable ? "" : " (disabled)");
        return out;
    }

    // Whether a press at `at` lands on the element at `path` (or on something inside it).
    bool Reaches(PixelPoint at, const std::string& path) {
        View* caught = w.Host().Tree().HitTest(at);
        if (!caught) return false;
        const std::string p = caught->Path();
        if (p == path || p.rfind(path + "/", 0) == 0) return true;
        View* button = ButtonTarget(*caught);
        return button && button->Path() == path;
    }

    View* FindView(const std::string& path) {
        View& root = w.Host().Tree().Root();
        if (View* v = root.Find(path)) return v;
        const auto slash = path.find('/');
        return slash == std::string::npos ? nullptr : root.Find(std::string_view(path).substr(slash + 1));
    }

    [[noreturn]] void Stops(const std::string& why) {
        ADD_FAILURE() << why;
        throw std::runtime_error("the playthrough stops: " + why);
    }

    // The topmost interactable element that `matches`, waiting a little for it (a dialog fading in).
    InputElement FindElement(const std::function<bool(const InputElement&)>& matches, const std::string& what) {
        std::optional<InputElement> found;
        const int64_t end = w.NowMs() + 3000;
        while (true) {
            for (const auto& e : Elements())
                if (e.interactable && matches(e)) {
                    found = e;
                    break;
                }
            if (found || w.NowMs() >= end) break;
            w.Frame();
        }
        if (!found) Stops("no interactable " + what + " on screen; the screen has:" + Screen());
        return *found;
    }

    void TapAt(PixelPoint p) {
        w.Press(p);
        w.Release(p);
        w.Frame();
    }

    void TapElementAt(const InputElement& e) {
        const PixelPoint centre{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        if (!Reaches(centre, e.path)) {
            View* cover = w.Host().Tree().HitTest(centre);
            Stops(e.path + " is covered by " + (cover ? cover->Path() : std::string("nothing")));
        }
        TapAt(centre);
    }

    void TapElement(std::string_view handler, std::optional<int32_t> argument = std::nullopt,
                    Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const auto e = FindElement(
            [&](const InputElement& e) { return e.handler == handler && (!argument || e.argument == argument); },
            std::string(handler) + (argument ? " " + std::to_string(*argument) : ""));
        TapElementAt(e);
        Idle();
        CloseMessages(where);
    }

    void TapPath(std::string_view suffix, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const auto e = FindElement([&](const InputElement& e) { return EndsWithPath(e.path, suffix); },
                                   "element at …/" + std::string(suffix));
        TapElementAt(e);
        Idle();
        CloseMessages(where);
    }

    GamePage* Page() { return w.Host().Navigator() ? w.CurrentPageAs<GamePage>() : nullptr; }

    // Frames until no page change runs, the game page is not redrawing and takes input again, or
    // a dialog waits for the player.
    void Idle(int64_t maxMs = 30'000) {
        w.Frames(2);
        w.RunUntil(
            [this] {
                MainView* main = w.Host().Navigator();
                if (!main) return false;
                if (main->RunningNavigations() != 0 || main->transition->IsCovering()) return false;
                if (!main->OpenDialogs().empty()) return true;
                if (GamePage* page = Page()) return page->RunningRedraws() == 0 && page->IsInteractable();
                return main->IsInteractable();
            },
            maxMs, "the game to wait for the player");
    }

    // Closes every open dialog through its close button (or backdrop); returns how many messages it
    // closed.
    int CloseMessages(Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        int closed = 0;
        for (int round = 0; !w.Main().OpenDialogs().empty(); ++round) {
            if (round == 10) Stops("dialogs keep opening");
            DialogBase* top = w.Main().OpenDialogs().back();
            const std::string dialog = top->GetView().Path();
            const std::string kind = top->ClassName();
            if (auto* message = dynamic_cast<MessageDialog*>(top); message && message->Request())
                lines_.push_back(message->Request()->Message());
            const auto e = FindElement(
                [&](const InputElement& e) {
                    return e.handler == "OnCloseButtonClicked" && e.path.rfind(dialog, 0) == 0;
                },
                "close button of " + dialog);
            TapElementAt(e);
            Idle();
            if (kind == "MessageDialog") ++closed;
            dialogs_.push_back(kind);
        }
        return closed;
    }

    // The window pixel that the game page reads as scene point (x, y).
    PixelPoint ScenePixel(int32_t x, int32_t y) {
        GamePage* page = Page();
        if (!page) Stops("the game page is not shown");
        const View& v = page->GetView();
        const Rect r = v.LocalRect();
        const Vec2 local{r.Center().x + static_cast<float>(x) / GamePage::TapRate - GamePage::GapX,
                         r.Center().y + r.size.y / 2 - GamePage::PictureTop - static_cast<float>(y) / GamePage::TapRate};
        const PixelPoint guess = w.Host().Tree().WorldToPixel(v.LocalToWorld(local));
        const GamePage::ScenePoint want{x, y};
        for (float d : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 1.0f, -1.0f})
            for (float e : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 1.0f, -1.0f}) {
                const PixelPoint p{guess.x + d, guess.y + e};
                if (page->ScenePointAt(p) == want) return p;
            }
        Stops("no window pixel maps to scene point (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }

    // Taps the target at a point of its area that no target offered before it covers; a target
    // that is another scene must be where the tap leads.
    void TapScene(Target to, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        StateBase& node = Model().CurrentState();
        const auto offered = node.GetTransitableStates();
        const auto wanted = std::find_if(offered.begin(), offered.end(), [&](const DirectionalState& t) {
            return t.State == to.state && t.Index == to.index;
        });
        if (wanted == offered.end()) Stops(Describe(to.state, to.index) + " is not offered in " + Here());
        const auto& areas = node.AllTapAreas();
        const auto area = areas.find(*wanted);
        if (area == areas.end()) Stops(Describe(to.state, to.index) + " has no tap area in " + Here());
        std::vector<TapArea> winners;
        for (auto it = offered.begin(); it != wanted; ++it)
            if (auto a = areas.find(*it); a != areas.end()) winners.push_back(a->second);
        const auto point = testing::FreePoint(area->second, winners);
        if (!point) Stops(Describe(to.state, to.index) + " is covered by earlier targets in " + Here());

        const PixelPoint pixel = ScenePixel(point->first, point->second);
        EXPECT_EQ(Page()->ScenePointAt(pixel), (GamePage::ScenePoint{point->first, point->second}));
        View* caught = w.Host().Tree().HitTest(pixel);
        if (!caught || !EndsWithPath(caught->Path(), "GamePage/Picture/Tap"))
            Stops("scene point of " + Describe(to.state, to.index) + " in " + Here() + " lands on " +
                  (caught ? caught->Path() : std::string("nothing")));
        const S from = node.State();
        TapAt(pixel);
        Idle();
        CloseMessages(where);
        if (to.state != from) {
            EXPECT_EQ(EnumName(Data().CurrentState()), EnumName(to.state))
                << "the tap on " << Describe(to.state, to.index) << " in " << EnumName(from);
        }
    }

    void Back(Where where = Where::current()) { TapElement("OnBackButtonClicked", std::nullopt, where); }

    void Face(D facing, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        for (int presses = 0; Model().CurrentState().Direction() != facing; ++presses) {
            if (presses == 3) Stops("cannot turn " + Here() + " to " + std::string(EnumName(facing)));
            if (DirectionExtentions::Left(Model().CurrentState().Direction()) == facing)
                TapElement("OnLeftButtonClicked", std::nullopt, where);
            else
                TapElement("OnRightButtonClicked", std::nullopt, where);
        }
        EXPECT_EQ(EnumName(Data().CurrentDirection()), EnumName(facing));
    }

    // Taps the item bar's slot that holds `item`, unless it is picked already.
    void Select(Item item, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const int slot = Data().Items().IndexOf(item);
        if (slot < 0) Stops(std::string(EnumName(item)) + " is not in the item bar");
        if (Model().SelectedItem() != item) TapElement("OnItemButtonClicked", slot, where);
        EXPECT_EQ(EnumName(Model().SelectedItem()), EnumName(item));
    }

    // --- the boards ---

    // Taps button i of the board taps[i] times.
    void TapButtons(S puzzle, const std::vector<int32_t>& taps, Where where = Where::current()) {
        ExpectAt(puzzle, D::None, where);
        int i = 0;
        for (int n : taps) {
            for (int k = 0; k < n; ++k) TapPath("Panel/Buttons/Button" + std::to_string(i), where);
            ++i;
        }
        Settled(puzzle, where);
    }
    // Presses the board's plain buttons in this order.
    void PressButtons(S puzzle, const std::vector<int32_t>& order, Where where = Where::current()) {
        ExpectAt(puzzle, D::None, where);
        for (int b : order) TapPath("Panel/Buttons/Button" + std::to_string(b), where);
        Settled(puzzle, where);
    }
    // The board's solved sequence has run to its end.
    void Settled(S puzzle, Where where) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        Idle();
        // Everything after a board depends on it: stop here rather than fail on every later step.
        if (!Data().Get(SolvedFlag(puzzle))) Stops(std::string(EnumName(puzzle)) + " is not solved by its board");
        EXPECT_NE(EnumName(Data().CurrentState()), EnumName(puzzle)) << "still on the board";
    }
    static F SolvedFlag(S puzzle) {
        const std::string name = "Solved" + std::string(EnumName(puzzle));
        for (const auto& f : kFlags)
            if (f.name == name) return f.flag;
        throw std::logic_error("no flag " + name);
    }

    // Drags a dial hand by its grip to point at `hour`.
    void DragHand(std::string_view hand, int hour, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const auto e = FindElement(
            [&](const InputElement& e) {
                return e.kind == InputElement::Kind::Drag && EndsWithPath(e.path, "Dial/Center/" + std::string(hand));
            },
            "dial hand " + std::string(hand));
        View* handView = FindView(e.path);
        View* centreView = handView ? handView->Parent() : nullptr;
        if (!handView || !centreView) Stops("cannot find the views of " + e.path);
        const PixelPoint centre = w.CenterOf(*centreView);
        // The hand's tip: the middle of the short edge of its picture farther from the centre.
        const auto corners = handView->WorldCorners();
        std::vector<PixelPoint> px;
        for (const auto& k : corners) px.push_back(w.Host().Tree().WorldToPixel(k));
        auto mid = [&](int a, int b) { return PixelPoint{(px[a].x + px[b].x) / 2, (px[a].y + px[b].y) / 2}; };
        auto len = [](PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
        std::vector<PixelPoint> edges{mid(0, 1), mid(1, 2), mid(2, 3), mid(3, 0)};
        PixelPoint tip = edges[0];
        for (const auto& m : edges)
            if (len(m, centre) > len(tip, centre)) tip = m;
        const float reach = len(tip, centre) * 0.9f;
        const PixelPoint grip{centre.x + (tip.x - centre.x) * 0.9f, centre.y + (tip.y - centre.y) * 0.9f};
        if (!Reaches(grip, e.path)) {
            View* cover = w.Host().Tree().HitTest(grip);
            Stops("the grip of " + e.path + " is covered by " + (cover ? cover->Path() : std::string("nothing")));
        }
        const float from = std::atan2(grip.x - centre.x, -(grip.y - centre.y));
        const float to = static_cast<float>(hour % 12) * std::numbers::pi_v<float> / 6;
        // The short way round, in a few moves.
        const float delta = std::remainder(to - from, 2 * std::numbers::pi_v<float>);
        auto at = [&](float a) { return PixelPoint{centre.x + reach * std::sin(a), centre.y - reach * std::cos(a)}; };
        w.Host().PostPointer({PointerEvent::Type::Down, grip});
        w.Frame();
        for (int step = 1; step <= 8; ++step) {
            w.Host().PostPointer({PointerEvent::Type::Move, at(from + delta * static_cast<float>(step) / 8)});
            w.Frame();
        }
        w.Host().PostPointer({PointerEvent::Type::Up, at(to)});
        w.Frame();
        // Let go, the hand snaps to the hour and the dial saves its readings (hour, minute, second).
        const size_t reading = hand == "Hour" ? 0 : hand == "Minute" ? 1 : 2;
        const auto readings = Data().InputPuzzle04();
        ASSERT_GT(readings.size(), reading);
        EXPECT_EQ(readings[reading], hour) << "the " << hand << " hand let go at " << hour;
    }

    // ------------------------------------------------------------------ what the player sees

    GameModel& Model() { return w.Host().Model(); }
    DataModel& Data() { return w.Host().Data(); }

    std::string Here() {
        const StateBase& node = Model().CurrentState();
        std::string here(EnumName(node.State()));
        if (node.Direction() != D::None) here += " facing " + std::string(EnumName(node.Direction()));
        return here;
    }

    void ExpectAt(S scene, D facing = D::None, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        EXPECT_EQ(w.Main().CurrentPagePath(), kGamePage);
        EXPECT_EQ(EnumName(Data().CurrentState()), EnumName(scene));
        EXPECT_EQ(EnumName(Model().CurrentState().State()), EnumName(scene));
        EXPECT_EQ(EnumName(Data().CurrentDirection()), EnumName(facing)) << "facing in " << Here();
    }

    void ExpectItems(std::vector<Item> items, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        std::vector<Item> real;
        for (Item i : Data().Items())
            if (i != Item::None) real.push_back(i);
        EXPECT_EQ(Names(real), Names(items)) << "item bar in " << Here();
    }

    // The saved game holds exactly the flags the route has set so far.
    void Gained(const std::vector<F>& flags, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        for (F f : flags) story_[static_cast<size_t>(f)] = true;
        std::vector<std::string> expected, actual;
        for (const auto& f : kFlags) {
            if (story_[static_cast<size_t>(f.flag)]) expected.emplace_back(f.name);
            if (Data().Get(f.flag)) actual.emplace_back(f.name);
        }
        EXPECT_EQ(actual, expected) << "flags set in " << Here();
    }

    // Closes the game and starts it again on the same saved game, then continues from the title.
    void RestartAndContinue() {
        w.Restart();
        w.Boot();
        ASSERT_EQ(w.Main().CurrentPagePath(), "Prefabs/Pages/TitlePage");
        TapElement("OnContinueButtonClicked");
        w.RunUntil([this] { return w.Main().CurrentPagePath() == kGamePage; }, 30'000, "the game page");
        Idle();
    }

    // ------------------------------------------------------------------ the route

    void Play(const RouteStep& step);
    void NewGame();
    void TapNothing(int32_t x, int32_t y);
    void SolveOnBoard(const RouteStep& step);
    void RestartMidGame();
    void Finish(const RouteStep& step);
    void Check(const RouteChecks& c, size_t dialogsBefore, size_t linesBefore, int64_t tookMs, bool startMessage);

    ShellWorld w;
    std::vector<std::string> dialogs_;  // every dialog closed, by class
    std::vector<std::string> lines_;    // the text of every message closed
    std::vector<bool> story_ = std::vector<bool>(static_cast<size_t>(F::Count), false);

private:
};

// One step of the route, then what the route says must hold after it.
void ScreenPlaythroughTest::Play(const RouteStep& step) {
    using K = RouteStep::Kind;
    const ::testing::ScopedTrace trace(RouteFile(), step.line, step.text);
    const size_t dialogsBefore = dialogs_.size();
    const size_t linesBefore = lines_.size();
    const int64_t start = w.NowMs();
    switch (step.kind) {
        case K::NewGame: NewGame(); break;
        case K::Tap: TapScene(step.target); break;
        case K::TapNothing: TapNothing(step.x, step.y); break;
        case K::Back: Back(); break;
        case K::Face: Face(step.facing); break;
        case K::Select: Select(step.item); break;
        case K::Solve: SolveOnBoard(step); break;
        case K::Restart: RestartMidGame(); break;
        case K::Finish: Finish(step); return;
    }
    Check(step.after, dialogsBefore, linesBefore, w.NowMs() - start, step.kind == K::NewGame);
}

void ScreenPlaythroughTest::Check(const RouteChecks& c, size_t dialogsBefore, size_t linesBefore, int64_t tookMs,
                                  bool startMessage) {
    StateBase& node = Model().CurrentState();
    if (c.at) ExpectAt(*c.at, c.facing.value_or(D::None));
    if (c.layers) {
        EXPECT_EQ(Names(node.GetImages()), Names(*c.layers)) << "layers of " << Here();
    }
    if (c.offers) {
        std::vector<std::string> offered, expected;
        for (const auto& t : node.GetTransitableStates()) offered.push_back(Describe(t.State, t.Index));
        for (const auto& t : *c.offers) expected.push_back(Describe(t));
        EXPECT_EQ(offered, expected) << "targets of " << Here();
    }
    if (c.items) ExpectItems(*c.items);
    if (c.gained) Gained(*c.gained);
    if (c.hint) {
        EXPECT_EQ(EnumName(Model().GetMessageHint()), EnumName(c.hint->first)) << "free hint in " << Here();
        EXPECT_EQ(Names(Model().GetUnveilHints().Values()), Names(c.hint->second)) << "hint pictures in " << Here();
    }
    // Every line said and every picture of an item got was a dialog, closed by the player.
    std::vector<std::string> said(lines_.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines_.end());
    if (startMessage && !said.empty()) said.erase(said.begin());  // the game's first words, not the room's
    std::vector<std::string> expected;
    for (LocalizeResource line : c.said) expected.push_back(w.Host().Resources().LocalizedText(line));
    EXPECT_EQ(said, expected) << "lines said in " << Here();
    const auto pictures =
        std::count(dialogs_.begin() + static_cast<std::ptrdiff_t>(dialogsBefore), dialogs_.end(), "ImageDialog");
    EXPECT_EQ(pictures, static_cast<std::ptrdiff_t>(c.got.size())) << "items got in " << Here();
    if (c.selected) {
        EXPECT_EQ(EnumName(Model().SelectedItem()), EnumName(*c.selected));
    }
    if (c.inputs) {
        const int number = std::stoi(std::string(EnumName(c.inputs->first)).substr(6));
        EXPECT_EQ(Data().InputPuzzle(number), c.inputs->second) << "input of " << EnumName(c.inputs->first);
    }
    if (c.tookMs) {
        EXPECT_GE(tookMs, *c.tookMs) << "in game time";
    }
    if (c.animation) {
        EXPECT_EQ(EnumName(node.GetAnimation()), EnumName(*c.animation));
    }
    if (c.noBack) {
        EXPECT_FALSE(Model().IsBackMovable());
    }
}

// From the title page through the opening to the game page, whose start message is closed.
void ScreenPlaythroughTest::NewGame() {
    w.Boot();
    ASSERT_EQ(w.Main().CurrentPagePath(), "Prefabs/Pages/TitlePage");
    TapElement("OnNewGameButtonClicked");
    w.RunUntil([this] { return w.Main().CurrentPagePath() == "Prefabs/Pages/OpeningPage"; }, 30'000,
               "the opening page");
    Idle();
    CloseMessages();
    TapElement("OnNextButtonClicked");
    w.RunUntil([this] { return w.Main().CurrentPagePath() == kGamePage; }, 30'000, "the game page");
    Idle();
    w.RunUntil([this] { return !w.Main().OpenDialogs().empty(); }, 5'000, "the start message");
    EXPECT_EQ(CloseMessages(), 1);
    EXPECT_TRUE(Data().ConfirmStartMessage());
}

// A tap at a scene point where nothing is offered: the scene stays as it was.
void ScreenPlaythroughTest::TapNothing(int32_t x, int32_t y) {
    const S scene = Data().CurrentState();
    const PixelPoint pixel = ScenePixel(x, y);
    View* caught = w.Host().Tree().HitTest(pixel);
    if (!caught || !EndsWithPath(caught->Path(), "GamePage/Picture/Tap"))
        Stops("scene point (" + std::to_string(x) + ", " + std::to_string(y) + ") lands on " +
              (caught ? caught->Path() : std::string("nothing")));
    TapAt(pixel);
    Idle();
    EXPECT_EQ(EnumName(Data().CurrentState()), EnumName(scene));
}

// A board's answer, entered through its own buttons, slots or hands.
void ScreenPlaythroughTest::SolveOnBoard(const RouteStep& step) {
    using B = RouteStep::Board;
    const S puzzle = step.puzzle;
    switch (step.board) {
        case B::Switches: TapButtons(puzzle, step.answer); break;
        case B::Presses: PressButtons(puzzle, step.answer); break;
        case B::Dial: {
            ExpectAt(puzzle);
            if (step.answer.size() != 3) Stops("the dial takes three hours");
            DragHand("Hour", step.answer[0]);
            DragHand("Minute", step.answer[1]);
            DragHand("Second", step.answer[2]);
            EXPECT_EQ(Data().InputPuzzle04(), step.answer);
            // The dial rings and goes back to the rabbit on its own.
            w.RunUntil([&] { return Data().CurrentState() != puzzle; }, 10'000, "the dial's way back");
            Settled(puzzle, Where::current());
            break;
        }
        case B::Weights: {
            ExpectAt(puzzle);
            int slot = 0;
            for (Item weight : step.weights) {
                Select(weight);
                TapPath("Panel/Slots/Slot" + std::to_string(slot++));
            }
            Settled(puzzle, Where::current());
            break;
        }
    }
}

// The game is closed and started again: it goes on where it was, as it was.
void ScreenPlaythroughTest::RestartMidGame() {
    const S scene = Data().CurrentState();
    const D facing = Data().CurrentDirection();
    const auto items = Names(Data().Items().Values());
    const auto states = Names(Data().StateHistories());
    RestartAndContinue();
    EXPECT_TRUE(w.Main().OpenDialogs().empty()) << "the start message comes only once";
    ExpectAt(scene, facing);
    EXPECT_EQ(Names(Data().Items().Values()), items);
    EXPECT_EQ(Names(Data().StateHistories()), states);
    EXPECT_EQ(Model().SelectedItem(), Item::None);
    Gained({});
}

// The last board's answer plays the ending and fades into the ending page.
void ScreenPlaythroughTest::Finish(const RouteStep& step) {
    ExpectAt(step.puzzle);
    int i = 0;
    for (int n : step.answer) {
        for (int k = 0; k < n; ++k) {
            const auto e = FindElement(
                [&](const InputElement& e) { return EndsWithPath(e.path, "Panel/Buttons/Button" + std::to_string(i)); },
                "button " + std::to_string(i) + " of the last board");
            TapElementAt(e);
            w.Frames(2);
        }
        ++i;
    }
    w.RunUntil([this] { return w.Main().CurrentPagePath() == kEndingPage; }, 30'000, "the ending page");
    w.Settle();
    EXPECT_EQ(w.Main().CurrentPagePath(), kEndingPage);
}

TEST_F(ScreenPlaythroughTest, FromTheTitlePageToTheEndingPageOnTheScreenAlone) {
    for (const auto& step : ReadRoute()) Play(step);

    EXPECT_EQ(EnumName(Data().CurrentState()), EnumName(S::Puzzle15));
    for (const auto& f : kFlags) EXPECT_EQ(Data().Get(f.flag), f.flag != F::SolvedPuzzle15) << f.name;

    // Every dialog on the way was a message or the picture of an item got (each step counted its own).
    EXPECT_EQ(std::count(dialogs_.begin(), dialogs_.end(), "MessageDialog") +
                  std::count(dialogs_.begin(), dialogs_.end(), "ImageDialog"),
              static_cast<std::ptrdiff_t>(dialogs_.size()));

    // Started again on the same saved game, the game goes on at the last puzzle.
    SCOPED_TRACE("after the ending");
    RestartAndContinue();
    ExpectAt(S::Puzzle15);
    ExpectItems({});
    EXPECT_TRUE(w.Main().OpenDialogs().empty());
}

}  // namespace
}  // namespace larkspur::testing
