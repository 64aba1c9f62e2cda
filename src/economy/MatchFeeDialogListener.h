// MatchFeeDialogListener: the entry-fee dialog ("SubMenus/EntryFeeDialog") a competition
// asks its fee with: the fee, the winner's prize and what each win pays. The caller adds
// its handler to the class-level event, sets the three texts and opens the dialog; OK runs
// the handlers and closes, the close button drops every handler and closes.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/UiEvent.h"

namespace tl {

class GameObject;
class UiText;

class MatchFeeDialogListener : public Component {
public:
    // ---- class-level: set by the caller before it opens the dialog ------------------------
    static inline UiEvent<> AlertDialogConfirmButtonClicked;  // run by OK, in the order added
    static inline std::string descriptionText;                // the fee ("150")
    static inline std::string winningPrizeValue;              // the prize ("200")
    static inline std::string rewardValue;                    // each win's pay ("x    100")
    static inline bool enableCloseButton = true;

    // ---- per dialog -----------------------------------------------------------------------
    UiText* descriptionLabel = nullptr;
    UiText* winningPrize = nullptr;
    UiText* rewardLabel = nullptr;
    GameObject* closeButton = nullptr;

    // The dialog's objects under a template root named "EntryFeeDialog".
    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
};

}  // namespace tl
