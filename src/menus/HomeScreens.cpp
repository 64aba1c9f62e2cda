// HomeScreens: registration and the shared pieces of the welcome, main-menu and settings
// screens.
#include "menus/HomeScreens.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuListener.h"
#include "menus/PlaceholderScreen.h"
#include "menus/SettingsMenuListener.h"
#include "menus/WelcomeMenuListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"
#include "platform/UiText.h"

namespace tl {

// Supplies the building blocks that menu screens are put together from, and the actions they
// share. Screen makes the canvas and returns the rect that Text, Words, Tile and WideButton then
// fill, while Header adds the coins bar under the same root. HandOver and OtherScreenOpen deal
// with moving between screens, and Question and OpenInsufficientCoins with dialogs over them.
// EraseAllProgress resets the competitions, the values in memory and the settings store, in an
// order that matters. Registration ties three screen fields to their Build functions.
void HomeScreens::Register() {
    MatchScreens::RegisterField("welcomeMenu", WelcomeMenuListener::Build);
    MatchScreens::RegisterField("mainMenu", MainMenuListener::Build);
    MatchScreens::RegisterField("settingMenu", SettingsMenuListener::Build);
}

std::shared_ptr<ImageData> HomeScreens::Sprite(std::string_view name) {
    return Resources::Find<ImageData>("Sprites/" + std::string(name));
}

UiRect* HomeScreens::Screen(GameObject& root, int sortingOrder) {
    UiRect* rootRect = root.AddComponent<UiRect>();
    auto* canvas = root.AddComponent<UiCanvas>();
    canvas->sortingOrder = sortingOrder;
    // This flag also makes the screen count in OtherScreenOpen.
    canvas->keyboardNavigation = true;  // arrows / d-pad choose, Enter / pass presses
    // The stadium stays in view, a little dimmed so that white text reads over the sky and
    // the stands; the veil also keeps touches off whatever lies beneath.
    UiRect* veil = UiRect::Create("Veil", rootRect);
    // Made before anything the caller adds to the returned rect, so the content comes after the
    // veil and not behind it.
    veil->Stretch();
    MatchScreens::Image(veil, "white")->color = {0.02f, 0.05f, 0.1f, 0.42f};
    return rootRect;
}

// Chooses the axis to scale by so that the layout fits the tighter side of the screen. Without a
// canvas it does nothing.
void HomeScreens::KeepInView(GameObject& root) {
    auto* canvas = root.GetComponent<UiCanvas>();
    if (!canvas) return;
    glm::vec2 screen = canvas->screenSize();
    // The UI service's size is preferred when there is one; the canvas's own is the fallback.
    if (auto* ui = Runtime::Current().GetService<UiService>()) screen = ui->screenSize();
    const glm::vec2 ref = canvas->referenceResolution;
    // Compares the two aspect ratios by cross-multiplying, which avoids dividing by a zero height.
    // For a reference of 1600 by 900, a 1200 by 900 screen gives 1,080,000 < 1,440,000: it is
    // narrower, so width decides (0). Equal ratios give 1, where either choice would scale alike.
    canvas->matchWidthOrHeight = screen.x * ref.y < screen.y * ref.x ? 0.0f : 1.0f;
}

// Returns null when the header could not be created or lacks its component, so callers have to
// check before using it.
HeaderMenuListener* HomeScreens::Header(GameObject& root, bool showHome) {
    GameObject* go = GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
    auto* header = go ? go->GetComponent<HeaderMenuListener>() : nullptr;
    if (header && !showHome) header->disableHomeButton();
    return header;
}

UiText* HomeScreens::Text(UiRect* parent, const char* name, const std::string& text, float size,
                          glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, box);
    rect->pivot = {0.5f, 0.5f};  // `at` is the centre
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::BOLD;
    label->alignment = UiTextAnchor::MIDDLE_CENTER;
    label->bestFit = true;  // long team names and captions shrink rather than spill
    // Shrinking stops at 60 percent: a size of 20 goes no lower than 12.
    label->minFontSize = size * 0.6f;
    // Small text gets a thinner outline so that its strokes stay open: about 1.7 at size 20, and
    // the full 2 from size 24 upwards.
    label->outlineWidth = std::min(2.0f, size / 12.0f);
    label->outlineColor = {0.02f, 0.05f, 0.12f, 0.85f};
    label->shadowOffset = {1.5f, -2.0f};
    label->raycastTarget = false;
    return label;
}

