// Which hint picture and which text hint fit how far the player has come. Both rules walk the
// chapters (puzzles 1-4, 5-8, 9, 10-15) and point at the first unsolved puzzle of the chapter.
#include "model/GameModel.h"
#include "save/DataModel.h"

namespace larkspur {

// The outer test reads a chapter's last puzzle, so once that flag is set the chapter's earlier
// flags no longer matter. The set holds one picture or none. With puzzles 01 and 02 solved and no
// carrot yet, it is already HintPuzzle03 while GetMessageHint still answers HintNeedItem.
OrderedSet<HintImage> GameModel::GetUnveilHints() const {
    const auto& d = Data();
    auto one = [](HintImage h) { return OrderedSet<HintImage>{h}; };
    if (!d.SolvedPuzzle04()) {
        if (!d.SolvedPuzzle01()) return one(HintImage::HintPuzzle01);
        if (!d.SolvedPuzzle02()) return one(HintImage::HintPuzzle02);
        if (!d.SolvedPuzzle03()) return one(HintImage::HintPuzzle03);
        return one(HintImage::HintPuzzle04);
    }
    if (!d.SolvedPuzzle08()) {
        if (!d.SolvedPuzzle05()) return one(HintImage::HintPuzzle05);
        if (!d.SolvedPuzzle06()) return one(HintImage::HintPuzzle06);
        if (!d.SolvedPuzzle07()) return one(HintImage::HintPuzzle07);
        return one(HintImage::HintPuzzle08);
    }
    // Until the trump is given the set is empty, and returning here keeps the later puzzles from
    // being offered early.
    if (!d.SolvedPuzzle09()) return d.GiveTrump() ? one(HintImage::HintPuzzle09) : OrderedSet<HintImage>{};
    if (!d.SolvedPuzzle10()) return one(HintImage::HintPuzzle10);
    if (!d.SolvedPuzzle11()) return one(HintImage::HintPuzzle11);
    if (!d.SolvedPuzzle12()) return one(HintImage::HintPuzzle12);
    if (!d.SolvedPuzzle13()) return one(HintImage::HintPuzzle13);
    if (!d.SolvedPuzzle14()) return d.RunMouse() ? one(HintImage::HintPuzzle14) : OrderedSet<HintImage>{};
    if (!d.SolvedPuzzle15()) return one(HintImage::HintPuzzle15);
    return {};
}

// Unlike the picture rule, this one also checks what each puzzle needs first, in order, and names
// the earliest gap. It has an answer for every state.
LocalizeResource GameModel::GetMessageHint() const {
    using R = LocalizeResource;
    const auto& d = Data();
    if (!d.SolvedPuzzle04()) {
        if (!d.SolvedPuzzle01()) return R::HintPuzzle01;
        if (!d.SolvedPuzzle02()) return R::HintPuzzle02;
        // Order matters: the carrot must be got, then given, then the watch seen, before the
        // puzzle's own hint appears.
        if (!d.SolvedPuzzle03()) {
            if (!d.GetCarrot()) return R::HintNeedItem;
            if (!d.GiveCarrot()) return R::HintCarrot;
            if (!d.SeeWatch()) return R::HintNeedMove;
            return R::HintPuzzle03;
        }
        if (!d.GetHourHand()) return R::HintWatchHand;
        if (!d.SetHourHand()) return R::HintSetHand;
        return R::HintPuzzle04;
    }
    if (!d.SolvedPuzzle08()) {
        if (!d.SolvedPuzzle05()) return d.SeeCakes() ? R::HintPuzzle05 : R::HintNeedMove;
        // The three sightings are joined before the choice is made, so one missing view is enough
        // for HintNeedMove.
        if (!d.SolvedPuzzle06()) return d.SeeCats() && d.SeeAlice() && d.SeeChairs() ? R::HintPuzzle06 : R::HintNeedMove;
        if (!d.SolvedPuzzle07()) return R::HintPuzzle07;
        return d.SeeDollA() && d.SeeDollB() ? R::HintPuzzle08 : R::HintDoll;
    }
    if (!d.SolvedPuzzle09()) {
        if (!d.GetTrump()) return R::HintNeedItem;
        if (!d.GiveTrump()) return R::HintTrump;
        if (!d.SeeHats()) return R::HintHat;
        return R::HintPuzzle09;
    }
    if (!d.SolvedPuzzle10()) return d.SeePictures() ? R::HintPuzzle10 : R::HintNeedMove;
    if (!d.SolvedPuzzle11()) return d.SeeRose() ? R::HintPuzzle11 : R::HintNeedMove;
    if (!d.SolvedPuzzle12()) return d.SeeChairs() ? R::HintPuzzle12 : R::HintNeedMove;
    if (!d.SolvedPuzzle13()) {
        // One missing item out of four gives HintNeedItem, even if the other three have been seen.
        // With all four in hand, HintBalance stays until each has been seen.
        if (!(d.GetClub() && d.GetCoin() && d.GetGrail() && d.GetSword())) return R::HintNeedItem;
        if (d.SeeClub() && d.SeeGrail() && d.SeeCoin() && d.SeeSword()) return R::HintPuzzle13;
        return R::HintBalance;
    }
    if (!d.SolvedPuzzle14()) {
        if (!d.GetScrew()) return R::HintNeedItem;
        if (!(d.SetScrew() && d.RunMouse())) return R::HintScrew;
        return d.SeeVS() ? R::HintPuzzle14 : R::HintNeedMove;
    }
    // With any of the four views missing, puzzle 15 falls through to HintNeedMove. The same answer
    // comes back once everything is solved, where GetUnveilHints returns an empty set.
    if (!d.SolvedPuzzle15() && d.SeeHeart() && d.SeeClover() && d.SeeSpade() && d.SeeTrump()) return R::HintPuzzle15;
    return R::HintNeedMove;
}

}  // namespace larkspur
