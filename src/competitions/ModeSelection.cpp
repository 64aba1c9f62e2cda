// ModeSelection: the versus screen's mode badge.
#include "competitions/ModeSelection.h"

#include "match/GameModeManager.h"
#include "platform/GameObject.h"

namespace tl {
namespace {

// Switches the three mode badges once, when the component starts, according to
// GameModeManager::mode. A badge pointer that was not set is skipped.
void Show(GameObject* badge, bool on) {
    if (badge) badge->SetActive(on);
}

}  // namespace

// A mode changed after this point does not show until the component is started anew.
void ModeSelection::Start() {
    using GameMode = GameModeManager::GameMode;
    switch (GameModeManager::mode) {
        case GameMode::QUICK_MATCH:
            Show(quickMode, true);
            Show(tournamentMode, false);
            Show(worldCupMode, false);
            break;
        case GameMode::WORLDCUP:
            Show(quickMode, false);
            Show(tournamentMode, false);
            Show(worldCupMode, true);
            break;
        case GameMode::SUDDEN_DEATH:
            Show(quickMode, false);
            Show(tournamentMode, true);
            Show(worldCupMode, false);
            break;
        // Modes without a badge of their own touch nothing.
        default:
            break;
    }
}

}  // namespace tl
