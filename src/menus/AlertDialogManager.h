// AlertDialogManager: the generic confirmation dialog (`alertMenu`) that more than twenty
// screens ask their questions with. The caller adds its handler to the class-level event,
// sets the text and whether a close button shows, and opens the dialog; OK runs every
// handler in the order added, the close button drops them all.
//
// The event is class-level and outlives scene loads, so a handler must not stay registered
// past the screen that added it: it removes itself when it runs (by the id AddListener
// returned), or its screen removes it when destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/UiEvent.h"

namespace tl {

class UiText;

class AlertDialogManager : public Component {
public:
    // ---- class-level: set by the caller before it opens the dialog ------------------------
    static inline UiEvent<> AlertDialogConfirmButtonClicked;  // run by OK, in the order added
    static inline std::string descriptionText;                // the question
    static inline bool enableCloseButton = true;              // false: no way out but OK
    static inline bool shouldShowCoinWidget = false;          // a price line with a coin
    static inline int coinWidgetValue = 0;                    // the price it shows

    // ---- per dialog -----------------------------------------------------------------------
    UiText* descriptionLabel = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* coinWidget = nullptr;
    UiText* coinWidgetLabel = nullptr;

    // The protocol in one call: adds `onConfirm` (when given), sets the texts and opens
    // `alertMenu`. A price above 0 shows the coin widget with it.
    struct Question {
        GameObject* dialog = nullptr;  // nullptr when there is no dialog template
        uint64_t handler = 0;          // id for RemoveListener; 0 without a handler
    };
    static Question Ask(std::string text, bool closeButton, std::function<void()> onConfirm,
                        int price = 0);

    // The dialog's objects under a template root named "alertMenu".
    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
};

}  // namespace tl
