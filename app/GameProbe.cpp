/*
 * Reads the running game into JSON and finds window pixels for a script to touch. It walks the
 * live view tree and asks the container for the navigator, the saved game and the game model.
 * State gathers page, save, scene layers, board and logs; Views and Texts list what is on screen;
 * ClickTarget and ScenePixel turn a name or a scene point into a pixel. Searches by class keep the
 * last match in drawing order, so what lies on top wins. State also empties the sounds and moves
 * the analytics offset on, so each call reports only what is new.
 */
#include "app/GameProbe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "app/AudioLog.h"
#include "assets/ResourceProvider.h"
#include "core/DependencyContainer.h"
#include "model/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "puzzles/Puzzle04View.h"
#include "puzzles/Puzzle13View.h"
#include "puzzles/SequencePuzzleView.h"
#include "puzzles/SwitchPuzzleView.h"
#include "save/DataModel.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/game/GamePage.h"
#include "shell/game/SceneLayers.h"
#include "shell/layers/AnimationLayer.h"
#include "assets/AnimationClip.h"
#include "shell/navigation/MainView.h"
#include "shell/view/HitTest.h"
#include "shell/view/InputElements.h"
#include "shell/view/Label.h"
#include "shell/view/OpacityGroup.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

using nlohmann::json;

namespace {

// Every live behaviour under `v`, in drawing order (what is drawn later lies on top).
void ForEachBehaviour(View& v, const std::function<void(Behaviour&)>& fn) {
    // A destroyed or inactive view hides its whole subtree, so nothing below it is visited.
    if (v.IsDestroyed() || !v.ActiveSelf()) return;
    // A view's own behaviours come before those of its children, which is what lets callers take
    // the last match as the topmost one.
    for (size_t i = 0; i < v.BehaviourCount(); ++i)
        if (!v.BehaviourAt(i).IsDestroyed()) fn(v.BehaviourAt(i));
    for (size_t i = 0; i < v.ChildCount(); ++i) ForEachBehaviour(v.Child(i), fn);
}

// The topmost active behaviour that is a T or derives from it, null when there is none. Each match
// replaces the one before, so the walk has to run to its end.
template <typename T>
T* Topmost(ViewTree& tree) {
    T* found = nullptr;
    ForEachBehaviour(tree.Root(), [&](Behaviour& b) {
        if (auto* t = dynamic_cast<T*>(&b)) found = t;
    });
    return found;
}

template <typename E>
json Names(const auto& values) {
    json list = json::array();
    for (E v : values) list.push_back(std::string(EnumName(v)));
    return list;
}

json RectJson(const PixelRect& r) { return json::array({r.x, r.y, r.width, r.height}); }

json Ints(const std::vector<int32_t>& v) { return json(v); }

// Goes from a texture path back to the scene picture's enumerator. The table is built once, on the
// first call, from every StateImage; emplace keeps the first entry, so if two enumerators share a
// path the lower one is reported.
std::optional<StateImage> ImageOfPath(const std::string& path) {
    static const std::map<std::string, StateImage> byPath = [] {
        std::map<std::string, StateImage> m;
        for (int32_t i = 0; i < EnumCount<StateImage>(); ++i)
            m.emplace(ResourceProvider::StateImagePath(static_cast<StateImage>(i)), static_cast<StateImage>(i));
        return m;
    }();
    auto it = byPath.find(path);
    if (it == byPath.end()) return std::nullopt;
    return it->second;
}

// Whether a touch at the element's centre lands on it (or on something that belongs to it).
bool Reaches(ViewTree& tree, PixelPoint at, const std::string& path) {
    View* catcher = tree.HitTest(at);
    if (!catcher) return false;
    const std::string caught = catcher->Path();
    // The slash keeps siblings apart: for "Page/Button" a hit on "Page/Button/Icon" counts, one on
    // "Page/Button2" does not.
    if (caught == path || caught.rfind(path + "/", 0) == 0) return true;
    // The view hit may lie outside the element's subtree and still hand its touch to the element's
    // button, so the button that ButtonTarget finds is compared as well.
    View* button = ButtonTarget(*catcher);
    return button && button->Path() == path;
}

}  // namespace

