/*
 * Builds a five-star rating dialog on a given root object and handles its one answer. Each star's
 * button passes its number to Rate, which repaints the row, thanks the user, records the rating
 * and removes the dialog after a short delay. Later and the close button remove it with no delay
 * and record nothing. The component sits on the same root it destroys, so the pointer held by the
 * button callbacks belongs to the object that owns the buttons.
 */
#include "menus/RateMenu.h"

#include <string>

#include "match/ControllerScript.h"
#include "menus/MatchScreens.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

void RateMenu::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {620.0f, 360.0f});
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    auto* self = root.AddComponent<RateMenu>();
    UiText* title = MatchScreens::Label(panel, "Title", "ENJOYING TOUCHLINE?", 36.0f,
                                        {0.0f, -54.0f}, {540.0f, 48.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = {1.0f, 0.84f, 0.25f, 1.0f};
    self->desc = MatchScreens::Label(panel, "Description", "Tap the stars to rate the game.",
                                     22.0f, {0.0f, -104.0f}, {540.0f, 30.0f});
    for (int i = 0; i < 5; ++i) {
        UiRect* star = UiRect::Create("Star" + std::to_string(i + 1), panel);
        // Centres the row on the panel: i - 2 runs from -2 to 2, so the stars sit at -168, -84, 0,
        // 84 and 168, with 12 units between the 72-wide images.
        star->Place({0.5f, 1.0f}, {(static_cast<float>(i) - 2.0f) * 84.0f, -150.0f}, {72.0f, 72.0f});
        auto* image = star->gameObject()->AddComponent<UiImage>();
        image->SetSprite(Resources::Find<ImageData>("Sprites/star_empty"));
        auto* button = star->gameObject()->AddComponent<UiButton>();
        button->onClick.AddListener([self, n = i + 1] { self->Rate(n); });
        if (i == 4) button->defaultFocus = true;
        self->stars.push_back(image);
    }
    MatchScreens::Button(panel, "Later", "button_grey", "LATER", {0.0f, 30.0f},
                         [self] { self->laterButtonClicked(); });
    MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                             {-16.0f, -16.0f}, 56.0f, [self] { self->laterButtonClicked(); })
        ->cancelButton = true;
}

void RateMenu::Rate(int starCount) {
    // A second press during the closing delay would otherwise record another rating and schedule
    // another removal.
    if (given > 0) return;  // one rating a prompt
    given = starCount;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        stars[static_cast<size_t>(i)]->SetSprite(
            Resources::Find<ImageData>(i < starCount ? "Sprites/star" : "Sprites/star_empty"));
    }
    if (desc) desc->SetText(kThanks);
    // Offline: the rating goes nowhere but this machine, and the prompt stops asking.
    ControllerScript::userHasRatedApp();
    Analytics::Event("Rate Us", {{"Stars_", std::to_string(starCount)}});
    GameObject* go = gameObject();
    // Counted in real time, so a slowed or stopped game clock does not hold the dialog open.
    InvokeRealtime(kCloseAfter, [go] { GameObject::Destroy(go); });
}

void RateMenu::laterButtonClicked() {
    GameObject::Destroy(gameObject());
}

}  // namespace tl
