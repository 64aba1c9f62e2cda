// WelcomeMenuListener: the title screen and its buttons.
#include "menus/WelcomeMenuListener.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/MenuIcons.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Both rows share this tile size and gap, so neighbouring tile centres lie 176 apart. TileX needs
// both values, and changing either moves the outermost tiles as well.
constexpr glm::vec2 kTile{160.0f, 150.0f};
constexpr float kTileGap = 16.0f;
constexpr float kTilesY = 205.0f;  // centre of the row of tiles, from the bottom

// The x of tile `i` of `count`, centred on the screen.
float TileX(int i, int count) {
    // With six tiles the span is 6 * 160 + 5 * 16 = 1040, so the centres run from -440 to 440 in
    // steps of 176. With four it is 688, and they sit at -264, -88, 88 and 264.
    const float span = count * kTile.x + (count - 1) * kTileGap;
    return -span * 0.5f + kTile.x * 0.5f + i * (kTile.x + kTileGap);
}

std::shared_ptr<ImageData> SoundSprite(bool on) {
    return Resources::Find<ImageData>(on ? MenuIcons::kSoundOn : MenuIcons::kSoundOff);
}

}  // namespace

// Lays the screen out from the stored kit, team and sound setting as they are at this moment. The
// component is added before the widgets because the click handlers capture it. The buttons kept in
// play_, more_ and firstExtra_ are the ones ShowHomeWidgets later moves the keyboard focus
// between.
void WelcomeMenuListener::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<WelcomeMenuListener>();
    HomeScreens::Header(root, /*showHome=*/false);  // home is where this screen leads anyway

    UiText* title = HomeScreens::Text(screen, "Title", "TOUCHLINE", 96.0f, {0.5f, 1.0f},
                                      {0.0f, -168.0f}, {940.0f, 110.0f});
    title->color = HomeScreens::kGold;
    title->outlineWidth = 4.0f;
    UiText* tagline = HomeScreens::Text(screen, "Tagline", "Football, one touch at a time", 26.0f,
                                        {0.5f, 1.0f}, {0.0f, -238.0f}, {800.0f, 36.0f});
    tagline->fontStyle = FontStyle::REGULAR;
    tagline->color = HomeScreens::kSoft;

    UiButton* play = HomeScreens::WideButton(screen, "Play", "button_green", "icon_play", "PLAY", {0.5f, 1.0f},
                                {0.0f, -326.0f}, {360.0f, 92.0f}, 40.0f);
    self->play_ = play;
    play->onClick.AddListener([self] { self->playButtonClicked(); });

    // Either side of Play, the colours the user plays in: the shirt and the flag.
    UiRect* player = UiRect::Create("playerIcon", screen);
    // The container has the same anchor and offset as Play, so its children line up with the
    // button. Play reaches 180 to either side of the centre. The shirt's inner edge is at -320 +
    // 55 = -265 and the flag frame's at 320 - 56 = 264, which leaves about 85 clear on each side.
    player->Place({0.5f, 1.0f}, {0.0f, -326.0f}, {900.0f, 120.0f});
    player->pivot = {0.5f, 0.5f};
    UiRect* shirt = UiRect::Create("Shirt", player);
    shirt->Place({0.5f, 0.5f}, {-320.0f, 0.0f}, {110.0f, 110.0f});
    auto* shirtImage = shirt->gameObject()->AddComponent<UiImage>();
    // A stored kit number without a picture shows the default kit.
    auto kit = Resources::Find<ImageData>("Uniforms/" + std::to_string(GameConstants::getUniform()));
    if (!kit) kit = Resources::Find<ImageData>("Uniforms/" + std::to_string(GameConstants::kDefaultKit));
    shirtImage->SetSprite(kit);
    shirtImage->preserveAspect = true;
    shirtImage->raycastTarget = false;
    UiRect* frame = UiRect::Create("FlagFrame", player);
    // The white frame is 8 larger than the flag in both directions, 112 x 74 against 104 x 66, and
    // so shows as an even border of 4.
    frame->Place({0.5f, 0.5f}, {320.0f, 0.0f}, {112.0f, 74.0f});
    MatchScreens::Image(frame, "white")->raycastTarget = false;
    UiRect* flagRect = UiRect::Create("Flag", frame);
    flagRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 66.0f});
    auto* flag = flagRect->gameObject()->AddComponent<UiImage>();
    // Kept in a variable because it is used three times: as the flag's sprite, to decide whether
    // the frame shows, and as the Team tile's picture. When there is none, the frame is hidden and
    // the Team tile falls back to the plain flag icon.
    const auto flagPicture = Resources::Find<ImageData>("Flags/" + GameConstants::loadMySelectedTeam());
    flag->SetSprite(flagPicture);
    flag->raycastTarget = false;
    frame->gameObject()->SetActive(flagPicture != nullptr);  // a team without a flag shows none
    self->playerIcon = player->gameObject();

    // Two rows of tiles in the same place, one shown at a time: what the user plays with
    // and as, and under More the game's own settings and housekeeping.
    struct TileSpec {
        const char* name;
        const char* caption;
        const char* badge;
        std::shared_ptr<ImageData> picture;
        // A pointer to member lets the tables below simply name a handler; the row builder binds
        // it to this screen.
        void (WelcomeMenuListener::*click)();
    };
    // Builds one row and returns its group object, for showing and hiding, with its buttons in
    // table order, for the focus. The group is stretched over the screen, so tiles anchored to its
    // bottom centre land in the same place in either row.
    auto row = [screen, self](const char* name, std::initializer_list<TileSpec> tiles) {
        UiRect* group = UiRect::Create(name, screen);
        group->Stretch();
        std::vector<UiButton*> buttons;
        const int count = static_cast<int>(tiles.size());
        for (const TileSpec& t : tiles) {
            const int i = static_cast<int>(buttons.size());
            // The handler copies the member pointer out of the spec. The list of specs is gone
            // once the row is built, while the click comes much later, so capturing `t` by
            // reference would dangle.
            buttons.push_back(HomeScreens::Tile(group, t.name, t.caption, t.badge, t.picture,
                                                {0.5f, 0.0f}, {TileX(i, count), kTilesY}, kTile,
                                                [self, click = t.click] { (self->*click)(); }));
        }
        return std::make_pair(group->gameObject(), buttons);
    };
    auto home = row("HomeWidgets", {
        {"Team", "TEAM", "round_blue", flagPicture ? flagPicture : HomeScreens::Sprite("icon_flag"),
         &WelcomeMenuListener::teamSelectionButtonClicked},
        {"Kit", "KIT", "round_green", HomeScreens::Sprite("icon_shirt"),
         &WelcomeMenuListener::uniformSelection},
        {"Stadium", "STADIUM", "round_yellow", HomeScreens::Sprite("icon_stadium"),
         &WelcomeMenuListener::stadiumSelection},
        {"Gym", "GYM", "round_red", HomeScreens::Sprite("icon_dumbbell"),
         &WelcomeMenuListener::PlayerGymButtonClicked},
        {"Achievements", "ACHIEVEMENTS", "round_yellow", HomeScreens::Sprite("icon_trophy"),
         &WelcomeMenuListener::playerProgressButtonClicked},
        {"More", "MORE", "round_grey", HomeScreens::Sprite("icon_more"),
         &WelcomeMenuListener::ExtraButtonClicked},
    });
    self->HomeWidgets = home.first;
    // Relies on More being the last entry of the table above. A tile added after it would receive
    // the focus that is meant for More.
    self->more_ = home.second.back();
    auto extra = row("ExtraWidgets", {
        {"SettingsMenu", "SETTINGS", "round_blue", HomeScreens::Sprite("icon_settings"),
         &WelcomeMenuListener::settingsButtonClicked},
        {"Tutorial", "TUTORIAL", "round_green", HomeScreens::Sprite("icon_whistle"),
         &WelcomeMenuListener::TutorialButtonClicked},
        {"ClearAll", "CLEAR ALL", "round_red", HomeScreens::Sprite("icon_trash"),
         &WelcomeMenuListener::ClearAllPlayerPreference},
        {"Home", "BACK", "round_grey", HomeScreens::Sprite("icon_back"),
         &WelcomeMenuListener::HomeButtonClicked},
    });
    self->ExtraWidgets = extra.first;
    // Likewise relies on order: whichever tile comes first in this table gets the focus when the
    // row opens.
    self->firstExtra_ = extra.second.front();
    extra.first->SetActive(false);

    // Along the bottom: Quit (also Escape) and the sound switch.
    UiButton* quit = HomeScreens::WideButton(screen, "exitButton", "button_red", "icon_power", "QUIT",
                                {0.0f, 0.0f}, {120.0f, 54.0f}, {184.0f, 60.0f}, 26.0f);
    quit->cancelButton = true;
    quit->onClick.AddListener([self] { self->exitButton(); });
    UiRect* sound = UiRect::Create("Sound", screen);
    sound->Place({1.0f, 0.0f}, {-80.0f, 54.0f}, {76.0f, 76.0f});
    sound->pivot = {0.5f, 0.5f};
    self->soundButton = sound->gameObject()->AddComponent<UiImage>();
    self->soundButton->SetSprite(SoundSprite(ControllerScript::isSoundOn()));
    sound->gameObject()->AddComponent<UiButton>()->onClick.AddListener(
        [self] { self->gameSoundOnOff(); });
}