// Starts at the present end of the analytics log, so events written before the probe existed are
// not reported. A file that cannot be measured yields the largest possible size along with the
// error, hence the reset to 0; a log created later is then read from its first byte.
GameProbe::GameProbe(Sources sources) : s_(std::move(sources)) {
    std::error_code ec;
    analyticsOffset_ = std::filesystem::file_size(s_.analyticsLog, ec);
    if (ec) analyticsOffset_ = 0;
}

// Asks the container first and searches the tree only when the navigator is absent or is not a
// MainView. Null when neither way finds one, which callers have to check.
MainView* GameProbe::Main() const {
    auto* nav = DependencyContainer::Instance().Resolve<INavigator>();
    if (auto* main = dynamic_cast<MainView*>(nav)) return main;
    return Topmost<MainView>(s_.tree);
}

GamePage* GameProbe::Game() const { return Topmost<GamePage>(s_.tree); }

// Either the main view or the game page can block input. Without a main view the answer is false,
// while a missing game page blocks nothing.
bool GameProbe::Interactable() const {
    MainView* main = Main();
    if (main && !main->IsInteractable()) return false;
    if (GamePage* page = Game(); page && !page->IsInteractable()) return false;
    return main != nullptr;
}

// The first reason found is returned, so the order decides which text is reported. Waiting on the
// player comes before everything: it gives an empty reason even if tweens or navigations are
// running at that moment.
std::string GameProbe::BusyReason() const {
    if (s_.waitsOnPlayer && s_.waitsOnPlayer()) return "";
    if (s_.busyReason)
        if (std::string reason = s_.busyReason(); !reason.empty()) return reason;
    if (MainView* main = Main(); main && main->RunningNavigations() > 0) return "a page change";
    if (GamePage* page = Game(); page && page->RunningRedraws() > 0) return "a redraw of the scene";
    if (s_.scheduler.HasForegroundWork()) return "a sequence waiting on time";
    // Tweens move what someone waits to see end; a looping clip (a scene's ambient animation)
    // is the one tween nobody waits for.
    size_t tweens = s_.tree.Tweens().Count();
    // A clip that plays once is named as a cut-scene until it finishes. A looping one is taken off
    // the tween count instead: alone, 1 tween becomes 0 and the game is idle; with a fade beside
    // it, 2 become 1 and it is still busy. The test for tweens > 0 keeps the unsigned count from
    // wrapping.
    if (auto* layer = Topmost<AnimationLayer>(s_.tree); layer && layer->Player()) {
        const ClipPlayer& player = *layer->Player();
        if (!player.IsFinished() && !player.Clip().loop) return "the cut-scene " + std::string(EnumName(layer->CurrentAnimationType()));
        if (!player.IsFinished() && tweens > 0) --tweens;
    }
    if (tweens > 0) return "an animation";
    return "";
}

// Reads the event names added to the log since the previous call and moves the offset past the
// complete lines only.
std::vector<std::string> GameProbe::TakeEvents() {
    std::vector<std::string> events;
    std::error_code ec;
    const auto size = std::filesystem::file_size(s_.analyticsLog, ec);
    if (ec || size <= analyticsOffset_) {
        // Only the offset is reset here; the new log's events are returned by the next call.
        if (!ec && size < analyticsOffset_) analyticsOffset_ = 0;  // the log was started anew
        return events;
    }
    // Binary mode keeps the bytes as they are in the file, so line lengths add up to a valid file
    // offset.
    std::ifstream in(s_.analyticsLog, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(analyticsOffset_));
    std::string line;
    std::uintmax_t consumed = analyticsOffset_;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written: next time
        // The extra 1 is the newline that getline removed: a line of 40 characters moves the
        // offset by 41.
        consumed += line.size() + 1;
        // With exceptions off, a malformed line parses to a discarded value, which is not an
        // object. It is skipped but still counted as consumed, so it is not read again.
        auto event = json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("event") && event["event"].is_string())
            events.push_back(event["event"].get<std::string>());
    }
    analyticsOffset_ = consumed;
    return events;
}

