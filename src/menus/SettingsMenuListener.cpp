// SettingsMenuListener: the settings rows and the two-press reset.
#include "menus/SettingsMenuListener.h"

#include <functional>
#include <string>
#include <utility>

#include "content/MenuIcons.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

constexpr glm::vec2 kPanel{800.0f, 604.0f};
// Row n has its centre at -124 - 56n, so the eighth row (index 7) lies at -516, still 88 units
// above the bottom of the 604-high panel.
constexpr float kFirstRow = -124.0f;  // centre of the first row, from the panel's top
constexpr float kRowStep = 56.0f;
constexpr float kControls = 150.0f;  // centre of the controls column, from the panel's centre

struct GraphicsChoice {
    GraphicsPreset preset;
    const char* name;
    const char* caption;
};
// The position in this table is also the index into graphicsButtons_: Build fills that array in
// this order and ShowGraphics reads it back the same way. An added level needs a place in the
// array and room in the row.
constexpr GraphicsChoice kGraphics[] = {
    {GraphicsPreset::LOW, "GraphicsLow", "LOW"},
    {GraphicsPreset::MEDIUM, "GraphicsMedium", "MEDIUM"},
    {GraphicsPreset::HIGH, "GraphicsHigh", "HIGH"},
    {GraphicsPreset::AUTO, "GraphicsAuto", "AUTO"},
};

std::shared_ptr<ImageData> SoundSprite(bool on) {
    return Resources::Find<ImageData>(on ? MenuIcons::kSoundOn : MenuIcons::kSoundOff);
}

// One row of the panel: its name on the left, its controls placed from the row's centre.
UiRect* Row(UiRect* panel, const char* name, const char* caption, int index) {
    UiRect* row = UiRect::Create(name, panel);
    // Anchored to both top corners of the panel, so the width in sizeDelta is relative: -80 makes
    // the row 720 wide on the 800-wide panel. The height is absolute, 48, which leaves 8 units
    // between rows.
    row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row->pivot = {0.5f, 0.5f};
    row->anchoredPosition = {0.0f, kFirstRow - index * kRowStep};
    row->sizeDelta = {-80.0f, kRowStep - 8.0f};
    // Even rows get a faint white band; odd rows get the same image fully transparent.
    MatchScreens::Image(row, "white")->color = {1.0f, 1.0f, 1.0f, index % 2 == 0 ? 0.05f : 0.0f};
    UiText* label = HomeScreens::Text(row, "Label", caption, 24.0f, {0.0f, 0.5f},
                                      {150.0f, 0.0f}, {280.0f, 40.0f});
    label->alignment = UiTextAnchor::MIDDLE_LEFT;
    return row;
}

// Makes a button with its background on the button object itself and its caption on a child.
// ShowSwitch depends on that split when it swaps the picture and the word, and Build depends on it
// to find the caption for okLabel.
UiButton* SmallButton(UiRect* parent, const char* name, const char* sprite,
                      const std::string& caption, glm::vec2 at, glm::vec2 size,
                      float textSize = 20.0f) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 0.5f}, at, size);
    MatchScreens::Image(rect, sprite, 22.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    HomeScreens::Text(rect, "Caption", caption, textSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                      size - glm::vec2(14.0f, 6.0f));
    return button;
}

UiButton* RoundButton(UiRect* parent, const char* name, const char* back, const char* icon,
                      float x, float size, std::function<void()> onClick) {
    return MatchScreens::IconButton(parent, name, back, icon, {0.5f, 0.5f}, {x, 0.0f}, size,
                                    std::move(onClick));
}

}  // namespace