void WelcomeMenuListener::Update() {
    HomeScreens::KeepInView(*gameObject());
}

// Resets the shared menu state, then picks the row to open with. If GameConstants::SettingButton
// is set, the extra row shows with the focus on its first tile; otherwise the home row shows with
// the focus on Play. Build must have run first, since it fills in the buttons and groups used
// here.
void WelcomeMenuListener::Start() {
    // A return from any match lands on the main menu unless another screen says otherwise.
    MenuManager::state = MenuState::MAIN_MENU;
    GameModeManager::mode = GameMode::NONE;
    MenuManager::subState = SubMenuState::MAIN_MENU;
    ShowSound();
    GameConstants::loadMySelectedTeam();
    const bool home = !GameConstants::SettingButton;
    ShowHomeWidgets(home, home ? play_ : firstExtra_);
    GameConstants::TeamMenu = false;
}

void WelcomeMenuListener::OnEnable() {
    // The banner adverts are hidden here once there are any (Part of the advertising).
    Log::Debug("WelcomeMenuListener: banners hidden (no advertising in this build)");
}

void WelcomeMenuListener::OnDestroy() {
    clearQuestion_.Done();  // the dialog's event is class-level and outlives this screen
}

void WelcomeMenuListener::ShowSound() {
    if (soundButton) soundButton->SetSprite(SoundSprite(ControllerScript::isSoundOn()));
}

