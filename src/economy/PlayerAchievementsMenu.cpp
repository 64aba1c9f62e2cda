// PlayerAchievementsMenu: the progress screen's layout, figures and win-rate bar.
#include "economy/PlayerAchievementsMenu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/Sounds.h"
#include "economy/AchievementManager.h"
#include "economy/GameConstants.h"
#include "economy/ShopScreens.h"
#include "match/ControllerScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using A = AchievementNames;

constexpr glm::vec2 kPanel{1180.0f, 590.0f};
// Anchor at the middle of the top edge: x counts from the panel's centre line, and y is negative
// downwards.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kLeft = -290.0f;  // centre of the figures' half
constexpr float kRight = 290.0f;  // centre of the level's half

// What each achievement asks, as the player reads it.
const char* Caption(A a) {
    // There is no default case, so a compiler that checks enum switches can point out an
    // achievement without a caption. The empty string covers a value outside the list.
    switch (a) {
        case A::UNLOCKKNOCKOUT: return "Unlock the knockout";
        case A::UNLOCKTOURNAMENT: return "Unlock the World Cup";
        case A::DRAWAMATCH: return "Draw a match";
        case A::MAKE7GOALS: return "Score 7 goals";
        case A::MAKE10GOALS: return "Score 10 goals";
        case A::WIN10MATCHES: return "Win 10 matches";
        case A::WIN5CONTINOUSMATHCES: return "Win 5 in a row";
        case A::WINKNOCKOUT: return "Win sudden death";
        case A::WINTOURNAMENT: return "Win the World Cup";
        case A::WINLEAGUAE: return "Win the league";
        case A::EARN1000COINS: return "Hold 1000 coins";
    }
    return "";
}

// A figure: its value over its caption.
UiText* Figure(UiRect* panel, const char* name, const char* caption, glm::vec2 at) {
    // The zero is a placeholder until FillLabels runs. The caption is a separate object, 36 units
    // lower, named after the figure with "Caption" added.
    UiText* value = HomeScreens::Text(panel, name, "0", 34.0f, kTop, at, {170.0f, 44.0f});
    value->color = HomeScreens::kGold;
    HomeScreens::Words(panel, (std::string(name) + "Caption").c_str(), caption, 18.0f, kTop,
                       at + glm::vec2(0.0f, -36.0f), {170.0f, 26.0f});
    return value;
}

UiText* LeftText(UiRect* panel, const char* name, const std::string& text, float size,
                 glm::vec2 at, glm::vec2 box) {
    // The box is centred across on `at`, so the text begins half a box width to its left.
    UiText* label = HomeScreens::Text(panel, name, text, size, kTop, at, box);
    label->alignment = UiTextAnchor::MIDDLE_LEFT;
    return label;
}

// A picture with an optional icon inside it. ShowAchievements reaches the icon as child 0 of the
// returned image's object, so the icon has to stay the first child; with a null icon there is no
// child.
UiImage* Round(UiRect* parent, const char* name, const char* back, const char* icon,
               glm::vec2 at, float size) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(kTop, at, {size, size});
    // The middle pivot makes `at` the centre of the picture.
    rect->pivot = {0.5f, 0.5f};
    UiImage* image = MatchScreens::Image(rect, back);
    // Neither the back nor the icon catches presses, so they do not block a control beneath them.
    image->raycastTarget = false;
    if (icon) {
        UiRect* iconRect = UiRect::Create("Icon", rect);
        // A margin of a fifth on each side: a mark of 40 gets margins of 8 and an icon of 24.
        iconRect->Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
        MatchScreens::Image(iconRect, icon)->raycastTarget = false;
    }
    return image;
}

// Expects a figure already in percent and does no scaling: 54.321 becomes "54.32 %". The doubled
// percent sign in the format prints a single one.
std::string Percentage(float stored) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(stored));
    return text;
}