// Creates every control and hands the component pointers to those that change later. Texts that
// depend on a setting start blank or at a placeholder; Awake, Start and the Show methods put the
// stored values in, so a new setting needs both a row here and a method that shows it.
void SettingsMenuListener::Build(GameObject& root) {
    root.setTag(kTag);
    // Over the screen that opened it, under the dialogs it may open.
    UiRect* screen = HomeScreens::Screen(root, MatchScreens::kScreenSortingOrder + 2);
    auto* self = root.AddComponent<SettingsMenuListener>();

    UiRect* rows = UiRect::Create("Rows", screen);
    rows->Stretch();
    // The rows have a group of their own, beside the reset warning and not around it. Switching
    // the group off while the warning is up therefore leaves the warning's buttons working.
    self->rows_ = rows->gameObject()->AddComponent<UiCanvasGroup>();
    UiRect* panel = UiRect::Create("Panel", rows);
    panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kPanel);
    MatchScreens::Image(panel, "panel", 36.0f);
    HomeScreens::Text(panel, "Title", "SETTINGS", 42.0f, {0.5f, 1.0f}, {0.0f, -54.0f},
                      {500.0f, 54.0f})
        ->color = HomeScreens::kGold;
    UiButton* close =
        MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-16.0f, -16.0f}, 60.0f, [self] { self->closeButtonClicked(); });
    close->cancelButton = true;

    // Sound.
    UiRect* sound = Row(panel, "SoundRow", "Sound", 0);
    UiRect* soundRect = UiRect::Create("Sound", sound);
    soundRect->Place({0.5f, 0.5f}, {kControls - 60.0f, 0.0f}, {58.0f, 58.0f});
    self->soundButton = soundRect->gameObject()->AddComponent<UiImage>();
    soundRect->gameObject()->AddComponent<UiButton>()->onClick.AddListener(
        [self] { self->gameSoundOnOff(); });
    self->soundLabel_ = HomeScreens::Text(sound, "SoundState", "", 24.0f, {0.5f, 0.5f},
                                          {kControls + 30.0f, 0.0f}, {100.0f, 40.0f});

    // Match length: - n +.
    UiRect* length = Row(panel, "LengthRow", "Match length", 1);
    RoundButton(length, "Decrease", "round_blue", "icon_minus", kControls - 90.0f, 52.0f,
                [self] { self->decreaseTime(); });
    UiRect* box = UiRect::Create("TimeBox", length);
    box->Place({0.5f, 0.5f}, {kControls, 0.0f}, {84.0f, 52.0f});
    // Decoration only: it does not take pointer input.
    MatchScreens::Image(box, "panel_light", 18.0f)->raycastTarget = false;
    self->timeLabel = HomeScreens::Text(box, "Time", "", 32.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                        {80.0f, 48.0f});
    self->timeLabel->color = {0.08f, 0.13f, 0.24f, 1.0f};
    self->timeLabel->outlineWidth = 0.0f;
    self->timeLabel->shadowOffset = {0.0f, 0.0f};
    RoundButton(length, "Increase", "round_blue", "icon_plus", kControls + 90.0f, 52.0f,
                [self] { self->increaseTime(); });

    // Goal replays: on or off, for the matches started from now on.
    UiRect* replays = Row(panel, "ReplaysRow", "Goal replays", 2);
    self->replaysButton_ = SmallButton(replays, "GoalReplays", "button_grey", "OFF",
                                       {kControls, 0.0f}, {136.0f, 48.0f});
    self->replaysButton_->onClick.AddListener([self] { self->goalReplaysOnOff(); });

    // Graphics: one button a level, the chosen one lit.
    UiRect* graphics = Row(panel, "GraphicsRow", "Graphics", 3);
    for (size_t i = 0; i < std::size(kGraphics); ++i) {
        const GraphicsChoice& g = kGraphics[i];
        // Spreads four buttons evenly around a point 12 units left of the controls column: the
        // factors -1.5 to 1.5 give x = -21, 85, 191 and 297, with 4 units between the 102-wide
        // buttons.
        const float x = kControls - 12.0f + (static_cast<float>(i) - 1.5f) * 106.0f;
        UiButton* b = SmallButton(graphics, g.name, "button_grey", g.caption, {x, 0.0f},
                                  {102.0f, 48.0f}, 18.0f);
        // The preset is copied into the callback, so each button keeps its own level after the
        // loop has moved on.
        b->onClick.AddListener([self, preset = g.preset] { self->setGraphics(preset); });
        self->graphicsButtons_[i] = b;
    }

    // The user's team.
    UiRect* team = Row(panel, "TeamRow", "Team", 4);
    UiRect* frame = UiRect::Create("FlagFrame", team);
    frame->Place({0.5f, 0.5f}, {kControls - 170.0f, 0.0f}, {66.0f, 44.0f});
    MatchScreens::Image(frame, "white")->raycastTarget = false;
    UiRect* flagRect = UiRect::Create("Flag", frame);
    flagRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 38.0f});
    self->flag = flagRect->gameObject()->AddComponent<UiImage>();
    self->flag->raycastTarget = false;
    self->teamName_ = HomeScreens::Text(team, "TeamName", "", 22.0f, {0.5f, 0.5f},
                                        {kControls - 36.0f, 0.0f}, {180.0f, 40.0f});
    SmallButton(team, "ChangeTeam", "button_blue", "CHANGE", {kControls + 132.0f, 0.0f},
                {136.0f, 48.0f})
        ->onClick.AddListener([self] { self->teamSelectionButtonClicked(); });

    // The tutorial match.
    UiRect* tutorial = Row(panel, "TutorialRow", "Tutorial", 5);
    SmallButton(tutorial, "Tutorial", "button_green", "PLAY TUTORIAL", {kControls, 0.0f},
                {220.0f, 48.0f})
        ->onClick.AddListener([self] { self->showTutorialButton(); });

    // The local log of game events (never sent anywhere).
    UiRect* events = Row(panel, "AnalyticsRow", "Event log", 6);
    self->analyticsButton_ = SmallButton(events, "Analytics", "button_grey", "OFF",
                                         {kControls, 0.0f}, {136.0f, 48.0f});
    self->analyticsButton_->onClick.AddListener([self] { self->analyticsOnOff(); });

    // Erase everything (asks with a second press).
    UiRect* progress = Row(panel, "ResetRow", "Progress", 7);
    // This button and the warning's ResetNow call the same method; resetCount tells the first
    // press from the second.
    SmallButton(progress, "Reset", "button_red", "RESET ALL", {kControls, 0.0f}, {220.0f, 48.0f})
        ->onClick.AddListener([self] { self->clearAllProgress(); });

    HomeScreens::Words(panel, "Saved", "Every change is kept as you make it.", 18.0f, {0.5f, 0.0f},
          {0.0f, 40.0f}, {600.0f, 28.0f});

    // The warning of the first reset press, over the rows.
    UiRect* warning = UiRect::Create("resetWarning", screen);
    warning->Stretch();
    UiRect* dim = UiRect::Create("Veil", warning);
    dim->Stretch();
    MatchScreens::Image(dim, "white")->color = {0.0f, 0.0f, 0.0f, 0.55f};
    UiRect* box2 = UiRect::Create("Panel", warning);
    box2->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f});
    MatchScreens::Image(box2, "panel", 36.0f);
    HomeScreens::Text(box2, "Title", "RESET ALL?", 34.0f, {0.5f, 1.0f}, {0.0f, -50.0f},
                      {520.0f, 44.0f})
        ->color = HomeScreens::kGold;
    UiText* text = HomeScreens::Text(box2, "resetWarningLabel", "", 24.0f, {0.5f, 1.0f},
                                     {0.0f, -118.0f}, {540.0f, 70.0f});
    text->fontStyle = FontStyle::REGULAR;
    text->wrap = true;
    self->resetWarningLabel = text;
    // The caption is left empty because clearAllProgress writes it through okLabel when it raises
    // the warning.
    UiButton* now = SmallButton(box2, "ResetNow", "button_red", "", {-130.0f, -90.0f},
                                {220.0f, 60.0f});
    now->onClick.AddListener([self] { self->clearAllProgress(); });
    self->okLabel = now->gameObject()->GetComponentInChildren<UiText>(true);
    UiButton* keep = SmallButton(box2, "KeepProgress", "button_grey", "CANCEL", {130.0f, -90.0f},
                                 {220.0f, 60.0f});
    keep->cancelButton = true;
    keep->defaultFocus = true;  // Enter twice never erases by accident
    keep->onClick.AddListener([self] { self->cancelReset(); });
    // The whole overlay is kept as one object, so that the veil, the panel and both buttons appear
    // and disappear together.
    self->resetWarning = warning->gameObject();
}