// Describes the last message dialog in the list of open ones, passing over other kinds of dialog;
// null when there is none. A dialog without a request still gives an object, with null texts and
// no options.
json GameProbe::Message() const {
    MainView* main = Main();
    if (!main) return nullptr;
    const auto dialogs = main->OpenDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        auto* dialog = dynamic_cast<MessageDialog*>(*it);
        if (!dialog) continue;
        json message{{"text", nullptr}, {"sub", nullptr}, {"options", json::array()}, {"optionKeys", json::array()}};
        if (const auto& request = dialog->Request()) {
            message["text"] = request->Message();
            message["sub"] = request->SubMessage();
            auto* resources = DependencyContainer::Instance().Resolve<IResourceProvider>();
            for (LocalizeResource key : request->OptionLabels()) {
                // The visible label depends on the language, so the key's name goes into a
                // parallel list: entry i of both lists is the same option. Without a resource
                // provider the key's name stands in for the label.
                message["options"].push_back(resources ? resources->LocalizedText(key) : std::string(EnumName(key)));
                message["optionKeys"].push_back(std::string(EnumName(key)));
            }
        }
        return message;
    }
    return nullptr;
}

// The pictures in the slots of the back material, then those of the front one, in slot order, so a
// reader can tell them apart by position alone. Null unless the game page and both materials are
// there.
json GameProbe::Layers() const {
    GamePage* page = Game();
    if (!page || !page->backMaterial || !page->frontMaterial) return nullptr;
    json layers = json::array();
    try {
        for (View* material : {page->backMaterial, page->frontMaterial}) {
            for (size_t slot = 0; slot < SceneLayers::SlotNames.size(); ++slot) {
                Image& image = SceneLayers::Slot(*material, slot);
                // Before a texture is set on the image, the path it carries itself is used, so the
                // slot is still reported by picture.
                const std::string path = image.Texture() ? image.Texture()->Path() : image.TexturePath();
                const auto known = ImageOfPath(path);
                // A path that belongs to no StateImage is given as it stands, and an empty one as
                // "Empty".
                layers.push_back(known ? json(std::string(EnumName(*known))) : json(path.empty() ? "Empty" : path));
            }
        }
    } catch (const std::exception&) {
        // A failure at one slot drops the whole list, since a shorter one would shift the
        // positions.
        return nullptr;
    }
    return layers;
}

// The puzzle on screen with what its parts show, null when there is none. A board whose type
// matches none of the casts below is reported with its class alone.
json GameProbe::Board() const {
    Behaviour* board = nullptr;
    ForEachBehaviour(s_.tree.Root(), [&](Behaviour& b) {
        const std::string name = b.ClassName();
        // Matches names such as "Puzzle04View": 6 + 2 + 4 = 12 characters, with "View" starting at
        // index 8. The two characters between are not checked, and the last match in drawing order
        // wins.
        if (name.size() == 12 && name.rfind("Puzzle", 0) == 0 && name.compare(8, 4, "View") == 0) board = &b;
    });
    if (!board) return nullptr;
    json out{{"class", board->ClassName()}};

    // Shared by the board types that keep their buttons in a list; empty entries in it are
    // skipped.
    auto describe = [&](const auto& buttons) {
        json list = json::array();
        for (const auto* button : buttons) {
            if (!button) continue;
            json entry{{"path", button->GetView().Path()}, {"index", button->Index()}};
            // Decided at compile time for each button type: one without a Text method compiles too
            // and gets no "text" entry.
            if constexpr (requires { button->Text(); }) entry["text"] = button->Text();
            list.push_back(entry);
        }
        out["buttons"] = list;
    };
    if (auto* text = dynamic_cast<TextPuzzleView*>(board))
        describe(text->buttons);
    else if (auto* images = dynamic_cast<IndexPuzzleView<SwitchButtonImage>*>(board))
        describe(images->buttons);
    else if (auto* colors = dynamic_cast<IndexPuzzleView<SwitchButtonColor>*>(board))
        describe(colors->buttons);
    else if (auto* angles = dynamic_cast<IndexPuzzleView<SwitchButtonAngle>*>(board))
        describe(angles->buttons);
    else if (auto* sizes = dynamic_cast<IndexPuzzleView<SwitchButtonSize>*>(board))
        describe(sizes->buttons);
    else if (auto* dial = dynamic_cast<Puzzle04View*>(board)) {
        json hands = json::array();
        for (const View* hand : dial->hands)
            if (hand) hands.push_back({{"path", hand->Path()}, {"reading", Puzzle04View::Reading(*hand)}});
        out["hands"] = hands;
    } else if (auto* weights = dynamic_cast<Puzzle13View*>(board)) {
        out["slots"] = Names<Item>(weights->Input());
    } else if (auto* sequence = dynamic_cast<SequencePuzzleView*>(board)) {
        out["input"] = Ints(sequence->Input());
    }
    return out;
}

