// AlertDialogManager: the confirmation dialog and its class-level confirm event.
#include "menus/AlertDialogManager.h"

#include <string>
#include <utility>

#include "audio/PlayEventButtonSound.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Carries a question from the caller to a dialog through class-level fields. Ask fills those
// fields and opens the screen; Awake then copies them into the widgets that Build laid out. OK
// invokes the shared event, the close button empties it, and both destroy the dialog. The fields
// have to be set before the screen opens, because Awake is the one place that reads them.
AlertDialogManager::Question AlertDialogManager::Ask(std::string text, bool closeButton,
                                                     std::function<void()> onConfirm, int price) {
    Question q;
    // Registered before the dialog opens, so the handler is in the event even when q.dialog comes
    // back null; the caller can still remove it by this id.
    if (onConfirm) q.handler = AlertDialogConfirmButtonClicked.AddListener(std::move(onConfirm));
    descriptionText = std::move(text);
    enableCloseButton = closeButton;
    // Both price fields are rewritten for each question, so a price from an earlier one cannot
    // show up again.
    shouldShowCoinWidget = price > 0;
    coinWidgetValue = price;
    q.dialog = TL_OPEN_SCREEN(alertMenu);
    return q;
}

void AlertDialogManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {600.0f, 340.0f});
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    root.AddComponent<PlayEventButtonSound>();  // the dialog pops up with a sound
    auto* self = root.AddComponent<AlertDialogManager>();

    UiText* label =
        MatchScreens::Label(panel, "Description", "", 26.0f, {0.0f, -70.0f}, {500.0f, 120.0f});
    label->wrap = true;
    label->bestFit = true;  // a long notice (the progress screen's help) shrinks to fit
    label->minFontSize = 16.0f;
    self->descriptionLabel = label;

    // The price of saying yes, when there is one.
    UiRect* widget = UiRect::Create("CoinWidget", panel);
    widget->Place({0.5f, 1.0f}, {0.0f, -196.0f}, {200.0f, 44.0f});
    UiRect* coin = UiRect::Create("Coin", widget);
    coin->Place({0.0f, 0.5f}, {52.0f, 0.0f}, {40.0f, 40.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinWidgetLabel =
        MatchScreens::Label(widget, "Price", "", 28.0f, {22.0f, 0.0f}, {80.0f, 44.0f});
    self->coinWidgetLabel->fontStyle = FontStyle::BOLD;
    self->coinWidget = widget->gameObject();

    MatchScreens::Button(panel, "OK", "button_green", "OK", {0.0f, 30.0f},
                         [self] { self->okButtonClicked(); });
    UiButton* close =
        MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-12.0f, -12.0f}, 56.0f, [self] { self->closeButtonClicked(); });
    close->cancelButton = true;  // Escape, Backspace, the gamepad's B
    self->closeButton = close->gameObject();
}

void AlertDialogManager::Awake() {
    if (descriptionLabel) descriptionLabel->SetText(descriptionText);
    if (coinWidgetLabel) coinWidgetLabel->SetText(std::to_string(coinWidgetValue));
    if (coinWidget) coinWidget->SetActive(shouldShowCoinWidget);
    // The pointer is cleared along with the button, so the dialog keeps no reference to a
    // destroyed object.
    if (!enableCloseButton && closeButton) {
        GameObject::Destroy(closeButton);
        closeButton = nullptr;
    }
}

void AlertDialogManager::okButtonClicked() {
    // The handlers stay: each one removes itself, or its screen does.
    AlertDialogConfirmButtonClicked.Invoke();
    GameObject::Destroy(gameObject());
}

void AlertDialogManager::closeButtonClicked() {
    // The event outlives this dialog: a declined handler left in it would run when a later
    // question is confirmed.
    AlertDialogConfirmButtonClicked.RemoveAllListeners();
    // The world map's pending watch-video unlock is dropped here too once the map exists.
    GameObject::Destroy(gameObject());
}

}  // namespace tl