// Fills the rows from the stored settings and hides the warning. Each pointer is checked first, so
// a part that has not been set is passed over. The sound row is left to Start.
void SettingsMenuListener::Awake() {
    const std::string team = GameConstants::loadMySelectedTeam();
    // The stored team name is used unchanged to find the flag picture, while the label beside it
    // gets the display name; the two need not be the same text.
    if (flag) flag->SetSprite(Resources::Find<ImageData>("Flags/" + team));
    if (teamName_) teamName_->SetText(ControllerScript::displayName(team));
    if (resetWarning) resetWarning->SetActive(false);
    if (resetWarningLabel) resetWarningLabel->SetText(kResetWarning);
    ShowTime();
    ShowGraphics();
    ShowReplays();
    ShowAnalytics();
}

void SettingsMenuListener::Update() {
    HomeScreens::KeepInView(*gameObject());
}

void SettingsMenuListener::Start() {
    // Kept for closeButtonClicked, which writes this same value back.
    inc = GameConstants::loadMyLanguage();
    ShowSound();
}

void SettingsMenuListener::OnDestroy() {
    tutorialQuestion_.Done();  // the dialog's event is class-level and outlives this screen
}

void SettingsMenuListener::ShowTime() {
    // Always the stored value: the label only shows it.
    if (timeLabel) timeLabel->SetText(std::to_string(ControllerScript::getGamePlayTimeFactor()));
}

