// InsufficientAmountDialogListener: the insufficient-coins dialog (`insufficientMenu`, also
// at "SubMenus/InsufficientAmoutDialog") every spender that is short opens. It says what
// is missing (GameConstants::neededCoins, set by the caller: the shortfall or the full
// price, as each spender decides), offers a reward video and, when the world map opened
// it, buys the map's next level directly.
//
// The confirm event is class-level like the confirmation dialog's: OK runs the handlers
// (each removes itself, or its screen does when destroyed), close drops them all.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/UiEvent.h"

namespace tl {

class GameObject;
class UiRect;
class UiText;

class InsufficientAmountDialogListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/InsufficientAmoutDialog";

    // ---- class-level: set by the caller before it opens the dialog ------------------------
    static inline UiEvent<> AlertDialogConfirmButtonClicked;  // run by OK, in the order added
    static inline std::string descriptionText;                // why coins are needed
    static inline bool enableCloseButton = true;
    // Set by the world-map screen just before it opens the dialog: only then does the unlock
    // button show (it buys the map's next level). The dialog takes the flag when it opens,
    // so the next dialog, opened from anywhere else, starts without it.
    static inline bool openedFromWorldMap = false;

    // ---- per dialog -----------------------------------------------------------------------
    UiText* descriptionLabel = nullptr;
    UiText* neededCoinsLabel = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* unlockButton = nullptr;
    bool worldMapUnlock = false;  // this dialog was opened by the world map

    // Sets the text, shows the close button and opens `insufficientMenu`.
    static GameObject* Open(std::string text);
    // The amount line: "80 coins needed".
    static std::string NeededCoinsText(int coins);

    // The dialog's objects under a template root (named "insufficientMenu" or
    // "InsufficientAmoutDialog").
    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();
    void WatchVideoAdsClicked();
    // Buys the world map's next level for neededCoins (only when the map opened the dialog).
    void unlockButtonClicked();

    void Awake() override;

private:
    void Close();

    UiRect* watchVideoButton_ = nullptr;
    UiRect* okButton_ = nullptr;
    UiRect* neededCoin_ = nullptr;
};

}  // namespace tl