// Not a repeatable read: the sounds and events go out with this call, so a second call straight
// after it lacks them. The rest is read afresh each time.
json GameProbe::State() {
    auto& c = DependencyContainer::Instance();
    json state{{"ok", true}};

    MainView* main = Main();
    auto* nav = c.Resolve<INavigator>();
    NavigatableBase* current = nav ? nav->Current() : nullptr;
    state["page"] = current ? json(current->ClassName()) : json(nullptr);
    json dialogs = json::array();
    if (main)
        for (DialogBase* d : main->OpenDialogs()) dialogs.push_back(d->ClassName());
    state["dialogs"] = dialogs;
    state["message"] = Message();
    state["loading"] = nav ? nav->IsLoading() : false;
    state["interactable"] = Interactable();
    state["busy"] = Busy();

    auto* data = c.Resolve<DataModel>();
    auto* model = c.Resolve<GameModel>();
    if (data) {
        state["scene"] = std::string(EnumName(data->CurrentState()));
        state["direction"] = std::string(EnumName(data->CurrentDirection()));
        // The enum needs its namespace here, because inside the class plain State names this
        // method.
        state["history"] = Names<larkspur::State>(data->StateHistories());
        state["historyDirections"] = Names<Direction>(data->DirectionHistories());
        state["items"] = Names<Item>(data->Items());
        json flags = json::object();
        for (const auto& f : kFlags) flags[std::string(f.name)] = data->Get(f.flag);
        state["flags"] = flags;
        json inputs = json::object();
        // Puzzles with no stored input have length 0 and are left out. The padding gives two-digit
        // keys, InputPuzzle04 and InputPuzzle12.
        for (int n = 1; n <= 15; ++n)
            if (DataModel::InputPuzzleLength(n) > 0)
                inputs[std::string(n < 10 ? "InputPuzzle0" : "InputPuzzle") + std::to_string(n)] =
                    Ints(data->InputPuzzle(n));
        state["inputs"] = inputs;
        state["language"] = std::string(EnumName(data->Language()));
        state["muteBGM"] = data->MuteBGM();
        state["muteSound"] = data->MuteSound();
        json memos = json::array();
        for (const auto& memo : data->Memos()) memos.push_back(Names<StateImage>(memo));
        state["memos"] = memos;
        state["memoIndex"] = data->MemoIndex();
        state["unlockHints"] = Names<HintImage>(data->UnlockHints());
        state["confirmHints"] = Names<LocalizeResource>(data->ConfirmHints());
    } else {
        // Without a saved game only these three keys are present, as null; flags, items, history
        // and the other saved values are absent, not empty.
        for (const char* key : {"scene", "direction", "language"}) state[key] = nullptr;
    }
    state["selected"] = model ? json(std::string(EnumName(model->SelectedItem()))) : json(nullptr);
    state["animation"] = model ? json(std::string(EnumName(model->CurrentAnimation()))) : json(nullptr);
    state["layers"] = Layers();
    state["board"] = Board();
    state["time_ms"] = s_.scheduler.NowGameMs();
    state["sounds"] = s_.audio ? json(s_.audio->TakeEffects()) : json::array();
    const auto music = s_.audio ? s_.audio->Music() : std::nullopt;
    state["music"] = music ? json(*music) : json(nullptr);
    state["events"] = TakeEvents();
    return state;
}

