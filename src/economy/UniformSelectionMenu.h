// UniformSelectionMenu: the kit screen (`uniformSelection`). A preview of the user's kit with
// the team's flag, and the twelve kits to choose from; kits 2..12 carry coin locks
// (LockBody) until bought. Reached from the match set-up (GameConstants::TeamMenu) it
// leads on to the ball screen or straight into the match; from the welcome screen it only
// changes the kit.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace tl {

class CoinCollectFx;
class GameObject;
class LockBody;
class UiButton;
class UiImage;
class UiRect;
class UiText;

class UniformSelectionMenu : public Component {
public:
    static inline UniformSelectionMenu* instance = nullptr;  // the open kit screen

    UiImage* playerMat = nullptr;         // the preview: the kit the footballer wears
    std::vector<UiRect*> highlight;       // one marker per kit (its cell), index kit - 1
    UiRect* selected = nullptr;           // the frame around the worn kit
    UiImage* SelectedTeamFlag = nullptr;  // the user's flag
    GameObject* UnlockKitWithCoinsOrVideo = nullptr;  // the purchase panel of a locked kit
    GameObject* NextButton = nullptr;                 // on to the ball screen (match set-up only)
    GameObject* PlayButton = nullptr;                 // straight into the match (match set-up only)
    CoinCollectFx* ccf = nullptr;                     // coins fly to a kit that was just bought
    std::vector<LockBody*> locks;                     // each kit's lock, index kit - 1

    UiButton* backButton = nullptr;        // Escape presses it, or the panel's close
    UiButton* closePanelButton = nullptr;  // while the purchase panel shows
    UiText* teamName = nullptr;
    UiText* kitName = nullptr;     // under the preview: "Kit 5"
    UiText* kitState = nullptr;    // "Your kit" or what it costs
    UiText* panelTitle = nullptr;  // the purchase panel's lines
    UiText* panelPrice = nullptr;
    UiText* panelBalance = nullptr;

    // The screen's objects under a template root named "uniformSelection".
    static void Build(GameObject& root);

    // A kit button: an owned kit is worn, a locked one goes to its lock.
    void kitButtonClicked(int Number);
    // Wears kit `Number` (1..12) and stores it.
    void setShirt(int Number);
    // Shows kit `Number` on the preview without storing it (a locked kit tried on).
    void WearInPreview(int Number);
    // The purchase panel of kit `Number` at that kit's marker, for `lock` to buy from.
    void ShowPurchasePanel(int Number, LockBody* lock);
    // The purchase panel goes; the preview is the stored kit again.
    void HidePurchasePanel();
    // The panel's GET COINS: its lock opens the insufficient-coins dialog.
    void getCoinsButtonClicked();
    void playVfx();
    // Back: the line-up in the match set-up, else the welcome screen.
    void backuttonClicked();
    // Next: the ball screen.
    void ballsButtonClicked();
    // Play: starts the match.
    void NextbuttonClicked();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    UiRect* panel_ = nullptr;
    void MoveFrameTo(int Number);
    void ShowPreview(int Number);
    void SetPanelTakesEscape(bool panel);

    LockBody* panelLock_ = nullptr;  // the lock whose panel is open
    int shownKit_ = 0;               // the kit on the preview
};

}  // namespace tl