// A missing label is skipped, so callers need no check of their own.
void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Takes a fraction, not a percentage, and limits it to 0..1. The slider's change listeners are not
// called, as this is display and not input.
void SetBar(UiSlider* bar, float value) {
    if (bar) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

// Creates every object with placeholder figures and keeps pointers to those that change. Start
// fills them in later. The achievement rows are not kept one by one; they are found again by name
// and child order, so both are part of the contract with ShowAchievements.
void PlayerAchievementsMenu::Build(GameObject& root) {
    UiRect* panel = ShopScreens::MenuFrame(root, kPanel, -38.0f);
    auto* self = root.AddComponent<PlayerAchievementsMenu>();
    self->panel_ = panel;
    HomeScreens::Text(panel, "Title", "YOUR PROGRESS", 40.0f, kTop, {0.0f, -40.0f},
                      {700.0f, 52.0f})
        ->color = HomeScreens::kGold;

    // The win rate: its bar with the three stars along it, the figure and the help.
    LeftText(panel, "WinRateCaption", "WIN RATE", 26.0f, {kLeft - 130.0f, -100.0f},
             {220.0f, 34.0f});
    self->percentageSliderLabel =
        HomeScreens::Text(panel, "percentageSliderLabel", "0%", 34.0f, kTop, {kLeft + 120.0f, -100.0f},
                          {130.0f, 40.0f});
    self->percentageSliderLabel->color = HomeScreens::kGold;
    UiRect* help = UiRect::Create("Help", panel);
    help->Place(kTop, {kLeft + 230.0f, -100.0f}, {44.0f, 44.0f});
    help->pivot = {0.5f, 0.5f};
    MatchScreens::Image(help, "round_blue");
    help->gameObject()->AddComponent<UiButton>()->onClick.AddListener(
        [self] { self->progressBarHelpButton(); });
    UiText* mark = HomeScreens::Text(help, "Mark", "?", 28.0f, {0.5f, 0.5f}, {0.0f, 1.0f},
                                     {40.0f, 40.0f});
    // Lets a press on the question mark reach the round button behind it.
    mark->raycastTarget = false;
    constexpr float kBarWidth = 500.0f;
    self->progressSlider = MatchScreens::Bar(panel, "progressSlider", kTop, {kLeft, -146.0f},
                                             {kBarWidth, 30.0f});
    self->progressSlider->gameObject()->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
    for (size_t i = 0; i < self->stars.size(); ++i) {
        // A star stands over the point of the bar its rate marks: a rate of 0.5 falls on the bar's
        // centre, -290. The cap below holds a star at the far end 18 units in, so a rate of 1
        // gives -58 instead of -40.
        const float x = kLeft - kBarWidth * 0.5f + kBarWidth * kStarRates[i];
        self->stars[i] = Round(panel, ("Star" + std::to_string(i + 1)).c_str(), "star_empty",
                               nullptr, {std::min(x, kLeft + kBarWidth * 0.5f - 18.0f), -190.0f},
                               38.0f);
    }

    // The lifetime figures, two rows of three.
    self->totalMatchesWonLabel = Figure(panel, "totalMatchesWonLabel", "Matches won", {kLeft - 180.0f, -250.0f});
    self->totalMatchesPlayedLabel =
        Figure(panel, "totalMatchesPlayedLabel", "Matches played", {kLeft, -250.0f});
    self->winRateLabel = Figure(panel, "winRateLabel", "Win rate", {kLeft + 180.0f, -250.0f});
    self->winRateLabel->text = "0%";  // the bar writes it as it climbs
    self->totalGoalsLabel = Figure(panel, "totalGoalsLabel", "Goals", {kLeft - 180.0f, -340.0f});
    self->totalPassLabel = Figure(panel, "totalPassLabel", "Passes", {kLeft, -340.0f});
    self->challengesLabel = Figure(panel, "challengesLabel", "Challenges won", {kLeft + 180.0f, -340.0f});

    // The last match.
    LeftText(panel, "LastMatch", "LAST MATCH", 22.0f, {kLeft - 130.0f, -422.0f}, {220.0f, 30.0f});
    // Holds the addresses of the member pointers, so one loop can build the three rows and store
    // each bar and label in its own field.
    struct Row {
        const char* name;
        const char* caption;
        UiSlider** bar;
        UiText** percentage;
    };
    const Row rows[] = {
        {"Possession", "Possession", &self->Possession, &self->PossessionPercentage},
        {"Passing", "Passing", &self->Passing, &self->PassingPercentage},
        {"Attacking", "Attack", &self->Attacking, &self->AttackingPercentage},
    };
    // The rows go down in steps of 38, at -462, -500 and -538, inside the panel's height of 590.
    float y = -462.0f;
    for (const Row& row : rows) {
        LeftText(panel, (std::string(row.name) + "Caption").c_str(), row.caption, 20.0f,
                 {kLeft - 170.0f, y}, {140.0f, 28.0f})
            ->fontStyle = FontStyle::REGULAR;
        *row.bar = MatchScreens::Bar(panel, row.name, kTop, {kLeft + 10.0f, y}, {240.0f, 22.0f});
        (*row.bar)->gameObject()->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
        *row.percentage = HomeScreens::Text(panel, (std::string(row.name) + "Percentage").c_str(),
                                            "0", 20.0f, kTop, {kLeft + 210.0f, y}, {120.0f, 28.0f});
        y -= 38.0f;
    }

    // The level and the achievements.
    UiImage* badge = Round(panel, "LevelBadge", "round_yellow", nullptr, {kRight - 170.0f, -120.0f}, 120.0f);
    // Made a child of the badge, so the number is placed from the badge's centre and moves with
    // it.
    self->levelLabel = HomeScreens::Text(badge->gameObject()->GetComponent<UiRect>(), "Level", "1",
                                         52.0f, {0.5f, 0.5f}, {0.0f, 2.0f}, {100.0f, 70.0f});
    LeftText(panel, "LevelCaption", "PLAYER LEVEL", 30.0f, {kRight + 60.0f, -98.0f},
             {340.0f, 40.0f});
    self->achievementsLabel = LeftText(panel, "achievementsLabel", "0 / 11 achievements", 22.0f,
                                       {kRight + 60.0f, -140.0f}, {340.0f, 30.0f});
    self->achievementsLabel->color = HomeScreens::kSoft;

    UiRect* list = UiRect::Create("Achievements", panel);
    // The list and each entry are stretched over the whole panel, so the marks and captions inside
    // can use the panel's own coordinates.
    list->Stretch();
    self->list_ = list->gameObject();
    int i = 0;
    for (A a : AchievementManager::All()) {
        // Two columns, filled left to right and then down. Entry 3 lands in the right column at x
        // = 320, in row 1 at y = -274; entry 10 is alone in the last row at x = 40, y = -482.
        const float x = kRight + (i % 2 == 0 ? -250.0f : 30.0f);
        const float rowY = -222.0f - static_cast<float>(i / 2) * 52.0f;
        // The name is the key ShowAchievements looks the entry up by. The mark must be made first
        // and the caption second, as they are read back as children 0 and 1.
        UiRect* entry = UiRect::Create(std::string(AchievementManager::NameOf(a)), list);
        entry->Stretch();
        Round(entry, "Mark", "round_grey", "icon_lock", {x, rowY}, 40.0f);
        // The 230-wide box starts at x + 21, just clear of the mark, which ends at x + 20.
        LeftText(entry, "Caption", Caption(a), 20.0f, {x + 136.0f, rowY}, {230.0f, 36.0f});
        ++i;
    }

    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {kRight + 150.0f, 24.0f},
                         [self] { self->backButtonClicked(); }, {200.0f, 60.0f})
        ->cancelButton = true;

    // The tick of the climbing bar.
    self->progressIncreaseSound = root.AddComponent<AudioSource>();
    // If no clip is found the bar still climbs, silently: PlayProgressTick checks for it.
    self->progressIncreaseSound->setClip(Resources::Find<AudioClip>(Sounds::kTypeWriter));
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
}