// Starts from Text and then overrides its look, so these settings have to follow the call.
// Shrinking to fit stays on along with wrapping.
UiText* HomeScreens::Words(UiRect* parent, const char* name, const std::string& text, float size,
                           glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    UiText* label = Text(parent, name, text, size, anchor, at, box);
    label->fontStyle = FontStyle::REGULAR;
    label->color = kSoft;
    label->wrap = true;
    label->outlineWidth = 0.0f;
    return label;
}

UiButton* HomeScreens::Tile(UiRect* parent, const char* name, const std::string& caption,
                            const char* badge, std::shared_ptr<ImageData> picture,
                            glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                            std::function<void()> onClick) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, size);
    rect->pivot = {0.5f, 0.5f};
    MatchScreens::Image(rect, "panel", 30.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    button->onClick.AddListener(std::move(onClick));

    // The parts scale with the tile's height. At 200 the disc is 112 wide, its top edge 16 below
    // the tile's, so its centre lies at -72; the picture inside is about 69 wide.
    const float disc = size.y * 0.56f;
    UiRect* badgeRect = UiRect::Create("Badge", rect);
    badgeRect->Place({0.5f, 1.0f}, {0.0f, -size.y * 0.08f - disc * 0.5f}, glm::vec2(disc));
    badgeRect->pivot = {0.5f, 0.5f};
    // Badge, picture and caption let presses through, so the whole tile acts as one button.
    MatchScreens::Image(badgeRect, badge)->raycastTarget = false;
    UiRect* pictureRect = UiRect::Create("Picture", badgeRect);
    pictureRect->Place({0.5f, 0.5f}, {0.0f, disc * 0.02f}, glm::vec2(disc * 0.62f));
    auto* image = pictureRect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(std::move(picture));
    image->preserveAspect = true;
    image->raycastTarget = false;

    Text(rect, "Caption", caption, 20.0f, {0.5f, 0.0f}, {0.0f, size.y * 0.16f},
         {size.x - 16.0f, 28.0f});
    return button;
}

// Takes no callback: the caller adds its own listener to the returned button.
UiButton* HomeScreens::WideButton(UiRect* parent, const char* name, const char* sprite,
                                  const char* icon, const std::string& caption, glm::vec2 anchor,
                                  glm::vec2 at, glm::vec2 size, float textSize) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, size);
    rect->pivot = {0.5f, 0.5f};
    MatchScreens::Image(rect, sprite, 28.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    // Icon and caption centred together as one line.
    const float iconSize = size.y * 0.5f;
    const float gap = iconSize * 0.3f;
    // What is left for the caption after the icon, the gap and a margin of 16 at either end.
    const float room = size.x - iconSize - gap - 32.0f;
    // Made with the full room first, because the width can be measured only on a label that has
    // its text and style; it is placed again once that is known.
    UiText* label = Text(rect, "Caption", caption, textSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                         {room, size.y - 8.0f});
    const float wanted = label->PreferredWidth();  // 0 without a font: the whole room
    // The extra 4 keeps rounding from making the text shrink. A caption wider than the room is
    // held to it and shrinks to fit.
    const float textWidth = wanted > 0.0f ? std::min(room, wanted + 4.0f) : room;
    const float total = iconSize + gap + textWidth;
    // Lays out icon, gap and text from the left end of the line, at minus half of total. For a 300
    // by 60 button and a wanted width of 120, the icon is 30, the gap 9, the text 124 and total
    // 163. The icon's centre falls at -66.5 and the text's at 19.5, so the line runs from -81.5 to
    // 81.5.
    label->gameObject()->GetComponent<UiRect>()->Place(
        {0.5f, 0.5f}, {-total * 0.5f + iconSize + gap + textWidth * 0.5f, 0.0f},
        {textWidth, size.y - 8.0f});
    UiRect* iconRect = UiRect::Create("Icon", rect);
    iconRect->Place({0.5f, 0.5f}, {-total * 0.5f + iconSize * 0.5f, 1.0f}, glm::vec2(iconSize));
    MatchScreens::Image(iconRect, icon)->raycastTarget = false;
    return button;
}

