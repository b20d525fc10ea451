// The saved game: everything that survives a restart. Every value lives in memory and in the
// preference store; a setter that changes a value writes its key at once (write-through) and
// commits it, unless a player action is running: then everything the action writes is committed
// together when it ends, so a kill lands before or after the action, never inside it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/OrderedSet.h"
#include "platform/IPreferenceStore.h"

namespace larkspur {

// Story and solved flags: property name, store key.
#define LARKSPUR_FLAGS(X)                                                                                   \
    X(GiveCarrot, "giveCarrot") X(SetHourHand, "setHourHand") X(GiveTrump, "giveTrump")                     \
    X(SetScrew, "setScrew") X(RunMouse, "runMouse") X(SeeWatch, "seeWatch") X(SeeCakes, "seeCakes")          \
    X(SeeCats, "seeCats") X(SeeChairs, "seeChairs") X(SeeAlice, "seeAlice") X(SeeDollA, "seeDollA")          \
    X(SeeDollB, "seeDollB") X(SeeHats, "seeHats") X(SeePictures, "seePictures") X(SeeRose, "seeRose")        \
    X(SeeCoin, "seeCoin") X(SeeSword, "seeSword") X(SeeClub, "seeClub") X(SeeGrail, "seeGrail")              \
    X(SeeVS, "seeVS") X(SeeTrump, "seeTrump") X(SeeHeart, "seeHeart") X(SeeClover, "seeClover")              \
    X(SeeSpade, "seeSpade") X(GetCarrot, "getCarrot") X(GetHourHand, "getHourHand") X(GetTrump, "getTrump")  \
    X(GetCoin, "getCoin") X(GetSword, "getSword") X(GetClub, "getClub") X(GetGrail, "getGrail")              \
    X(GetScrew, "getScrew") X(SolvedPuzzle01, "solvedPuzzle01") X(SolvedPuzzle02, "solvedPuzzle02")          \
    X(SolvedPuzzle03, "solvedPuzzle03") X(SolvedPuzzle04, "solvedPuzzle04") X(SolvedPuzzle05, "solvedPuzzle05") \
    X(SolvedPuzzle06, "solvedPuzzle06") X(SolvedPuzzle07, "solvedPuzzle07") X(SolvedPuzzle08, "solvedPuzzle08") \
    X(SolvedPuzzle09, "solvedPuzzle09") X(SolvedPuzzle10, "solvedPuzzle10") X(SolvedPuzzle11, "solvedPuzzle11") \
    X(SolvedPuzzle12, "solvedPuzzle12") X(SolvedPuzzle13, "solvedPuzzle13") X(SolvedPuzzle14, "solvedPuzzle14") \
    X(SolvedPuzzle15, "solvedPuzzle15")

// Puzzles that keep the player's entries: number, length of the entry list.
#define LARKSPUR_PUZZLE_INPUTS(X) \
    X(01, 4) X(02, 5) X(03, 5) X(04, 3) X(05, 4) X(06, 5) X(07, 4) X(08, 4) X(09, 4) X(11, 2) X(12, 4) X(15, 5)

enum class Flag : int32_t {
#define LARKSPUR_FLAG_ENUM(name, key) name,
    LARKSPUR_FLAGS(LARKSPUR_FLAG_ENUM)
#undef LARKSPUR_FLAG_ENUM
        Count
};

struct FlagInfo {
    Flag flag;
    std::string_view name;  // the property name, as the automation and the tests speak of it
    std::string_view key;
};
extern const std::array<FlagInfo, static_cast<size_t>(Flag::Count)> kFlags;

using Memo = std::vector<StateImage>;

class DataModel {
public:
    static constexpr std::string_view LanguageKey = "language";
    static constexpr std::string_view MuteBGMKey = "muteBGM";
    static constexpr std::string_view MuteSoundKey = "muteSound";
    // Volumes in percent (0 .. 100), beside the mutes, which keep their own keys and meaning.
    static constexpr std::string_view VolumeBGMKey = "volumeBGM";
    static constexpr std::string_view VolumeSoundKey = "volumeSound";
    static constexpr int32_t MaxVolume = 100;
    static constexpr std::string_view ConfirmStartMessageKey = "confirmStartMessage";
    static constexpr std::string_view ConfirmMovieRewardKey = "confirmMovieReward";
    static constexpr std::string_view StateKey = "state";
    static constexpr std::string_view DirectionKey = "direction";
    static constexpr std::string_view ImagesKey = "images";
    static constexpr std::string_view MemoKey = "memo";
    static constexpr std::string_view MemoIndexKey = "memoIndex";
    static constexpr std::string_view CameraInstructKey = "cameraInstruct";
    static constexpr std::string_view ItemsKey = "items";
    static constexpr std::string_view HintsKey = "hints";
    static constexpr std::string_view ConfirmHintsKey = "confirmHints";
    static constexpr std::string_view StateHistoryKey = "stateHistory";
    static constexpr std::string_view DirectionHistoryKey = "directionHistory";
    static constexpr std::string_view IsPersonalizableKey = "isPersonalizable";
    static constexpr int MaxMemoCount = 7;
    // A walk round the room's spots grows the history by four each time, so there is no true
    // bound; this many is far beyond any playing, and what a loaded history keeps (the newest).
    static constexpr size_t MaxHistoryLength = 512;

