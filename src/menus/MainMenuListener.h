// MainMenuListener: the main menu of modes (`mainMenu`, root tagged "MainMenu"): quick
// match, penalties, the world-map challenge, the World Cup (a 120-coin lock, then a
// 150-coin entry fee once per World Cup), the league and the daily challenge (a match
// against a drawn opponent, once a day); Back (or Escape) returns to the welcome screen.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"

namespace tl {

class DailyRewardsScript;
class GameObject;
class UiCanvasGroup;
class UiText;

class MainMenuListener : public Component {
public:
    static constexpr const char* kTag = "MainMenu";
    // The World Cup group screen opened once the entry fee is paid.
    static constexpr const char* kWcGroupStagePath = "Menus/wcGroupStage";
    static constexpr const char* kEntryFeeDialogPath = "SubMenus/EntryFeeDialog";
    static constexpr const char* kInsufficientDialogPath = "SubMenus/InsufficientAmoutDialog";
    static constexpr int kWorldCupLockPrice = 120;  // unlocks the World Cup entry for good

    static inline MainMenuListener* Share = nullptr;  // the main menu now open
    static inline int randomOpponent = 8;              // the last drawn quick-match opponent

    GameObject* LockWorldCup = nullptr;  // over the World Cup card until "WorldCup" is set
    GameObject* alertPanel = nullptr;    // the lock's unlock panel
    DailyRewardsScript* dailyRewards = nullptr;  // the gate of the daily challenge button

    // The screen's objects under a template root named "mainMenu".
    static void Build(GameObject& root);

    // Quick match and penalties: an opponent in [1, 28) of the international list that is
    // not the user's team, into randomOpponent, team2 and team2Name. Returns it.
    static int DrawOpponent();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void quickButtonClicked();
    void PaneltiesButtonClicked();
    void openChallengeMode();
    // The daily challenge, when its gate is open: the use is recorded, an opponent drawn
    // and the versus screen opened.
    void dailyChallengeButtonClicked();
    // The World Cup without its fee once three matches are won or the unlock is not asked.
    void worldCupButtonClicked();
    // The World Cup entry: straight in once the fee is paid, else the fee is asked.
    void ChampionShipButtonClicked();
    // The fee dialog's OK: pays and enters, or shows what is missing.
    void wcUnlockMethodCalled();
    void LeagueButtonClicked();
    void SuddenDeathButtonClicked();  // the series screen, in the sudden-death mode
    void worlcupUnlock();
    void closeAlertBody();
    // The lock's unlock: 120 coins, or the insufficient-coins dialog with the full price.
    void unlockThisMode();
    void MoreGamesButtonClicked();
    void backuttonClicked();

private:
    // The entry-fee question: the dialog asking it and the event its answer comes on.
    struct FeeQuestion {
        UiEvent<>* event = nullptr;
        uint64_t handler = 0;
        Ref<GameObject> dialog;
    };
    static FeeQuestion AskEntryFee(std::function<void()> onConfirm);

    void WorldCupCardClicked();
    void ShowLock();
    void DropFeeHandler();
    // Opens `next` in place of this screen (this one goes only once `next` is up).
    void Replace(GameObject* next);

    UiCanvasGroup* modes_ = nullptr;  // everything but the unlock panel
    UiText* worldCupFee_ = nullptr;         // the fee on the World Cup card's pill
    GameObject* worldCupFeeCoin_ = nullptr;  // its coin
    FeeQuestion fee_;
};

}  // namespace tl
