// InstantiateMenuManager: the screen catalogue. One object, created in the first scene and
// kept across scene loads, holds every screen template of the game, the formation position
// templates the match controller reads, and the kit and ball pictures. Screens open one
// another by instantiating a field of the catalogue and destroying their own root.
//
// The fields are filled when the catalogue wakes, each from the resource registered at
// "Screens/" + the field's name (ScreenPath), so the screens of every area register
// themselves and the catalogue stays a plain list. A field with nothing registered stays
// empty; Open() then logs one line and returns nullptr.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
struct ImageData;
struct ObjectTemplate;

class InstantiateMenuManager : public Component {
public:
    using Screen = std::shared_ptr<ObjectTemplate>;

    static InstantiateMenuManager* mInstance;

    // Fields in declaration order.
    std::vector<std::shared_ptr<ImageData>> kits;   // kit pictures by kit index
    std::vector<std::shared_ptr<ImageData>> balls;  // ball pictures by index, made on first ask
    Screen loadingMenu;
    Screen welcomeMenu;
    Screen mainMenu;
    Screen challengeMode;
    Screen suddenDeath;
    Screen worldMap;
    Screen uniformSelection;
    Screen teamSelection;
    Screen settingMenu;
    Screen rateMenu;
    Screen insufficientMenu;
    Screen gymMenu;
    Screen summaryMenu;
    Screen ballSelectionMenu;
    Screen matchendQuick;
    Screen matchendLeague;
    Screen pauseMenu;
    Screen alertMenu;
    Screen versusMenu;
    Screen playerAchievement;
    Screen noAdsMenu;
    Screen StadiumSelectionMenu;
    Screen WorldcupMenu;
    Screen wcLossMenu;
    Screen wcFinalDialog;
    Screen WCMatchEndMenuManager;
    Screen wcknockOuts;
    Screen PlayerLineUpMenu3d;
    Screen CollectCoins;
    Screen WCMatchCollectCoins;
    Screen CornerKickPositionPlayers;
    Screen CornerKickPositionOpponents;
    Screen Set1OppnentTeamPositions;
    Screen Set1PlayerTeamPositions;
    Screen KickOffOppnentTeamPositions;
    Screen KickOffPlayerTeamPositions;
    Screen FreeKickDialog;
    Screen UILeagueSummary;
    Screen UILeaguaeLevelsMenu;
    Screen ChallengeInstruction;

    // The picture of kit number `kit` (entry kit - 1 of `kits`) and of ball `ball` (entry
    // `ball` of `balls`): the one way screens read them. A number without a picture gives
    // the default kit's or ball's; without a catalogue the registered pictures are read.
    static std::shared_ptr<ImageData> KitPicture(int kit);
    static std::shared_ptr<ImageData> BallPicture(int ball);

    // The resource path a field is filled from: "Screens/" + name.
    static std::string ScreenPath(std::string_view field);
    // The field of that name (nullptr for an unknown name), for lookups by name.
    Screen* Field(std::string_view field);
    // The names of every template field, in declaration order.
    static const std::vector<std::string_view>& FieldNames();

    // Instantiates a field of the catalogue: nullptr (with one line naming the field) when
    // there is no catalogue or the field is empty.
    static GameObject* Open(Screen InstantiateMenuManager::*field, std::string_view name);
    // The template of that field, from the catalogue when there is one, else straight from
    // the resource the catalogue would read (tests that build a bare match scene).
    static Screen Template(std::string_view field);

    // Creates the catalogue object unless one exists; returns it.
    static InstantiateMenuManager* Ensure();

    // Analytics: custom events, kept in the data folder (platform/Analytics).
    void allocateModePlayed();
    void ModeAnalytics(std::string_view mode, std::string_view event);
    void SoccerCupAnalytics(std::string_view event);

    void Awake() override;
    void OnDestroy() override;

    // Fills every field from the registered resources.
    void Fill();
};

// Opens a catalogue field by member: TL_OPEN_SCREEN(pauseMenu).
#define TL_OPEN_SCREEN(field) \
    ::tl::InstantiateMenuManager::Open(&::tl::InstantiateMenuManager::field, #field)

}  // namespace tl
