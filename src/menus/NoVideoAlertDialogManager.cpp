// NoVideoAlertDialogManager: the no-video notice.
#include "menus/NoVideoAlertDialogManager.h"

#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Shows a one-button notice whose text travels through a class-level string. The caller fills
// descriptionText and then opens the screen; Build makes an empty label, Start copies the text
// into it, and OK destroys the whole notice.
void NoVideoAlertDialogManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {560.0f, 280.0f});
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    auto* self = root.AddComponent<NoVideoAlertDialogManager>();
    self->description =
        MatchScreens::Label(panel, "Description", "", 26.0f, {0.0f, -60.0f}, {480.0f, 120.0f});
    self->description->wrap = true;
    MatchScreens::Button(panel, "OK", "button_green", "OK", {0.0f, 30.0f},
                         [self] { self->okButtonClicked(); });
}

void NoVideoAlertDialogManager::Start() {
    // The text is copied once, so changing descriptionText later does not alter a notice that is
    // already open.
    if (description) description->SetText(descriptionText);
}

void NoVideoAlertDialogManager::okButtonClicked() {
    GameObject::Destroy(gameObject());
}

}  // namespace tl