// The figures are read once, when the screen starts. After that Update moves the win-rate bar but
// does not read the totals again.
void PlayerAchievementsMenu::Start() {
    AchievementManager::CheckProgress();  // the figures below may have earned one
    FillLabels();
    ShowAchievements();
}

// Sets the win rate as a target and puts its bar at zero; StepWinRateBar does the climbing. The
// sound setting is also read here, so a later change does not reach this screen.
void PlayerAchievementsMenu::FillLabels() {
    isSoundEnabled = ControllerScript::isSoundOn();
    SetBar(progressSlider, 0.0f);
    const int won = GameConstants::totalNumberOfMatchesWon();
    const int played = GameConstants::totalNumberOfMatchesPlayed();
    // Keeps the division below from dividing by zero. With no match played, the figures in this
    // branch show zero whatever the other totals hold.
    if (played <= 0) {
        winPercentage = 0.0f;
        SetText(totalMatchesWonLabel, "0");
        SetText(totalMatchesPlayedLabel, "0");
        SetText(totalGoalsLabel, "0");
        SetText(winRateLabel, "0%");
        for (UiSlider* bar : {Possession, Passing, Attacking}) SetBar(bar, 0.0f);
        for (UiText* label : {PossessionPercentage, PassingPercentage, AttackingPercentage}) {
            SetText(label, "0");
        }
    } else {
        // Shootout wins count as wins but not as matches played, so the ratio can pass 1;
        // a rate over 100 % would also leave the bar climbing (and ticking) for ever.
        winPercentage =
            std::clamp(static_cast<float>(won) / static_cast<float>(played) * 100.0f, 0.0f, 100.0f);
        SetText(totalMatchesWonLabel, std::to_string(won));
        SetText(totalMatchesPlayedLabel, std::to_string(played));
        SetText(totalGoalsLabel, std::to_string(GameConstants::totalNumberOfGoals()));
        // The bars take the stored fractions and the labels the stored percentages. They are
        // separate values, and neither is worked out from the other here.
        SetBar(Possession, GameConstants::getPossession());
        SetBar(Passing, GameConstants::getPassing());
        SetBar(Attacking, GameConstants::getAttackSlider());
        SetText(PossessionPercentage, Percentage(GameConstants::getPossessionPercentage()));
        SetText(PassingPercentage, Percentage(GameConstants::getPassingPercentage()));
        SetText(AttackingPercentage, Percentage(GameConstants::getAttackPercentage()));
    }
    // Outside the branch above, so challenges and passes show their stored totals even when no
    // match has been played.
    SetText(challengesLabel, std::to_string(GameConstants::getTotalWinsChallenges()) + "/" +
                                 std::to_string(GameConstants::getTotalPlayedChallenges()));
    SetText(totalPassLabel, std::to_string(GameConstants::totalNumberOfPasses()));
}