void SettingsMenuListener::ShowSound() {
    // Asked for afresh instead of being passed in, so that the picture and the word agree with the
    // switch whoever changed it.
    const bool on = ControllerScript::isSoundOn();
    if (soundButton) soundButton->SetSprite(SoundSprite(on));
    if (soundLabel_) soundLabel_->SetText(on ? "ON" : "OFF");
}

namespace {

// An on/off switch: green "ON" or grey "OFF".
void ShowSwitch(UiButton* button, bool on) {
    // A switch whose button has not been set is simply not drawn; the setting behind it is
    // unaffected.
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<UiImage>()) {
        image->SetSprite(HomeScreens::Sprite(on ? "button_green" : "button_grey"));
    }
    if (auto* caption = button->gameObject()->GetComponentInChildren<UiText>(true)) {
        caption->SetText(on ? "ON" : "OFF");
    }
}

}  // namespace

void SettingsMenuListener::ShowReplays() {
    // The setting is a number and only 1 counts as on, the same test goalReplaysOnOff makes.
    ShowSwitch(replaysButton_, GameConstants::getGoalReplays() == 1);
}

void SettingsMenuListener::ShowAnalytics() {
    ShowSwitch(analyticsButton_, Analytics::Enabled());
}

void SettingsMenuListener::analyticsOnOff() {
    // Flips the value in force at the moment of the press, then redraws from it, so the button
    // keeps no state of its own that could drift.
    Analytics::SetEnabled(!Analytics::Enabled());
    ShowAnalytics();
}

void SettingsMenuListener::goalReplaysOnOff() {
    // A stored value other than 1 counts as off, so one press from such a value turns the replays
    // on.
    GameConstants::setGoalReplays(GameConstants::getGoalReplays() == 1 ? 0 : 1);
    ShowReplays();
}

void SettingsMenuListener::ShowGraphics() {
    const GraphicsPreset chosen = Graphics::Stored();
    // Repaints every level and not just the one pressed, because the level chosen before has to go
    // back to grey.
    for (size_t i = 0; i < std::size(kGraphics); ++i) {
        UiButton* b = graphicsButtons_[i];
        if (!b) continue;
        if (auto* image = b->gameObject()->GetComponent<UiImage>()) {
            image->SetSprite(HomeScreens::Sprite(kGraphics[i].preset == chosen ? "button_green"
                                                                               : "button_grey"));
        }
    }
}

