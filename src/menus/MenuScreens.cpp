// MenuScreens: the menus' templates for the screen catalogue.
#include "menus/MenuScreens.h"

#include <string>

#include "economy/GameConstants.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/LoadingMenuManager.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/NoVideoAlertDialogManager.h"
#include "menus/RateMenu.h"
#include "menus/PlaceholderScreen.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "tutorial/ChallengeInstructionManager.h"

namespace tl {
namespace {

using Kind = PlaceholderScreen::Kind;

// Builds the loading overlay and registers the menu templates, real ones first and then
// placeholders driven by two tables. Catalogue screens are listed by field name, from which
// Register derives the path; the other table gives full resource paths. Supporting another
// placeholder screen therefore takes only a new row, with no new code. The overlay and the
// placeholders share the layout helpers of MatchScreens.
constexpr int kLoadingSortingOrder = 100;  // over everything, HUD and dialogs included

// One row of the catalogue table. The field serves as both the catalogue key and the placeholder's
// name, so it must match the name used to open the screen exactly, including its case. A row that
// gives only field and title becomes a plain menu with an empty tag.
struct StandIn {
    const char* field;
    const char* title;
    Kind kind = Kind::MENU;
    const char* tag = "";
};

// Every catalogue screen still to come. (The coin screens and the free-kick dialog belong
// to the end-of-match screens; pause, summary and quick-match end to the match screens;
// kits, balls and the coin dialogs to the shop screens; welcome, main menu and settings to
// the home screens.)
const StandIn kStandIns[] = {
    {"challengeMode", "Challenge Mode"},
    {"suddenDeath", "Sudden Death"},
    {"worldMap", "World Map"},
    {"teamSelection", "Choose Your Team"},
    {"gymMenu", "Gym"},
    {"matchendLeague", "Sudden Death Result"},
    {"versusMenu", "Versus"},
    {"playerAchievement", "Achievements"},
    {"StadiumSelectionMenu", "Stadiums"},
    {"WorldcupMenu", "World Cup"},
    {"wcLossMenu", "Out of the World Cup", Kind::DIALOG},
    {"wcFinalDialog", "World Cup Final", Kind::DIALOG},
    {"WCMatchEndMenuManager", "World Cup Result"},
    {"wcknockOuts", "World Cup Knockouts"},
    {"PlayerLineUpMenu3d", "Line-up"},
    {"UILeagueSummary", "League Table"},
    {"UILeaguaeLevelsMenu", "League"},
};

// Screens opened by resource path rather than from the catalogue.
struct PathStandIn {
    // Used as it stands, without ScreenPath, so it has to be the complete path that the opener
    // passes.
    const char* path;
    const char* name;
    const char* title;
    const char* tag = "";
};
const PathStandIn kPathStandIns[] = {
    {MenuManager::kLanguageSettingsPath, "LanguageSettings", "Language"},
    {MenuManager::kPostCustomizationPath, "PostCustomizationMenu", "Your Player"},
    {HeaderMenuListener::kPlayerCustomizationMenu, "PlayerCustomizationMenu", "Your Player",
     "playerCustomMenu"},
    {HeaderMenuListener::kPlayerProfileMenu, "PlayerProfileMenu", "Profile"},
    {MainMenuListener::kWcGroupStagePath, "wcGroupStage", "World Cup"},
};

}  // namespace

void MenuScreens::BuildLoadingMenu(GameObject& root) {
    root.AddComponent<UiRect>();
    root.AddComponent<UiCanvas>()->sortingOrder = kLoadingSortingOrder;
    UiRect* rootRect = root.GetComponent<UiRect>();
    UiRect* back = UiRect::Create("Backdrop", rootRect);
    back->Stretch();
    UiImage* shade = MatchScreens::Image(back, "white");
    shade->color = {0.03f, 0.07f, 0.13f, 1.0f};
    // The user's own ball, the one the next scene plays with.
    UiRect* ball = UiRect::Create("Ball", rootRect);
    ball->Place({0.5f, 0.5f}, {0.0f, 50.0f}, {84.0f, 84.0f});
    auto* picture = ball->gameObject()->AddComponent<UiImage>();
    picture->SetSprite(InstantiateMenuManager::BallPicture(GameConstants::selectedBall()));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    UiText* text = MatchScreens::Label(rootRect, "Loading", "Loading...", 40.0f, {0.0f, -390.0f},
                                       {600.0f, 56.0f});
    text->fontStyle = FontStyle::BOLD;
    // One of four pictures each time: a shade and a tip.
    UiText* tip = MatchScreens::Label(rootRect, "Tip", "", 24.0f, {0.0f, -450.0f},
                                      {900.0f, 40.0f});
    tip->color = {0.8f, 0.85f, 0.9f, 1.0f};
    auto* variant = root.AddComponent<LoadingMenuManager>();
    variant->backdrop = shade;
    variant->tip = tip;
}

// Lists the catalogue table in its own order and leaves out the screens opened by path. The views
// point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> MenuScreens::StandInFields() {
    std::vector<std::string_view> fields;
    for (const StandIn& s : kStandIns) fields.push_back(s.field);
    return fields;
}

void MenuScreens::Register() {
    MatchScreens::RegisterField("loadingMenu", BuildLoadingMenu);
    MatchScreens::RegisterField("alertMenu", AlertDialogManager::Build);
    MatchScreens::RegisterField("noAdsMenu", NoVideoAlertDialogManager::Build);
    MatchScreens::RegisterField("rateMenu", RateMenu::Build);
    MatchScreens::RegisterField("ChallengeInstruction", ChallengeInstructionManager::Build);
    Resources::Register<ObjectTemplate>(HeaderMenuListener::kPath,
                                        ObjectTemplate::Make("Header", HeaderMenuListener::Build));
    for (const StandIn& s : kStandIns) {
        PlaceholderScreen::RegisterAt(InstantiateMenuManager::ScreenPath(s.field), s.field, s.title,
                                      s.kind, s.tag);
    }
    for (const PathStandIn& s : kPathStandIns) {
        PlaceholderScreen::RegisterAt(s.path, s.name, s.title, Kind::MENU, s.tag);
    }
}

}  // namespace tl