// Must run after CheckProgress to include what was just earned. The level and the count are
// written even if the list is missing.
void PlayerAchievementsMenu::ShowAchievements() {
    SetText(levelLabel, std::to_string(AchievementManager::getPlayerLevel()));
    SetText(achievementsLabel, std::to_string(AchievementManager::UnlockedNames().size()) +
                                   " / " + std::to_string(AchievementManager::kCount) +
                                   " achievements");
    if (!list_) return;
    for (A a : AchievementManager::All()) {
        const bool unlocked = AchievementManager::IsAchievementUnlock(a);
        Transform* entry = nullptr;
        // Matches by name and not by index, so the rows may stand in another order than All().
        for (int i = 0; i < list_->transform().childCount(); ++i) {
            Transform* child = list_->transform().GetChild(i);
            if (child->gameObject()->name() == AchievementManager::NameOf(a)) entry = child;
        }
        // The code below takes child 0 as the mark and child 1 as the caption; an entry with fewer
        // children is left as it is.
        if (!entry || entry->childCount() < 2) continue;
        GameObject* markObject = entry->GetChild(0)->gameObject();
        if (auto* mark = markObject->GetComponent<UiImage>()) {
            mark->SetSprite(HomeScreens::Sprite(unlocked ? "round_green" : "round_grey"));
        }
        if (markObject->transform().childCount() > 0) {
            if (auto* icon = markObject->transform().GetChild(0)->gameObject()->GetComponent<UiImage>()) {
                icon->SetSprite(HomeScreens::Sprite(unlocked ? "icon_check" : "icon_lock"));
            }
        }
        if (auto* caption = entry->GetChild(1)->gameObject()->GetComponent<UiText>()) {
            // A locked caption keeps the soft colour, with its opacity scaled to 70 %.
            caption->color = unlocked ? glm::vec4(1.0f) : HomeScreens::kSoft * glm::vec4(1, 1, 1, 0.7f);
        }
    }
}