void SettingsMenuListener::increaseTime() {
    // No limit is checked here, so any range for the match length has to be kept by
    // ControllerScript. Reading the value back in ShowTime means the label shows what was actually
    // settled on.
    ControllerScript::increaseGamePlayTime();
    ShowTime();
}

void SettingsMenuListener::decreaseTime() {
    ControllerScript::decreaseGamePlayTime();
    ShowTime();
}

void SettingsMenuListener::gameSoundOnOff() {
    // The picture of the new state first, then the switch.
    const bool on = !ControllerScript::isSoundOn();
    if (soundButton) soundButton->SetSprite(SoundSprite(on));
    ControllerScript::toggleSoundOnOff(on);
    // Reads the switch back and redraws, which also updates the ON or OFF text that the early
    // picture change leaves alone.
    ShowSound();
}

void SettingsMenuListener::setGraphics(GraphicsPreset preset) {
    // Chosen first and shown second, since ShowGraphics lights the button of the stored preset and
    // is not told which one was pressed.
    Graphics::Choose(preset);
    ShowGraphics();
}

void SettingsMenuListener::teamSelectionButtonClicked() {
    HomeScreens::HandOver(TL_OPEN_SCREEN(teamSelection), gameObject());
}

void SettingsMenuListener::showTutorialButton() {
    // The confirmation holds a pointer to this screen, which is why OnDestroy has to end the
    // question if the screen goes first.
    tutorialQuestion_.Ask(kTutorialQuestion, [this] { TutorialConfirmed(); });
}

// Ends the question before starting the tutorial, so that nothing of this screen is used once
// displayTutorial has been called.
void SettingsMenuListener::TutorialConfirmed() {
    tutorialQuestion_.Done();  // it runs once
    ControllerScript::displayTutorial();
}

void SettingsMenuListener::moreGamesButtonClicked() {
    MatchEndFlow::MoreGames();
}

// Serves both presses of a reset. The first takes resetCount from 0 to 1, raises the warning and
// returns; the second takes it to 2, passes the check and erases. The lines before the check run
// on both presses, so they must never touch the saved progress.
void SettingsMenuListener::clearAllProgress() {
    ++resetCount;
    if (resetWarningLabel) resetWarningLabel->SetText(kResetWarning);
    if (okLabel) okLabel->SetText(kResetNow);
    if (resetWarning) resetWarning->SetActive(true);
    // Locks the rows under the warning, so that no setting can be changed and no other screen
    // opened from them while the question stands. cancelReset unlocks them.
    if (rows_) rows_->interactable = false;
    if (resetCount < 2) return;
    if (resetWarning) resetWarning->SetActive(false);
    // The progress is erased and the menu state set before the main menu scene is asked for, so
    // that the scene starts from the cleared values and not the old ones.
    HomeScreens::EraseAllProgress();
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
    resetCount = 0;
}

void SettingsMenuListener::cancelReset() {
    // Without this the next press of RESET ALL would count as the second one and erase with no
    // warning.
    resetCount = 0;
    if (resetWarning) resetWarning->SetActive(false);
    if (rows_) rows_->interactable = true;
}

// Saves the language value and makes sure some screen remains before removing this one. With
// GameConstants::SettingButton set, both steps are skipped and the settings just close.
void SettingsMenuListener::closeButtonClicked() {
    if (!GameConstants::SettingButton) {
        GameConstants::saveMyLanguage(inc);
        // Opened over the main menu (or any screen), the settings only close: never a second
        // main menu. Opened in place of the welcome screen, the main menu takes their place.
        const bool screenBeneath = GameObject::FindWithTag(MainMenuListener::kTag) ||
                                   HomeScreens::OtherScreenOpen(gameObject());
        // The main menu is opened only when no screen lies beneath, because the second test is not
        // reached otherwise. If it does not open, the settings stay up, so the user is not left
        // with an empty view; the language value has been saved by then.
        if (!screenBeneath && !TL_OPEN_SCREEN(mainMenu)) return;
    }
    GameObject::Destroy(gameObject());
}

}  // namespace tl