// The old screen goes only once the next one exists, so a screen that fails to open leaves the
// user where they were. The result tells the caller which happened.
bool HomeScreens::HandOver(GameObject* next, GameObject* self) {
    if (!next) return false;
    if (self) GameObject::Destroy(self);
    return true;
}

bool HomeScreens::OtherScreenOpen(const GameObject* self) {
    for (UiCanvas* canvas : UiCanvas::ActiveCanvases()) {
        GameObject* go = canvas->gameObject();
        // Skips the asking screen, screens already on their way out, and canvases that do not take
        // keyboard navigation.
        if (go == self || go->isDestroyPending() || !canvas->keyboardNavigation) continue;
        return true;
    }
    return false;
}

void HomeScreens::EraseAllProgress() {
    // The competitions' own resets write a few keys of their own; they run first, so the
    // erase below takes those away too and the store ends up empty.
    GameConstants::wcQuitAndResetStaticVariables();
    GameConstants::leaguaeQuitAndResetStaticVariables();
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    GameModeManager::tournamentQuitAndResetStaticVariables();
    // What those leave in memory: a league resumes its match number until the next load, a
    // series its match number, and the opponents and winner of the last competition stay.
    GameConstants::leaguaeMatchNumber = 0;
    // A series goes back to its named default, not to 0 like the league.
    GameConstants::suddenDeathMatchNumber = GameConstants::kDefaultSuddenDeathMatchNumber;
    GameConstants::winningTeamName.clear();
    GameConstants::tournamentOppenentTeam.clear();
    GameConstants::leaguaeOppenentTeam.clear();
    GameConstants::OpponentTeamName.clear();
    GameConstants::OpponentPlayerName.clear();
    // Has to stand between the resets, which still write keys, and the loads below, which must
    // find the store empty. Flush then writes the empty store out without waiting for a later
    // save.
    Prefs::DeleteAll();
    Prefs::Flush();
    // The footballers' upgrade values and the user's team are read again from the empty
    // store: the starting values, not the erased ones.
    GameConstants::loadAllPlayerGymValues();
    GameConstants::loadMySelectedTeam();
}

// Puts one question at a time: while the last dialog is open it returns false and drops the new
// text and callback. True means that a dialog is now showing.
bool HomeScreens::Question::Ask(std::string text, std::function<void()> onConfirm) {
    if (GameObject* open = dialog_.get(); open && !open->isDestroyPending()) return false;
    Done();  // a question closed with its close button took the handler with it already
    AlertDialogManager::Question q = AlertDialogManager::Ask(std::move(text), true, std::move(onConfirm));
    // The handler is kept because the confirm event is shared by the alert dialogs; one left
    // behind would also run when a later, unrelated question is confirmed.
    handler_ = q.handler;
    dialog_ = q.dialog;
    if (!q.dialog) Done();  // nobody to ask: nothing happens unasked
    return q.dialog != nullptr;
}

// Can be called repeatedly: 0 stands for no handler, and the id is cleared after removal.
void HomeScreens::Question::Done() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

std::string HomeScreens::NeededCoinsText(int coins) {
    return std::to_string(coins) + (coins == 1 ? " coin needed" : " coins needed");
}

// Tries three dialogs in turn: the one at the given path, the catalogue's insufficientMenu, and a
// plain alert if that is absent or just a placeholder.
GameObject* HomeScreens::OpenInsufficientCoins(std::string_view path, const std::string& text) {
    std::string from(path);
    if (from.empty() || !Resources::Exists(from)) {
        if (!from.empty()) {
            Log::Debug("HomeScreens: no dialog at " + from + "; the catalogue's insufficientMenu");
        }
        from = InstantiateMenuManager::ScreenPath("insufficientMenu");
    }
    if (!Resources::Exists(from) || PlaceholderScreen::IsStandIn(from)) {
        // The alert has no field for the amount, so it is added as a second line, for example "50
        // coins needed". Confirming it does nothing further.
        return AlertDialogManager::Ask(text + "\n" + NeededCoinsText(GameConstants::neededCoins),
                                       true, nullptr)
            .dialog;
    }
    // The text travels through statics, so they have to be set before the dialog is instantiated
    // and can read them.
    InsufficientAmountDialogListener::descriptionText = text;
    InsufficientAmountDialogListener::enableCloseButton = true;
    return GameObject::Instantiate(from);
}

}  // namespace tl