// Keeps exactly one of the two rows visible; the shirt and flag go with the home row. Title, Play,
// Quit and the sound switch belong to neither group and stay up in both states.
void WelcomeMenuListener::ShowHomeWidgets(bool showHome, UiButton* focus) {
    if (playerIcon) playerIcon->SetActive(showHome);
    if (HomeWidgets) HomeWidgets->SetActive(showHome);
    if (ExtraWidgets) ExtraWidgets->SetActive(!showHome);
    // The keys' focus follows: the pressed tile has just gone.
    for (UiButton* b : {play_, more_, firstExtra_}) {
        // Clears the flag on the other buttons as well as setting it on one, so two defaults never
        // compete. Pressing More, for example, leaves only firstExtra_ true. A null `focus` would
        // leave none of the three as default.
        if (b) b->defaultFocus = b == focus;
    }
}

// The common way out to another screen. The argument is evaluated before the call, so the next
// screen has already been opened when this one is handed over.
void WelcomeMenuListener::Replace(GameObject* next) {
    HomeScreens::HandOver(next, gameObject());
}

void WelcomeMenuListener::playButtonClicked() {
    Replace(TL_OPEN_SCREEN(mainMenu));
}

// Stays on the same screen object and only swaps the rows, so nothing is rebuilt and
// HomeButtonClicked can swap them back.
void WelcomeMenuListener::ExtraButtonClicked() {
    ShowHomeWidgets(false, firstExtra_);
}

