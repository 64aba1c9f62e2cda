// PlaceholderScreen: stand-ins for the screens still to come.
#include "menus/PlaceholderScreen.h"

#include <string>
#include <utility>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Turns registered paths into simple working screens. RegisterAt stores the title, kind and tag in
// a template's builder, Build adds the component to the new root and picks a layout by kind, and
// the button lambdas call back into that component. The click methods move between screens by
// opening the next one or loading a scene, setting MenuManager::state first where the target
// differs from the current state. A screen that is left in place ends with Close, which destroys
// its own root.
const glm::vec4 kGold(1.0f, 0.86f, 0.3f, 1.0f);
const glm::vec4 kSoft(0.78f, 0.84f, 0.92f, 1.0f);

// The menu scene's stadium stays in view behind a light veil; over a match the veil of
// the match screens keeps the frozen play dim.
UiRect* MenuFrame(GameObject& root, glm::vec2 size, bool overMatch) {
    UiRect* panel = MatchScreens::Frame(root, size);
    // The veil is taken to be the root's first child, so this depends on the order in which
    // MatchScreens::Frame adds its children. With no child, or no image on the first one, the
    // frame keeps its own look.
    if (!overMatch && root.transform().childCount() > 0) {
        if (auto* veil = root.transform().GetChild(0)->gameObject()->GetComponent<UiImage>()) {
            veil->color = {0.02f, 0.05f, 0.1f, 0.3f};
        }
    }
    return panel;
}

UiText* Title(UiRect* panel, const std::string& text, float size, float y) {
    // The box is 14 units taller than the font, so a 40 point title gets 54 units of height and
    // the 64 point one gets 78.
    UiText* title = MatchScreens::Label(panel, "Title", text, size, {0.0f, y}, {560.0f, size + 14});
    title->fontStyle = FontStyle::BOLD;
    return title;
}

UiText* Line(UiRect* panel, const char* name, const std::string& text, float y) {
    UiText* line = MatchScreens::Label(panel, name, text, 22.0f, {0.0f, y}, {540.0f, 32.0f});
    line->color = kSoft;
    return line;
}

void AddHeader(GameObject& root) {
    // As a child of the root, the header goes away together with the screen when Close destroys
    // it.
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
}

}  // namespace

void PlaceholderScreen::RegisterAt(const std::string& path, std::string_view name,
                                   std::string title, Kind kind, std::string tag) {
    if (Resources::Exists(path)) return;  // the real screen is in
    Resources::Register<ObjectTemplate>(
        path, ObjectTemplate::Make(std::string(name), [title = std::move(title), kind,
                                                       tag = std::move(tag)](GameObject& root) {
            // An empty tag leaves the root as it is. For MAIN_MENU a tag given here is replaced,
            // since BuildMainMenu sets kMainMenuTag afterwards.
            if (!tag.empty()) root.setTag(tag);
            Build(root, title, kind);
        }));
}

void PlaceholderScreen::Build(GameObject& root, const std::string& title, Kind kind) {
    auto* self = root.AddComponent<PlaceholderScreen>();
    self->kind = kind;
    // The welcome screen and the main menu have layouts of their own and return here; the other
    // three kinds go on to the shared panel below.
    switch (kind) {
        case Kind::WELCOME:
            BuildWelcome(root, self);
            return;
        case Kind::MAIN_MENU:
            BuildMainMenu(root, self);
            return;
        case Kind::MENU:
        case Kind::DIALOG:
        case Kind::IN_MATCH:
            break;
    }
    const bool overMatch = kind == Kind::IN_MATCH;
    UiRect* panel = MenuFrame(root, {600.0f, 300.0f}, overMatch);
    Title(panel, title, 40.0f, -62.0f);
    Line(panel, "ComingSoon", kComingSoon, -122.0f);
    switch (kind) {
        case Kind::IN_MATCH:
            MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {0.0f, 30.0f},
                                 [self] { self->continueButtonClicked(); });
            break;
        case Kind::DIALOG:
            // The opener stays on screen under a dialog, so the dialog's canvas has to sort above
            // it. The canvas is read from the root, which means MenuFrame must have run first.
            root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
            MatchScreens::Button(panel, "Close", "button_grey", "CLOSE", {0.0f, 30.0f},
                                 [self] { self->closeButtonClicked(); });
            break;
        default:
            MatchScreens::Button(panel, "Back", "button_blue", "BACK", {0.0f, 30.0f},
                                 [self] { self->backButtonClicked(); });
            break;
    }
}

