/*
 * Keeps the saved game in memory and mirrors it to a key-value store. The constructor sets up a
 * new game; Load then replaces it with what the store holds and ends in RepairLoaded, which mends
 * values the game could not run with. Setters change the field, write its key and mostly call
 * Commit, which flushes unless a transaction is open. Lists are stored as comma-separated
 * integers, and memos as such lists joined by slashes.
 */
#include "save/DataModel.h"

#include <algorithm>
#include <charconv>

#include "core/Logger.h"

namespace larkspur {

// Set finds a flag's key by using the enum value as an index into this table, so the entries must
// stand in the order of Flag.
const std::array<FlagInfo, static_cast<size_t>(Flag::Count)> kFlags{{
#define LARKSPUR_FLAG_INFO(name, key) {Flag::name, #name, key},
    LARKSPUR_FLAGS(LARKSPUR_FLAG_INFO)
#undef LARKSPUR_FLAG_INFO
}};

namespace {

// Indexed by puzzle number, 1 to 15; slot 0 stays 0, as do puzzles without an entry in the macro
// list. A length of 0 means that the puzzle saves no entries.
constexpr std::array<int, 16> kInputLengths = [] {
    std::array<int, 16> lengths{};
// Pasting a 1 in front keeps two-digit numbers decimal: 08 becomes 108 - 100 = 8, whereas a bare
// 08 would be an invalid octal literal.
#define LARKSPUR_INPUT_LENGTH(nn, length) lengths[1##nn - 100] = length;
    LARKSPUR_PUZZLE_INPUTS(LARKSPUR_INPUT_LENGTH)
#undef LARKSPUR_INPUT_LENGTH
    return lengths;
}();

// True for empty text as well, since all_of holds on an empty range. The second test covers the
// control characters from tab to carriage return.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

bool IsSpot(State s) { return s == State::Spot01 || s == State::Spot02 || s == State::Spot03; }

template <typename E>
std::vector<int32_t> ToInts(const std::vector<E>& values) {
    std::vector<int32_t> out;
    out.reserve(values.size());
    for (E v : values) out.push_back(ToInt(v));
    return out;
}

// Parses one decimal integer the way the saved game was written: an optional sign and digits,
// surrounding white space allowed.
std::optional<int32_t> ParseInt(std::string_view part) {
    while (!part.empty() && IsBlank(part.substr(0, 1))) part.remove_prefix(1);
    while (!part.empty() && IsBlank(part.substr(part.size() - 1))) part.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
    if (!part.empty() && part[0] == '+') part.remove_prefix(1);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end pointer must reach the end of the part, which turns away text such as 12x. A number
    // too large for int32_t fails through ec.
    if (ec != std::errc() || ptr != part.data() + part.size() || part.empty()) return std::nullopt;
    return value;
}

}  // namespace

// --- encodings ---

std::string DataModel::ToText(const std::vector<int32_t>& values) {
    // The values 3, 0, 5 become the text 3,0,5. An empty list becomes empty text, which Load
    // recognises with IsBlank.
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int32_t> DataModel::ToIntArray(std::string_view text) {
    // One entry more than there are commas, so even empty text yields a single 0. Load therefore
    // tests for blank text before decoding a list; otherwise an empty list could come back with
    // one entry.
    const size_t parts = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    std::vector<int32_t> values(parts, 0);
    size_t start = 0;
    // The length is fixed by the commas, whatever fails to parse: 4,x,7 gives 4, 0, 0, because the
    // loop stops at x.
    for (size_t i = 0; i < parts; ++i) {
        const size_t comma = text.find(',', start);
        const auto part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        const auto parsed = ParseInt(part);
        if (!parsed) break;  // this entry and all later ones stay 0
        values[i] = *parsed;
        start = comma + 1;
    }
    return values;
}

// Two memos holding 1, 2 and 3 become 1,2/3. A memo without images leaves an empty part between
// the slashes, which Load skips.
std::string DataModel::MemosToText(const std::vector<Memo>& memos) {
    std::string text;
    for (size_t i = 0; i < memos.size(); ++i) {
        if (i) text += '/';
        text += ToText(ToInts(memos[i]));
    }
    return text;
}

// --- construction ---

DataModel::DataModel(IPreferenceStore& store, larkspur::Language deviceLanguage)
    : store_(store), deviceLanguage_(deviceLanguage) {
    // The zero lists must be in place before Initialize. SetInputPuzzle then finds them unchanged
    // and returns without writing; with empty lists it would overwrite the saved entries with
    // zeros before Load could read them.
    for (int n = 1; n <= 15; ++n) inputs_[static_cast<size_t>(n)].assign(static_cast<size_t>(kInputLengths[n]), 0);
    Initialize();
}

// --- writes ---

void DataModel::Commit() {
    // The values have already been handed to the store by the Write methods; inside a transaction
    // just the flush is held back, so that related changes reach the disk together.
    if (transactionDepth_ == 0) store_.Flush();
}

void DataModel::Flush() { Commit(); }

void DataModel::WriteBool(std::string_view key, bool v) { store_.SetInt(key, v ? 1 : 0); }
void DataModel::WriteInt(std::string_view key, int32_t v) { store_.SetInt(key, v); }
void DataModel::WriteText(std::string_view key, const std::string& v) { store_.SetString(key, v); }

// The encode argument is pasted in as written, so it has to use the parameter's name, v. Setting
// the value a field already has returns before any write or flush.
#define LARKSPUR_SCALAR_SETTER(Name, field, key, encode) \
    void DataModel::Set##Name(decltype(field) v) {       \
        if (field == v) return;                          \
        field = v;                                       \
        WriteInt(key, encode);                           \
        Commit();                                        \
    }
LARKSPUR_SCALAR_SETTER(Language, language_, LanguageKey, ToInt(v))
LARKSPUR_SCALAR_SETTER(MuteBGM, muteBGM_, MuteBGMKey, v ? 1 : 0)
LARKSPUR_SCALAR_SETTER(MuteSound, muteSound_, MuteSoundKey, v ? 1 : 0)
LARKSPUR_SCALAR_SETTER(ConfirmStartMessage, confirmStartMessage_, ConfirmStartMessageKey, v ? 1 : 0)
LARKSPUR_SCALAR_SETTER(ConfirmMovieReward, confirmMovieReward_, ConfirmMovieRewardKey, v ? 1 : 0)
LARKSPUR_SCALAR_SETTER(SeeCameraInstruction, seeCameraInstruction_, CameraInstructKey, v ? 1 : 0)
LARKSPUR_SCALAR_SETTER(CurrentState, currentState_, StateKey, ToInt(v))
LARKSPUR_SCALAR_SETTER(CurrentDirection, currentDirection_, DirectionKey, ToInt(v))
#undef LARKSPUR_SCALAR_SETTER

// Volumes are kept within 0 .. MaxVolume, and written like every other setting: through the open action.
void DataModel::SetVolume(int32_t& field, std::string_view key, int32_t v) {
    // Clamped before the comparison, so asking for -5 while the volume is 0 counts as no change
    // and writes nothing.
    v = std::clamp(v, int32_t{0}, MaxVolume);
    if (field == v) return;
    field = v;
    WriteInt(key, v);
    Commit();
}

void DataModel::SetVolumeBGM(int32_t v) { SetVolume(volumeBGM_, VolumeBGMKey, v); }
void DataModel::SetVolumeSound(int32_t v) { SetVolume(volumeSound_, VolumeSoundKey, v); }

void DataModel::SetIsPersonalizable(std::optional<bool> v) {
    if (isPersonalizable_ == v) return;
    isPersonalizable_ = v;
    // No answer yet is stored as a missing key, which Load turns back into an empty optional; a
    // stored 0 would read as a refusal.
    if (v) WriteBool(IsPersonalizableKey, *v);
    else store_.DeleteKey(IsPersonalizableKey);
    Commit();
}

void DataModel::Set(Flag flag, bool v) {
    auto& slot = flags_[static_cast<size_t>(flag)];
    if (slot == v) return;
    slot = v;
    WriteBool(kFlags[static_cast<size_t>(flag)].key, v);
    Commit();
}

// The next flush carries it (the capture that moves the ring saves the memos right after).
void DataModel::SetMemoIndex(int32_t v) {
    if (memoIndex_ == v) return;
    memoIndex_ = v;
    WriteInt(MemoIndexKey, v);
}

// Committed at once like every other setter: an inventory left for a later flush could be lost
// by a kill while the flag that used an item up was already saved.
void DataModel::SetItems(OrderedSet<Item> v) {
    // Unlike the scalar setters, this one does not compare with the old value, so a call with the
    // same items still writes and flushes.
    items_ = std::move(v);
    WriteText(ItemsKey, ToText(ToInts(items_.Values())));
    Commit();
}

void DataModel::SetCurrentSubImages(std::vector<StateImage> v) {
    currentSubImages_ = std::move(v);
    WriteText(ImagesKey, ToText(ToInts(currentSubImages_)));
    Commit();
}

void DataModel::SetMemos(std::vector<Memo> v) {
    // Replaces the memory copy and leaves the writing to SaveMemos, which reads memos_; the order
    // matters. The two hint setters below work the same way.
    memos_ = std::move(v);
    SaveMemos();
}
void DataModel::SetUnlockHints(OrderedSet<HintImage> v) {
    unlockHints_ = std::move(v);
    SaveUnlockHints();
}
void DataModel::SetConfirmHints(OrderedSet<LocalizeResource> v) {
    confirmHints_ = std::move(v);
    SaveConfirmHints();
}

// --- puzzle entries ---

int DataModel::InputPuzzleLength(int number) { return number >= 1 && number <= 15 ? kInputLengths[number] : 0; }

// Builds the two-digit key: 7 gives inputPuzzle07 and 12 gives inputPuzzle12.
std::string DataModel::InputPuzzleKey(int number) {
    return Format("inputPuzzle{0}{1}", number / 10, number % 10);
}

// A number outside 1 to 15, or a puzzle without entries, yields a shared empty list, so callers
// can loop over the result without checking the number.
const std::vector<int32_t>& DataModel::InputPuzzle(int number) const {
    static const std::vector<int32_t> none;
    return InputPuzzleLength(number) > 0 ? inputs_[static_cast<size_t>(number)] : none;
}

// The length of v is not compared with the puzzle's length here, although LoadInputPuzzle ignores
// a list of another length. Callers must pass a full row; for the switch boards the button count
// check in SwitchPuzzleViewBase::Awake sees to that.
void DataModel::SetInputPuzzle(int number, const std::vector<int32_t>& v) {
    if (InputPuzzleLength(number) == 0) return;
    auto& current = inputs_[static_cast<size_t>(number)];
    if (current == v) return;
    current = v;
    WriteText(InputPuzzleKey(number), ToText(v));
    Commit();
}

void DataModel::LoadInputPuzzle(int number) {
    const int length = InputPuzzleLength(number);
    const auto key = InputPuzzleKey(number);
    if (length == 0 || !store_.HasKey(key)) return;
    const auto text = store_.GetString(key);
    // Collected apart and moved into inputs_ at the very end, so a list is taken over whole or not
    // at all. ToIntArray would not do here: it fills up with zeros after a bad entry, and the
    // result would pass for a real row.
    std::vector<int32_t> values;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const auto parsed = ParseInt(std::string_view(text).substr(start, comma == std::string::npos ? text.npos
                                                                                                     : comma - start));
        if (!parsed) return;  // an entry that does not parse leaves the puzzle as it was
        values.push_back(*parsed);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A board reads exactly its own number of entries; a list of another length would make it
    // read past the end, so it is left as it was.
    if (static_cast<int>(values.size()) != length) {
        Logger::LogErrorFormat("saved entries of puzzle {0} have {1} values instead of {2}; ignored", number,
                               values.size(), length);
        return;
    }
    inputs_[static_cast<size_t>(number)] = std::move(values);
}

// --- items ---

namespace {
// Items without a flag of their own give nullopt, which makes GetItem do nothing and IsGetItem
// answer false. A new item that must be remembered as found needs a case here.
std::optional<Flag> AcquisitionFlag(Item item) {
    switch (item) {
        case Item::Carrot: return Flag::GetCarrot;
        case Item::HourHand: return Flag::GetHourHand;
        case Item::Trump: return Flag::GetTrump;
        case Item::Coin: return Flag::GetCoin;
        case Item::Sword: return Flag::GetSword;
        case Item::Club: return Flag::GetClub;
        case Item::Grail: return Flag::GetGrail;
        case Item::Screw: return Flag::GetScrew;
        default: return std::nullopt;
    }
}
}  // namespace

// Records that the item was found and leaves items_ alone, so an item keeps its flag after it has
// been used up.
void DataModel::GetItem(Item item, bool isGet) {
    if (auto flag = AcquisitionFlag(item)) Set(*flag, isGet);
}

bool DataModel::IsGetItem(Item item) const {
    auto flag = AcquisitionFlag(item);
    return flag && Get(*flag);
}

// --- new game, load, save ---

void DataModel::InitializeFlags() {
    // Set and SetInputPuzzle each call Commit; the open transaction keeps those calls from
    // flushing one by one.
    auto action = BeginTransaction();
    for (const auto& f : kFlags) Set(f.flag, false);
    for (int n = 1; n <= 15; ++n)
        if (InputPuzzleLength(n) > 0) SetInputPuzzle(n, std::vector<int32_t>(static_cast<size_t>(InputPuzzleLength(n)), 0));
}

void DataModel::Initialize() {
    // InitializeFlags opens a transaction of its own inside this one, and Commit stays quiet until
    // the depth is back at 0.
    auto action = BeginTransaction();
    InitializeFlags();
    // Flags and puzzle entries went through their setters above, but the fields from here on
    // change in memory only. Save has to follow for the store to hold the new game. Language,
    // volumes, mutes and hints are left as they are, so they outlive a restart.
    currentState_ = State::Spot01;
    currentDirection_ = Direction::North;
    currentSubImages_.clear();
    confirmStartMessage_ = false;
    items_ = OrderedSet<Item>{Item::None};
    memos_.clear();
    memoIndex_ = 0;
    stateHistories_.clear();
    directionHistories_.clear();
}

// Flags are read straight into memory: writing each one back through its setter would rewrite
// the whole saved game at every start.
void DataModel::LoadFlags() {
    for (const auto& f : kFlags) flags_[static_cast<size_t>(f.flag)] = ReadBool(f.key);
    for (int n = 1; n <= 15; ++n) LoadInputPuzzle(n);
}

namespace {

template <typename E>
std::vector<E> DecodeEnumList(std::string_view text, std::string_view key) {
    std::vector<E> out;
    // Values that are no member of E are dropped, so the result can be shorter than the saved
    // list. Entries that ToIntArray could not parse arrive as 0 and stay if E has a member with
    // that value.
    for (int32_t v : DataModel::ToIntArray(text)) {
        if (IsDefined<E>(v)) out.push_back(static_cast<E>(v));
        else Logger::LogErrorFormat("saved '{0}' holds {1}, which is no value it can hold; dropped", key, v);
    }
    return out;
}

}  // namespace

void DataModel::Load() {
    LoadFlags();

    // The device language is the fallback, with anything but Japanese becoming English; a valid
    // saved choice replaces it just below.
    language_ = deviceLanguage_ == Language::Japanese ? Language::Japanese : Language::English;
    if (store_.HasKey(LanguageKey)) {
        const int32_t v = store_.GetInt(LanguageKey, -1);
        if (IsDefined<larkspur::Language>(v)) language_ = static_cast<larkspur::Language>(v);
    }

    isPersonalizable_.reset();
    if (store_.HasKey(IsPersonalizableKey)) isPersonalizable_ = ReadBool(IsPersonalizableKey);

    if (store_.HasKey(ConfirmStartMessageKey)) confirmStartMessage_ = ReadBool(ConfirmStartMessageKey);
    if (store_.HasKey(ConfirmMovieRewardKey)) confirmMovieReward_ = ReadBool(ConfirmMovieRewardKey);
    if (store_.HasKey(MuteBGMKey)) {
        muteBGM_ = ReadBool(MuteBGMKey);
        muteSound_ = ReadBool(MuteSoundKey);
    }
    // A volume out of range is brought into it, not thrown away.
    if (store_.HasKey(VolumeBGMKey)) volumeBGM_ = std::clamp(store_.GetInt(VolumeBGMKey, MaxVolume), int32_t{0}, MaxVolume);
    if (store_.HasKey(VolumeSoundKey))
        volumeSound_ = std::clamp(store_.GetInt(VolumeSoundKey, MaxVolume), int32_t{0}, MaxVolume);
    if (store_.HasKey(CameraInstructKey)) seeCameraInstruction_ = ReadBool(CameraInstructKey);
    // The cast is unchecked, as is the one for the facing; RepairLoaded tests both once everything
    // has been read.
    if (store_.HasKey(StateKey)) currentState_ = static_cast<State>(store_.GetInt(StateKey, ToInt(State::Spot01)));
    if (store_.HasKey(DirectionKey))
        currentDirection_ = static_cast<larkspur::Direction>(store_.GetInt(DirectionKey, ToInt(Direction::North)));

    const auto images = store_.GetString(ImagesKey);
    currentSubImages_ = IsBlank(images) ? std::vector<StateImage>{} : DecodeEnumList<StateImage>(images, ImagesKey);

    const auto items = store_.GetString(ItemsKey);
    if (IsBlank(items)) {
        items_ = OrderedSet<Item>{Item::None};
    } else {
        auto decoded = DecodeEnumList<Item>(items, ItemsKey);
        items_ = OrderedSet<Item>(decoded.begin(), decoded.end());
    }

    memos_.clear();
    memoIndex_ = 0;
    if (store_.HasKey(MemoKey)) {
        const auto text = store_.GetString(MemoKey);
        size_t start = 0;
        // The start may equal the text's size after a trailing slash; substr allows that and gives
        // an empty part. The text 1,2//3 yields two memos, as empty parts are skipped.
        while (start <= text.size()) {
            const size_t slash = text.find('/', start);
            const auto part = std::string_view(text).substr(start, slash == std::string::npos ? text.npos : slash - start);
            if (!part.empty()) memos_.push_back(DecodeEnumList<StateImage>(part, MemoKey));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // Read just when there is a memo key; otherwise the ring position stays at 0, to match the
        // empty list.
        memoIndex_ = store_.GetInt(MemoIndexKey, 0);
    }

    const auto hints = store_.GetString(HintsKey);
    unlockHints_.Clear();
    if (!IsBlank(hints))
        for (auto h : DecodeEnumList<HintImage>(hints, HintsKey)) unlockHints_.Add(h);

    const auto confirmHints = store_.GetString(ConfirmHintsKey);
    confirmHints_.Clear();
    if (!IsBlank(confirmHints))
        for (auto h : DecodeEnumList<LocalizeResource>(confirmHints, ConfirmHintsKey)) confirmHints_.Add(h);

    const auto states = store_.GetString(StateHistoryKey);
    // Scenes and facings are decoded separately, so a value dropped from one list leaves the two
    // at different lengths. RepairLoaded evens them out.
    stateHistories_ = IsBlank(states) ? std::vector<State>{} : DecodeEnumList<State>(states, StateHistoryKey);
    const auto directions = store_.GetString(DirectionHistoryKey);
    directionHistories_ = IsBlank(directions) ? std::vector<larkspur::Direction>{}
                                              : DecodeEnumList<larkspur::Direction>(directions, DirectionHistoryKey);

    // Has to come last, since it checks fields against one another: the facing against the scene,
    // and the two histories against each other.
    RepairLoaded();
}

// A saved game written by another version or by a damaged disk must not take the game down
// later: the values that would are mended here, in memory, and logged. The store is left as it
// is until the game writes those keys again.
void DataModel::RepairLoaded() {
    // The lower bound is 1 because State::None is no scene to start in. The scene is mended before
    // the facing, whose check depends on it.
    if (ToInt(currentState_) < 1 || ToInt(currentState_) >= EnumCount<State>()) {
        Logger::LogErrorFormat("saved scene {0} does not exist; starting at Spot01", ToInt(currentState_));
        currentState_ = State::Spot01;
        currentDirection_ = Direction::North;
    }
    // A spot needs a real facing, while a close-up may have None. An unusable facing thus becomes
    // North at a spot and None elsewhere.
    if (!IsDefined<larkspur::Direction>(ToInt(currentDirection_)) ||
        (IsSpot(currentState_) && currentDirection_ == Direction::None)) {
        Logger::LogErrorFormat("saved facing {0} does not fit scene {1}; facing North", ToInt(currentDirection_),
                               EnumName(currentState_));
        currentDirection_ = IsSpot(currentState_) ? Direction::North : Direction::None;
    }

    // The two history stacks are popped together; keep only the pairs both of them hold, and
    // drop pairs that name no scene.
    if (stateHistories_.size() != directionHistories_.size()) {
        Logger::LogErrorFormat("saved histories differ in length ({0} scenes, {1} facings); the longer one is cut",
                               stateHistories_.size(), directionHistories_.size());
        // Steps are pushed at the back, so cutting there keeps the oldest ones: 5 scenes and 3
        // facings leave the first 3 of both.
        const size_t n = std::min(stateHistories_.size(), directionHistories_.size());
        stateHistories_.resize(n);
        directionHistories_.resize(n);
    }
    // Runs from the back so that an erase does not shift entries still to be visited. The test
    // reads i before lowering it, so with 3 entries the body sees 2, 1 and 0, and the unsigned
    // index is not used after it wraps.
    for (size_t i = stateHistories_.size(); i-- > 0;) {
        if (stateHistories_[i] == State::None) {
            stateHistories_.erase(stateHistories_.begin() + static_cast<std::ptrdiff_t>(i));
            directionHistories_.erase(directionHistories_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (IsSpot(stateHistories_[i]) && directionHistories_[i] == Direction::None) {
            directionHistories_[i] = Direction::North;
        }
    }

    if (stateHistories_.size() > MaxHistoryLength) {
        Logger::LogErrorFormat("saved history holds {0} steps, more than play makes; the oldest are cut to {1}",
                               stateHistories_.size(), MaxHistoryLength);
        // The oldest steps are at the front, and the same number goes from both lists to keep the
        // pairs aligned. Two steps over the limit means that the first two pairs are dropped.
        const auto cut = static_cast<std::ptrdiff_t>(stateHistories_.size() - MaxHistoryLength);
        stateHistories_.erase(stateHistories_.begin(), stateHistories_.begin() + cut);
        directionHistories_.erase(directionHistories_.begin(), directionHistories_.begin() + cut);
    }
    if (memos_.size() > static_cast<size_t>(MaxMemoCount)) {
        Logger::LogErrorFormat("saved memo list holds {0} memos, more than the {1} the camera keeps; cut",
                               memos_.size(), MaxMemoCount);
        memos_.resize(static_cast<size_t>(MaxMemoCount));
    }
    // The position must name a slot from 0 to MaxMemoCount - 1; anything else restarts the ring at
    // 0.
    if (memoIndex_ < 0 || memoIndex_ >= MaxMemoCount) memoIndex_ = 0;
}

// Flags, puzzle entries, volumes and hints are not written here; their own setters and Save
// methods do that. The values go out unconditionally, as Initialize changes fields without writing
// them.
void DataModel::Save() {
    WriteInt(LanguageKey, ToInt(language_));
    WriteBool(MuteBGMKey, muteBGM_);
    WriteBool(MuteSoundKey, muteSound_);
    WriteBool(ConfirmMovieRewardKey, confirmMovieReward_);
    WriteInt(StateKey, ToInt(currentState_));
    WriteInt(DirectionKey, ToInt(currentDirection_));
    WriteText(ImagesKey, ToText(ToInts(currentSubImages_)));
    WriteText(MemoKey, MemosToText(memos_));
    WriteText(ItemsKey, ToText(ToInts(items_.Values())));
    // A new game leaves nothing of the old one behind: without these, a restart before the first
    // move would bring back the old start message flag, memo ring position and back history.
    WriteBool(ConfirmStartMessageKey, confirmStartMessage_);
    WriteInt(MemoIndexKey, memoIndex_);
    WriteHistories();
    Commit();
}

void DataModel::SaveCurrentState() {
    // Scene and facing are written before the single commit, so a flush does not catch one without
    // the other.
    WriteInt(StateKey, ToInt(currentState_));
    WriteInt(DirectionKey, ToInt(currentDirection_));
    Commit();
}

void DataModel::SaveMemos() {
    WriteText(MemoKey, MemosToText(memos_));
    Commit();
}

void DataModel::SaveUnlockHints() {
    WriteText(HintsKey, ToText(ToInts(unlockHints_.Values())));
    Commit();
}

void DataModel::SaveConfirmHints() {
    WriteText(ConfirmHintsKey, ToText(ToInts(confirmHints_.Values())));
    Commit();
}

void DataModel::SaveHistories() {
    // WriteHistories does not commit, which lets Save include the histories in its own flush.
    WriteHistories();
    Commit();
}

void DataModel::WriteHistories() {
    // An empty history is no key at all, so an old one never comes back.
    if (stateHistories_.empty()) {
        // Both keys go together, judged by the scenes alone, which relies on the two histories
        // being pushed and popped in pairs.
        store_.DeleteKey(StateHistoryKey);
        store_.DeleteKey(DirectionHistoryKey);
    } else {
        WriteText(StateHistoryKey, ToText(ToInts(stateHistories_)));
        WriteText(DirectionHistoryKey, ToText(ToInts(directionHistories_)));
    }
}

}  // namespace larkspur