void WelcomeMenuListener::HomeButtonClicked() {
    // The same flag that made Start open on the extra row decides where Back leads. It is only
    // read here and stays set.
    if (GameConstants::SettingButton) {
        // Reached from the line-up's settings: back to the line-up.
        Replace(TL_OPEN_SCREEN(PlayerLineUpMenu3d));
        return;
    }
    // The focus returns to More, the tile that opened the extra row, and not to Play as on a fresh
    // start.
    ShowHomeWidgets(true, more_);
}

void WelcomeMenuListener::stadiumSelection() {
    Replace(TL_OPEN_SCREEN(StadiumSelectionMenu));
}

void WelcomeMenuListener::uniformSelection() {
    Replace(TL_OPEN_SCREEN(uniformSelection));
}

void WelcomeMenuListener::teamSelectionButtonClicked() {
    Replace(TL_OPEN_SCREEN(teamSelection));
}

void WelcomeMenuListener::settingsButtonClicked() {
    Replace(TL_OPEN_SCREEN(settingMenu));
}

void WelcomeMenuListener::PlayerGymButtonClicked() {
    // Set before the gym is opened, so code that runs during the opening already sees this value.
    MenuManager::subState = SubMenuState::MAIN_MENU;
    Replace(TL_OPEN_SCREEN(gymMenu));
}

void WelcomeMenuListener::playerProgressButtonClicked() {
    Replace(TL_OPEN_SCREEN(playerAchievement));
}

// Opens the same screen as playerProgressButtonClicked, but marks the menu state as
// ACHIEVEMENT_MENU first; the tile's handler leaves the state as it is.
void WelcomeMenuListener::OpenPlayerAchievementMenu() {
    MenuManager::state = MenuState::ACHIEVEMENT_MENU;
    Replace(TL_OPEN_SCREEN(playerAchievement));
}

// toggleSoundOnOff is given the wanted state. With sound on, `on` becomes false, the off picture
// is set and false is passed on. ShowSound would not do before the switch, because it reads the
// stored state, which is still the old one.
void WelcomeMenuListener::gameSoundOnOff() {
    // The picture of the new state first, then the switch.
    const bool on = !ControllerScript::isSoundOn();
    if (soundButton) soundButton->SetSprite(SoundSprite(on));
    ControllerScript::toggleSoundOnOff(on);
}

// The tutorial runs as a quick match with TutorialOnHai raised. Start left the mode at NONE, so it
// has to be set here. These values are static and outlive this screen, and all of them are in
// place before the match scene is loaded.
void WelcomeMenuListener::TutorialButtonClicked() {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    GameConstants::loadMySelectedTeam();
    ControllerScript::drawQuickMatchOpponent();  // never the user's own team
    GameConstants::TutorialOnHai = true;
    ControllerScript::LoadGamePlayScene();
}

// Only asks; nothing is erased until the question is confirmed. The callback holds `this`, which
// is why OnDestroy has to end the question too.
void WelcomeMenuListener::ClearAllPlayerPreference() {
    clearQuestion_.Ask(kClearAllQuestion, [this] { ClearAllConfirmed(); });
}

void WelcomeMenuListener::ClearAllConfirmed() {
    clearQuestion_.Done();  // it runs once, for the question this screen asked
    HomeScreens::EraseAllProgress();
    // Start writes MAIN_MENU over this as soon as a title screen starts, so anything that depends
    // on DEFAULT_RESET has to read it before then.
    MenuManager::state = MenuState::DEFAULT_RESET;
    ControllerScript::LoadMainMenuScene();
}

void WelcomeMenuListener::exitButton() {
    Log::Info("Goodbye");
    Runtime::Quit();
}

void WelcomeMenuListener::RateUsButtonClicked() {
    Log::Debug("WelcomeMenuListener: rate us (no store page in this release)");
}

void WelcomeMenuListener::youtubeChannelButtonClicked() {
    Log::Debug("WelcomeMenuListener: video channel (no address in this release)");
}

}  // namespace tl