json GameProbe::Views() {
    json views = json::array();
    for (const auto& e : QueryInputElements(s_.tree)) {
        json v{{"path", e.path},
               {"kind", e.kind == InputElement::Kind::Button ? "button"
                        : e.kind == InputElement::Kind::Drag ? "drag"
                                                             : "blocker"},
               {"handler", e.handler.empty() ? json(nullptr) : json(e.handler)},
               {"arg", e.argument ? json(*e.argument) : json(nullptr)},
               {"rect", RectJson(e.rect)},
               {"interactable", e.interactable},
               {"text", e.label.empty() ? json(nullptr) : json(e.label)}};
        // A missing "rotation" means the element is not turned; pivot and size come only together
        // with it.
        if (e.rotation != 0) {
            v["rotation"] = e.rotation;
            v["pivot"] = json::array({e.pivot.x, e.pivot.y});
            v["size"] = json::array({e.size.x, e.size.y});
        }
        views.push_back(v);
    }
    return json{{"ok", true}, {"views", views}};
}

namespace {

// Adds an entry for each label drawn under `v`, parents before children. A fully transparent
// opacity group ends the walk for its whole subtree, while a transparent or empty label is left
// out alone and its children are still visited.
void CollectTexts(View& v, const ViewTree& tree, json& out) {
    if (v.IsDestroyed() || !v.ActiveSelf()) return;
    if (v.GetOpacityGroup() && v.GetOpacityGroup()->Alpha() <= 0) return;
    const ITextMeasurer* measurer = tree.TextMeasurer();
    if (Label* label = v.GetLabel(); label && measurer && !label->Text().empty() && label->GetColor().a > 0) {
        const std::string& font = label->Font().empty() ? tree.DefaultFont() : label->Font();
        const Rect r = v.LocalRect();
        const float lineHeight = measurer->LineHeight(font, label->Size()) * label->LineSpacing();
        // Projects a strip one line high to learn how many pixels a layout unit takes: a line of
        // 40 units drawn 20 pixels high gives a scale of 0.5. A scale of 0 leaves the label out,
        // which also avoids dividing by it below.
        const DrawQuad probe = tree.GetProjection().QuadFor(v, Rect{r.min, {r.size.x, lineHeight}});
        const float scale = lineHeight > 0 ? probe.rect.height / lineHeight : 0;
        if (scale > 0) {
            const auto& lines = label->Lines(*measurer, font, r.size.x, scale);
            size_t count = lines.size();
            // A truncating label shows only the whole lines that fit its height: 100 units with
            // lines of 40 gives 2. The small addition keeps an exact fit that rounding left at
            // 2.99999 from dropping to 2.
            if (label->Overflow() == VerticalOverflow::Truncate)
                count = std::min(count, static_cast<size_t>(std::floor(r.size.y / lineHeight + 1e-4f)));
            // Lines cut off by truncation do not count towards the width.
            float widest = 0;
            for (size_t i = 0; i < count; ++i) widest = std::max(widest, label->LineWidth(*measurer, font, lines[i], scale));
            // The last line needs the face's own height, not the spacing below it.
            const float block =
                count == 0 ? 0 : lineHeight * static_cast<float>(count - 1) + measurer->LineHeight(font, label->Size());
            // Allows half a window pixel, converted to layout units: at scale 0.5 that is 1 unit.
            // For 3 lines spaced 48 with a face height of 40, the block is 48 * 2 + 40 = 136
            // units, which fits a box of 135 at that scale.
            const bool fits = widest <= r.size.x + 0.5f / scale && block <= r.size.y + 0.5f / scale;
            out.push_back({{"path", v.Path()},
                           {"text", label->Text()},
                           {"font", font},
                           {"pixel_size", ITextMeasurer::DrawnPixelSize(label->Size(), scale)},
                           {"box", json::array({r.size.x * scale, r.size.y * scale})},
                           {"used", json::array({widest * scale, block * scale})},
                           {"lines", count},
                           {"fits", fits}});
        }
    }
    for (size_t i = 0; i < v.ChildCount(); ++i) CollectTexts(v.Child(i), tree, out);
}

}  // namespace

