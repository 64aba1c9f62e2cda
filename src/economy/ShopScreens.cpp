// ShopScreens: registration and shared layout of the coin screens.
#include "economy/ShopScreens.h"

#include <algorithm>
#include <string>

#include "ads/Advertising.h"
#include "audio/PlayEventButtonSound.h"
#include "economy/BallSelectionMenu.h"
#include "economy/EarnCoinsMenuListener.h"
#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/MatchFeeDialogListener.h"
#include "economy/UiPlayerGymMenuScript.h"
#include "economy/PlayerAchievementsMenu.h"
#include "economy/UniformSelectionMenu.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/NoVideoAlertDialogManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Ties the build functions of the coin screens and dialogs to the names and paths they are opened
// by, and supplies the shared pieces of their layout. The class keeps no state: a frame function
// dresses the root and returns the panel, and the card, picture, title and coin helpers then fill
// rects inside it. FitBelowHeader is the one piece meant to run again later, since the window can
// change shape after the build. Starting a match and asking for a reward video are passed straight
// on to the match and advertising code.
void ShopScreens::Register() {
    MatchScreens::RegisterField("uniformSelection", UniformSelectionMenu::Build);
    MatchScreens::RegisterField("ballSelectionMenu", BallSelectionMenu::Build);
    MatchScreens::RegisterField("gymMenu", UiPlayerGymMenuScript::Build);
    MatchScreens::RegisterField("playerAchievement", PlayerAchievementsMenu::Build);
    // One dialog, two ways in: the catalogue field and the resource path.
    MatchScreens::RegisterField("insufficientMenu", InsufficientAmountDialogListener::Build);
    Resources::Register<ObjectTemplate>(
        InsufficientAmountDialogListener::kPath,
        ObjectTemplate::Make("InsufficientAmoutDialog", InsufficientAmountDialogListener::Build));
    // These two get a resource path only, with no catalogue field registered here.
    Resources::Register<ObjectTemplate>(
        kEntryFeeDialog, ObjectTemplate::Make("EntryFeeDialog", MatchFeeDialogListener::Build));
    Resources::Register<ObjectTemplate>(
        EarnCoinsMenuListener::kPath,
        ObjectTemplate::Make("EarnCoinsMenu", EarnCoinsMenuListener::Build));
}

UiRect* ShopScreens::MenuFrame(GameObject& root, glm::vec2 size, float offsetY) {
    UiRect* panel = MatchScreens::Frame(root, size);
    panel->anchoredPosition.y = offsetY;
    // The veil is the frame's first child; over the menu stadium it only tones it down.
    if (root.transform().childCount() > 0) {
        // A first child without an image is left alone, so a frame built without a veil still
        // works.
        if (auto* veil = root.transform().GetChild(0)->gameObject()->GetComponent<UiImage>()) {
            veil->color = {0.02f, 0.05f, 0.1f, 0.3f};
        }
    }
    return panel;
}

UiRect* ShopScreens::ChoiceFrame(GameObject& root) {
    return MenuFrame(root, kChoicePanelSize, -38.0f);  // centred below the header's bar
}

UiImage* ShopScreens::Card(UiRect* rect, float border) {
    UiImage* card = MatchScreens::Image(rect, "panel_light", border);
    card->color = {0.55f, 0.65f, 0.85f, 0.18f};  // a light panel tinted into the dark one
    return card;
}

UiImage* ShopScreens::Picture(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                              glm::vec2 size) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, size);
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->preserveAspect = true;
    // The picture takes no clicks, so it cannot block a button it lies on.
    image->raycastTarget = false;
    return image;
}

UiRect* ShopScreens::SelectionFrame(UiRect* grid, glm::vec2 cellSize) {
    UiRect* frame = UiRect::Create("Selected", grid);
    // The extra 10 is 5 on each side: a cell of 100 x 80 gets a frame of 110 x 90. The frame
    // starts in the middle of the grid, and the caller moves it to the chosen cell.
    frame->Place({0.5f, 0.5f}, {0.0f, 0.0f}, cellSize + glm::vec2(10.0f));
    UiImage* image = MatchScreens::Image(frame, "bar_frame", 14.0f);
    image->color = kGold;
    image->raycastTarget = false;
    return frame;
}

void ShopScreens::FitBelowHeader(UiRect* panel, glm::vec2 size) {
    constexpr float kHeaderHeight = 76.0f;  // the coins header's bar
    constexpr glm::vec2 kMargin{24.0f, 12.0f};
    const auto* canvas = panel ? panel->transform().parent() : nullptr;
    const UiRect* area = canvas ? canvas->gameObject()->GetComponent<UiRect>() : nullptr;
    // Without a layout the canvas has no usable size yet, so the panel keeps its scale until a
    // later call.
    if (!area || !area->hasLayout()) return;
    const glm::vec2 room = area->size() - glm::vec2(0.0f, kHeaderHeight) - 2.0f * kMargin;
    if (room.x <= 0.0f || room.y <= 0.0f) return;
    // The smaller ratio wins and 1 is the ceiling, so the panel keeps its proportions and is never
    // enlarged. On a 960 x 720 canvas the room is 912 x 620; a 1200 x 590 panel then gets 912 /
    // 1200 = 0.76.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    panel->transform().setLocalScale(Vec3(scale, scale, 1.0f));
    // Half the header's height down is the middle of the space that is left under it.
    panel->anchoredPosition.y = -kHeaderHeight * 0.5f;
}

UiRect* ShopScreens::DialogFrame(GameObject& root, glm::vec2 size) {
    UiRect* panel = MatchScreens::Frame(root, size);
    // Needs the canvas on the root, so this has to follow the Frame call.
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    root.AddComponent<PlayEventButtonSound>();  // a dialog pops up with a sound
    return panel;
}

UiText* ShopScreens::Title(UiRect* panel, const std::string& text, float size, float y) {
    UiText* title = MatchScreens::Label(panel, "Title", text, size, {0.0f, y},
                                        {panel->sizeDelta.x - 80.0f, size + 14.0f});
    title->fontStyle = FontStyle::BOLD;
    title->bestFit = true;
    // Long titles shrink to 60 % at the least: size 30 goes down to 18.
    title->minFontSize = size * 0.6f;
    return title;
}

void ShopScreens::Coin(UiRect* parent, glm::vec2 at, float size) {
    UiRect* coin = UiRect::Create("Coin", parent);
    coin->Place({0.5f, 0.5f}, at, glm::vec2(size));
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
}

std::string ShopScreens::Coins(int n) {
    // Only exactly 1 takes the singular, so 0 reads "0 coins".
    return std::to_string(n) + (n == 1 ? " coin" : " coins");
}

void ShopScreens::StartMatch() {
    // The advertising layer's "playing" turn is asked on the way (without a walk-out).
    ControllerScript::LoadNewMatchScene();
}

bool ShopScreens::ShowRewardVideo(AdRewardStates why) {
    // The provider plays it and pays at its end, or says there is none.
    Advertising::AskReward(static_cast<int>(why));
    // Read right after the request, this tells whether something is showing now, not whether a
    // reward was paid.
    return Advertising::Showing();
}

}  // namespace tl