    // `deviceLanguage` is the system language, the default for a first start.
    explicit DataModel(IPreferenceStore& store, larkspur::Language deviceLanguage = Language::English);

    // --- settings and confirmations ---
    larkspur::Language Language() const { return language_; }
    void SetLanguage(larkspur::Language v);
    bool MuteBGM() const { return muteBGM_; }
    void SetMuteBGM(bool v);
    bool MuteSound() const { return muteSound_; }
    void SetMuteSound(bool v);
    // Clamped to 0 .. MaxVolume; written at once.
    int32_t VolumeBGM() const { return volumeBGM_; }
    void SetVolumeBGM(int32_t v);
    int32_t VolumeSound() const { return volumeSound_; }
    void SetVolumeSound(int32_t v);
    bool ConfirmStartMessage() const { return confirmStartMessage_; }
    void SetConfirmStartMessage(bool v);
    bool ConfirmMovieReward() const { return confirmMovieReward_; }
    void SetConfirmMovieReward(bool v);
    bool SeeCameraInstruction() const { return seeCameraInstruction_; }
    void SetSeeCameraInstruction(bool v);
    std::optional<bool> IsPersonalizable() const { return isPersonalizable_; }
    void SetIsPersonalizable(std::optional<bool> v);

    // --- where the player stands ---
    State CurrentState() const { return currentState_; }
    void SetCurrentState(State v);
    larkspur::Direction CurrentDirection() const { return currentDirection_; }
    void SetCurrentDirection(larkspur::Direction v);
    const std::vector<StateImage>& CurrentSubImages() const { return currentSubImages_; }
    void SetCurrentSubImages(std::vector<StateImage> v);

    // --- collections (changed in place by their users, who then call the save operation) ---
    const OrderedSet<Item>& Items() const { return items_; }
    void SetItems(OrderedSet<Item> v);
    std::vector<Memo>& Memos() { return memos_; }
    const std::vector<Memo>& Memos() const { return memos_; }
    void SetMemos(std::vector<Memo> v);
    int32_t MemoIndex() const { return memoIndex_; }
    void SetMemoIndex(int32_t v);
    OrderedSet<HintImage>& UnlockHints() { return unlockHints_; }
    const OrderedSet<HintImage>& UnlockHints() const { return unlockHints_; }
    void SetUnlockHints(OrderedSet<HintImage> v);
    OrderedSet<LocalizeResource>& ConfirmHints() { return confirmHints_; }
    const OrderedSet<LocalizeResource>& ConfirmHints() const { return confirmHints_; }
    void SetConfirmHints(OrderedSet<LocalizeResource> v);
    // Stacks: the back of the vector is the top.
    std::vector<State>& StateHistories() { return stateHistories_; }
    std::vector<larkspur::Direction>& DirectionHistories() { return directionHistories_; }
    const std::vector<State>& StateHistories() const { return stateHistories_; }
    const std::vector<larkspur::Direction>& DirectionHistories() const { return directionHistories_; }

    // --- flags ---
    bool Get(Flag flag) const { return flags_[static_cast<size_t>(flag)]; }
    void Set(Flag flag, bool v);
#define LARKSPUR_FLAG_ACCESSORS(name, key)          \
    bool name() const { return Get(Flag::name); } \
    void Set##name(bool v) { Set(Flag::name, v); }
    LARKSPUR_FLAGS(LARKSPUR_FLAG_ACCESSORS)
#undef LARKSPUR_FLAG_ACCESSORS

