// MatchTally: what happened in one match, counted per side for the match report and the
// balance bench: shots and shots on target, keeper saves, passes made and completed, fouls,
// and when each side kicked off. Plain data; the match controller feeds it.
//
// A shot stays open until the play it started ends: a goal for the shooting side (on
// target), the other side's keeper gathering it or having touched it before the play ends
// (a save: on target), or anyone else taking the ball or a restart (off target or blocked).
#pragma once

#include <array>
#include <vector>

namespace tl {

class MatchTally {
public:
    static constexpr int kLocal = 0;     // the user's team
    static constexpr int kVisiting = 1;  // the opponents
    static constexpr int kNone = -1;

    struct KickOff {
        int side = kLocal;
        float clockSeconds = 0.0f;  // match clock, s
    };

    std::array<int, 2> shots{};
    std::array<int, 2> shotsOnTarget{};
    std::array<int, 2> saves{};  // by the keeper of that side
    std::array<int, 2> passes{};
    std::array<int, 2> passesCompleted{};
    std::array<int, 2> fouls{};  // committed by that side
    std::vector<KickOff> kickOffs;

    void Shot(int side) {
        EndOfPlay();
        ++shots[side];
        shotSide_ = side;
        keeperTouched_ = false;
        passSide_ = kNone;
    }
    void KeeperTouched(int keeperSide) {
        if (shotSide_ != kNone && keeperSide != shotSide_) keeperTouched_ = true;
    }
    // Someone of `side` has the ball now (`keeper`: its goalkeeper).
    void BallGained(int side, bool keeper) {
        if (passSide_ != kNone && passSide_ == side) ++passesCompleted[side];
        passSide_ = kNone;
        if (shotSide_ == kNone) return;
        if (keeper && side != shotSide_) keeperTouched_ = true;
        EndOfPlay();
    }
    void Goal(int side) {
        if (shotSide_ == side) ++shotsOnTarget[side];
        shotSide_ = kNone;
        keeperTouched_ = false;
        passSide_ = kNone;
    }
    void Pass(int side) {
        ++passes[side];
        passSide_ = side;
    }
    void Foul(int side) { ++fouls[side]; }
    void KickedOff(int side, float clockSeconds) { kickOffs.push_back({side, clockSeconds}); }
    // Play stopped (a restart, a break) or moved on: an open shot is decided now.
    void EndOfPlay() {
        if (shotSide_ != kNone && keeperTouched_) {
            ++shotsOnTarget[shotSide_];
            ++saves[1 - shotSide_];
        }
        shotSide_ = kNone;
        keeperTouched_ = false;
    }
    void Restart() {
        EndOfPlay();
        passSide_ = kNone;
    }

private:
    int shotSide_ = kNone;
    bool keeperTouched_ = false;
    int passSide_ = kNone;
};

}  // namespace tl