json GameProbe::Texts() {
    json texts = json::array();
    CollectTexts(s_.tree.Root(), s_.tree, texts);
    return json{{"ok", true}, {"texts", texts}};
}

// Takes the first usable match in the query's order. A non-empty `name` is matched alone and
// handler and argument are ignored; without an argument, a handler matches whatever argument it is
// bound with. `error` is written only on failure.
std::optional<PixelPoint> GameProbe::ClickTarget(const std::string& handler, std::optional<int32_t> argument,
                                                 const std::string& name, std::string& error) {
    const std::string wanted = name.empty() ? handler + (argument ? " " + std::to_string(*argument) : "") : "@" + name;
    bool sawDisabled = false;
    for (const auto& e : QueryInputElements(s_.tree)) {
        // A name matches the whole path or its end after a slash: "Button" finds "Page/Button" but
        // not "Page/BigButton".
        const bool matches = name.empty()
                                 ? e.handler == handler && (!argument || e.argument == argument)
                                 : e.path == name || (e.path.size() > name.size() &&
                                                      e.path.compare(e.path.size() - name.size(), name.size(), name) == 0 &&
                                                      e.path[e.path.size() - name.size() - 1] == '/');
        if (!matches) continue;
        // Disabled matches are passed over, since a later one may be enabled; remembering them
        // lets the error tell a disabled element from a missing one.
        if (!e.interactable) {
            sawDisabled = true;
            continue;
        }
        const PixelPoint centre{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        // The first enabled match settles the answer: if something covers its centre the call
        // fails and names the cover, without trying further matches.
        if (!Reaches(s_.tree, centre, e.path)) {
            View* cover = s_.tree.HitTest(centre);
            error = "click " + wanted + ": " + e.path + " is covered by " + (cover ? cover->Path() : "nothing");
            return std::nullopt;
        }
        return centre;
    }
    error = "click " + wanted + ": no " + (sawDisabled ? "interactable " : "") + "element on screen is bound to it";
    return std::nullopt;
}

// Inverts the page's mapping from pixels to scene points and then checks the result against the
// page itself, so a returned pixel is one that the page reads as the asked point, rounded to whole
// units.
std::optional<PixelPoint> GameProbe::ScenePixel(float x, float y, std::string& error) {
    GamePage* page = Game();
    if (!page) {
        error = "tap-scene: the game page is not shown";
        return std::nullopt;
    }
    const View& v = page->GetView();
    const larkspur::Rect r = v.LocalRect();
    // The page's own mapping, inverted: the picture's left edge is GapX left of the page centre,
    // its top PictureTop below the viewport top, one scene unit 1 / TapRate layout units.
    const Vec2 local{r.Center().x + x / GamePage::TapRate - GamePage::GapX,
                     r.Center().y + r.size.y / 2 - GamePage::PictureTop - y / GamePage::TapRate};
    const PixelPoint guess = s_.tree.WorldToPixel(v.LocalToWorld(local));
    const GamePage::ScenePoint want{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    // The page rounds in its own way; settle on a pixel it reads as the asked point.
    for (float d : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 1.0f, -1.0f})
        for (float e : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 1.0f, -1.0f}) {
            const PixelPoint p{guess.x + d, guess.y + e};
            if (page->ScenePointAt(p) == want) return p;
        }
    const auto got = page->ScenePointAt(guess);
    error = "tap-scene: no window pixel maps to (" + std::to_string(want.x) + ", " + std::to_string(want.y) +
            "); the nearest gives (" + std::to_string(got.x) + ", " + std::to_string(got.y) + ")";
    return std::nullopt;
}

// With no back function supplied this reports that no action was taken, with a reason, so callers
// need not test for one.
BackKeyResult GameProbe::Back() {
    if (!s_.back) return {BackKeyResult::Action::None, "the back key reaches nothing here"};
    return s_.back();
}

}  // namespace larkspur