    // --- puzzle entries ---
    // The entries of puzzle `number` (1 .. 15); empty for puzzles that keep none.
    const std::vector<int32_t>& InputPuzzle(int number) const;
    // Ignores a puzzle that keeps no entries, and a list equal to the current one.
    void SetInputPuzzle(int number, const std::vector<int32_t>& v);
    static int InputPuzzleLength(int number);
    static std::string InputPuzzleKey(int number);
#define LARKSPUR_INPUT_ACCESSORS(nn, length)                                                     \
    const std::vector<int32_t>& InputPuzzle##nn() const { return InputPuzzle(1##nn - 100); }     \
    void SetInputPuzzle##nn(const std::vector<int32_t>& v) { SetInputPuzzle(1##nn - 100, v); }
    LARKSPUR_PUZZLE_INPUTS(LARKSPUR_INPUT_ACCESSORS)
#undef LARKSPUR_INPUT_ACCESSORS

    bool ExistsSaveData() const { return store_.HasKey(StateKey); }

    // --- player actions ---
    // Held for as long as one player action writes (a tap's transition, back, a new game, a
    // solved board). Nested ones join the outermost; the last to end commits. Ending also when
    // its sequence is destroyed half way keeps the disk equal to what the game holds in memory.
    class Transaction {
    public:
        explicit Transaction(DataModel& data) : data_(&data) { ++data.transactionDepth_; }
        Transaction(Transaction&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        Transaction& operator=(Transaction&&) = delete;
        ~Transaction() {
            if (data_ && --data_->transactionDepth_ == 0) data_->Commit();
        }

    private:
        DataModel* data_;
    };
    [[nodiscard]] Transaction BeginTransaction() { return Transaction(*this); }
    bool InTransaction() const { return transactionDepth_ > 0; }
    // Commits what is pending unless an action is still writing (its end commits it): for the
    // system's "the app is leaving", which must not cut an action in two.
    void Flush();

    // --- operations ---
    void Initialize();
    void Load();
    void Save();
    void SaveCurrentState();
    void SaveMemos();
    void SaveUnlockHints();
    void SaveConfirmHints();
    void SaveHistories();
    void GetItem(Item item, bool isGet);
    bool IsGetItem(Item item) const;
    void InitializeFlags();
    void LoadFlags();
    void LoadInputPuzzle(int number);

    // --- encodings ---
    static std::string ToText(const std::vector<int32_t>& values);
    static std::vector<int32_t> ToIntArray(std::string_view text);
    static std::string MemosToText(const std::vector<Memo>& memos);

private:
    void Commit();
    void WriteHistories();  // into the open transaction
    void SetVolume(int32_t& field, std::string_view key, int32_t v);
    void WriteBool(std::string_view key, bool v);
    void WriteInt(std::string_view key, int32_t v);
    void WriteText(std::string_view key, const std::string& v);
    bool ReadBool(std::string_view key) const { return store_.GetInt(key, 0) == 1; }
    void RepairLoaded();

    IPreferenceStore& store_;
    larkspur::Language deviceLanguage_;

    larkspur::Language language_ = Language::Japanese;
    bool muteBGM_ = false;
    bool muteSound_ = false;
    int32_t volumeBGM_ = MaxVolume;
    int32_t volumeSound_ = MaxVolume;
    bool confirmStartMessage_ = false;
    bool confirmMovieReward_ = false;
    bool seeCameraInstruction_ = false;
    std::optional<bool> isPersonalizable_;
    State currentState_ = State::Spot01;
    larkspur::Direction currentDirection_ = Direction::North;
    std::vector<StateImage> currentSubImages_;
    OrderedSet<Item> items_;
    std::vector<Memo> memos_;
    int32_t memoIndex_ = 0;
    OrderedSet<HintImage> unlockHints_;
    OrderedSet<LocalizeResource> confirmHints_;
    std::vector<State> stateHistories_;
    std::vector<larkspur::Direction> directionHistories_;
    std::array<bool, static_cast<size_t>(Flag::Count)> flags_{};
    std::array<std::vector<int32_t>, 16> inputs_;  // by puzzle number; [0] unused
    int transactionDepth_ = 0;
};

}  // namespace larkspur