void PlaceholderScreen::BuildWelcome(GameObject& root, PlaceholderScreen* self) {
    UiRect* panel = MenuFrame(root, {600.0f, 340.0f}, false);
    Title(panel, "TOUCHLINE", 64.0f, -95.0f)->color = kGold;
    Line(panel, "Tagline", "Football, one touch at a time", -172.0f);
    MatchScreens::Button(panel, "Start", "button_green", "START", {0.0f, 40.0f},
                         [self] { self->startButtonClicked(); });
    AddHeader(root);
}

void PlaceholderScreen::BuildMainMenu(GameObject& root, PlaceholderScreen* self) {
    // backButtonClicked looks for this tag to tell whether a main menu is already open beneath
    // another screen; without it BACK would open a second one.
    root.setTag(kMainMenuTag);
    UiRect* panel = MenuFrame(root, {600.0f, 520.0f}, false);
    Title(panel, "TOUCHLINE", 52.0f, -80.0f)->color = kGold;
    Line(panel, "Subtitle", "Choose how to play", -134.0f);
    MatchScreens::Button(panel, "QuickMatch", "button_green", "QUICK MATCH", {0.0f, 268.0f},
                         [self] { self->quickMatchButtonClicked(); }, {320.0f, 68.0f});
    // The modes still to come open their stand-ins, which lead back here.
    auto mode = [self](GameObject* (*open)()) {
        // The closure holds the function pointer and self by value, so it stays valid after this
        // builder returns. The lambdas passed in below capture nothing, which is what lets them
        // convert to that pointer.
        return [self, open] {
            open();
            self->Close();
        };
    };
    MatchScreens::Button(panel, "WorldCup", "button_orange", "WORLD CUP", {-120.0f, 190.0f},
                         mode([] { return TL_OPEN_SCREEN(WorldcupMenu); }));
    MatchScreens::Button(panel, "League", "button_purple", "LEAGUE", {120.0f, 190.0f},
                         mode([] { return TL_OPEN_SCREEN(UILeaguaeLevelsMenu); }));
    MatchScreens::Button(panel, "Challenge", "button_blue", "CHALLENGE", {-120.0f, 110.0f},
                         mode([] { return TL_OPEN_SCREEN(challengeMode); }));
    MatchScreens::Button(panel, "Gym", "button_blue", "GYM", {120.0f, 110.0f},
                         mode([] { return TL_OPEN_SCREEN(gymMenu); }));
    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {0.0f, 26.0f},
                         [self] { self->welcomeButtonClicked(); });
    AddHeader(root);
}

void PlaceholderScreen::Close() {
    // Takes the whole root, this component and its buttons included, so the handlers call it as
    // their last step.
    GameObject::Destroy(gameObject());
}

void PlaceholderScreen::backButtonClicked() {
    if (MenuManager::InMenuScene()) {
        // Opened over the main menu (settings from the header, say): that one stays.
        if (!GameObject::FindWithTag(kMainMenuTag)) TL_OPEN_SCREEN(mainMenu);
        Close();
        return;
    }
    // Outside the menu scene there is no menu to return to in place, so the scene is loaded. The
    // state is written first, to be there by the time the menu scene reads it.
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
}

void PlaceholderScreen::closeButtonClicked() {
    // Time scale and menu state are left alone, so closing a dialog over a frozen match does not
    // set play going.
    Close();
}

void PlaceholderScreen::continueButtonClicked() {
    Time::setTimeScale(1.0f);
    Close();
}

void PlaceholderScreen::startButtonClicked() {
    MenuManager::state = MenuState::MAIN_MENU;
    TL_OPEN_SCREEN(mainMenu);
    Close();
}

void PlaceholderScreen::welcomeButtonClicked() {
    MenuManager::state = MenuState::WELCOME;
    TL_OPEN_SCREEN(welcomeMenu);
    Close();
}

void PlaceholderScreen::quickMatchButtonClicked() {
    // As the main menu starts a quick match: a drawn opponent other than the user's team.
    GameConstants::TutorialOnHai = false;
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // The user's team has to be loaded before the draw, because the opponent must differ from it;
    // both must be settled before the match scene loads.
    GameConstants::loadMySelectedTeam();
    ControllerScript::drawQuickMatchOpponent();
    ControllerScript::LoadGamePlayScene();
}

}  // namespace tl