void PlayerAchievementsMenu::Update() {
    ShopScreens::FitBelowHeader(panel_, kPanel);
    StepWinRateBar();
}

// Moves the bar by one fixed step per frame, so its speed follows the frame rate and not the
// clock. The win-rate texts are written along the way and the stars are checked every frame.
void PlayerAchievementsMenu::StepWinRateBar() {
    if (!progressSlider) return;
    // winPercentage is 0..100 and the slider 0..1: 87.5 gives a target of 0.875.
    const float target = winPercentage / 100.0f;
    if (progressSlider->value() < target) {
        PlayProgressTick();
        // Stops on the target rather than a float's width past it.
        progressSlider->SetValueWithoutNotify(std::min(progressSlider->value() + kBarStep, target));
        // Cuts to whole percents, so 87.5 shows as "87%". The small addition makes up for float
        // rounding: 49.99995 shows as 50, not 49.
        const std::string shown =
            std::to_string(static_cast<int>(progressSlider->value() * 100.0f + 1e-4f)) + "%";
        SetText(percentageSliderLabel, shown);
        SetText(winRateLabel, shown);
    } else if (progressIncreaseSound) {
        // The bar has reached its target, so the sound source is removed. Clearing the pointer
        // makes this happen once; at a win rate of zero it happens on the first frame.
        GameObject::Destroy(progressIncreaseSound);
        progressIncreaseSound = nullptr;
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // The tolerance lights a star whose rate the bar has reached except for a rounding error.
        const bool lit = progressSlider->value() + 1e-4f >= kStarRates[i];
        stars[i]->SetSprite(HomeScreens::Sprite(lit ? "star" : "star_empty"));
    }
}

void PlayerAchievementsMenu::PlayProgressTick() {
    // Stays silent when sound is off, the source has been removed or its clip was not found.
    if (!isSoundEnabled || !progressIncreaseSound || !progressIncreaseSound->clip()) return;
    if (progressIncreaseSound->isPlaying()) return;  // one tick at a time, never stacked
    progressIncreaseSound->Play();
}

// Passes the new screen and this one on together; both ways out of the screen go through here.
void PlayerAchievementsMenu::Replace(GameObject* next) {
    HomeScreens::HandOver(next, gameObject());
}

void PlayerAchievementsMenu::backButtonClicked() {
    // The menu state is set before the welcome screen is opened, so code that runs during the
    // opening sees the new state.
    MenuManager::state = MenuState::MAIN_MENU;
    Replace(TL_OPEN_SCREEN(welcomeMenu));
}

// Goes to the same screen as Back but leaves MenuManager::state as it was.
void PlayerAchievementsMenu::ExtrabuttonClicked() {
    Replace(TL_OPEN_SCREEN(welcomeMenu));
}

void PlayerAchievementsMenu::progressBarHelpButton() {
    // A class-level flag, so it has to be set before the dialog is asked for; it is not put back
    // here.
    AlertDialogManager::shouldShowCoinWidget = false;
    AlertDialogManager::Ask(kHelpText, /*closeButton=*/true, nullptr);
}

}  // namespace tl
