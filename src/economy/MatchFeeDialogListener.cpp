// MatchFeeDialogListener: the entry-fee dialog.
#include "economy/MatchFeeDialogListener.h"

#include "economy/ShopScreens.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// One line of the dialog: what the figure is on the left, the coin and the figure on the
// right. Returns the figure's label.
UiText* Row(UiRect* panel, const char* name, const char* caption, float y) {
    // Each row is a strip 520 units wide, hung from the middle of the panel's top edge; y is
    // negative and counts downwards.
    UiRect* row = UiRect::Create(name, panel);
    row->Place({0.5f, 1.0f}, {0.0f, y}, {520.0f, 50.0f});
    UiText* what =
        MatchScreens::Label(row, "Caption", caption, 24.0f, {0.0f, 0.0f}, {280.0f, 50.0f});
    // Placed a second time to tie the caption to the row's left edge instead of its middle.
    what->gameObject()->GetComponent<UiRect>()->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {280.0f, 50.0f});
    what->alignment = UiTextAnchor::MIDDLE_LEFT;
    what->color = ShopScreens::kSoft;
    // The caption takes 280 units on the left and the figure 160 on the right, which leaves 80 of
    // the 520 between them for the coin.
    ShopScreens::Coin(row, {70.0f, 0.0f}, 40.0f);
    UiText* value = MatchScreens::Label(row, "Value", "", 30.0f, {0.0f, 0.0f}, {160.0f, 50.0f});
    value->gameObject()->GetComponent<UiRect>()->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {160.0f, 50.0f});
    value->alignment = UiTextAnchor::MIDDLE_LEFT;
    value->fontStyle = FontStyle::BOLD;
    value->color = ShopScreens::kGold;
    // A long figure shrinks, down to size 16, to stay inside its 160 units.
    value->bestFit = true;
    value->minFontSize = 16.0f;
    return value;
}

}  // namespace

// Builds the layout with the three figures empty and keeps their labels for Awake to fill. The
// rows sit 58 units apart, at -128, -186 and -244.
void MatchFeeDialogListener::Build(GameObject& root) {
    UiRect* panel = ShopScreens::DialogFrame(root, {620.0f, 400.0f});
    auto* self = root.AddComponent<MatchFeeDialogListener>();
    ShopScreens::Title(panel, "ENTRY FEE", 40.0f, -56.0f);
    self->descriptionLabel = Row(panel, "Fee", "Entry fee", -128.0f);
    self->winningPrize = Row(panel, "Prize", "Winner's prize", -186.0f);
    self->rewardLabel = Row(panel, "Reward", "Match wins pay", -244.0f);
    MatchScreens::Button(panel, "OK", "button_green", "OK", {0.0f, 30.0f}, [self] {
        self->okButtonClicked();
    })->defaultFocus = true;
    UiButton* close =
        MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-12.0f, -12.0f}, 56.0f, [self] { self->closeButtonClicked(); });
    close->cancelButton = true;
    self->closeButton = close->gameObject();
}

// Reads the class-level settings once, so the caller has to set them before opening.
// enableCloseButton is not put back to true here: a caller that turns it off leaves it off for the
// next dialog.
void MatchFeeDialogListener::Awake() {
    if (!enableCloseButton && closeButton) {
        GameObject::Destroy(closeButton);
        closeButton = nullptr;
    }
    if (descriptionLabel) descriptionLabel->SetText(descriptionText);
    if (winningPrize) winningPrize->SetText(winningPrizeValue);
    if (rewardLabel) rewardLabel->SetText(rewardValue);
}

void MatchFeeDialogListener::okButtonClicked() {
    // The handlers stay: each one removes itself, or its screen does.
    AlertDialogConfirmButtonClicked.Invoke();
    // Comes after the handlers, so they run while the dialog still exists.
    GameObject::Destroy(gameObject());
}

void MatchFeeDialogListener::closeButtonClicked() {
    // The event is shared by every entry-fee dialog. A handler left behind would also run when a
    // later fee is accepted.
    AlertDialogConfirmButtonClicked.RemoveAllListeners();
    GameObject::Destroy(gameObject());
}

}  // namespace tl
