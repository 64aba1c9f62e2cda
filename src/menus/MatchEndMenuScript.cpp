// MatchEndMenuScript: the quick-match end screen.
#include "menus/MatchEndMenuScript.h"

#include <cmath>
#include <string>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameStatsScript.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {
namespace {

constexpr float kFactorGrowth = 0.0005f;  // per frame: the bars fill faster and faster

UiSlider* Bar(UiRect* panel, const char* name, const char* caption, float y) {
    MatchScreens::Label(panel, name, caption, 20.0f, {-190.0f, y}, {160.0f, 28.0f});
    UiRect* track = UiRect::Create(std::string(name) + "Bar", panel);
    track->Place({0.5f, 1.0f}, {80.0f, y}, {300.0f, 24.0f});
    track->gameObject()->AddComponent<UiImage>()->SetSprite(
        Resources::Find<ImageData>("Sprites/bar_back"));
    UiRect* fill = UiRect::Create("Fill", track);
    fill->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill->sizeDelta = {0.0f, 0.0f};
    auto* fillImage = fill->gameObject()->AddComponent<UiImage>();
    fillImage->SetSprite(Resources::Find<ImageData>("Sprites/bar_sprint"));
    fillImage->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<UiSlider>();
    slider->interactable = false;
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

void Grow(UiSlider* bar, float target, float step) {
    if (bar && bar->value() < target) bar->SetValueWithoutNotify(bar->value() + step);
}

}  // namespace

void MatchEndMenuScript::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 520.0f});
    auto* self = root.AddComponent<MatchEndMenuScript>();

    self->winBonusLabel =
        MatchScreens::Label(panel, "Result", "", 44.0f, {0.0f, -50.0f}, {560.0f, 56.0f});
    self->winBonusLabel->fontStyle = FontStyle::BOLD;
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 26.0f, {-190.0f, -115.0f}, {200.0f, 36.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 32.0f, {0.0f, -115.0f}, {140.0f, 36.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 26.0f, {190.0f, -115.0f}, {200.0f, 36.0f});
    self->poss = Bar(panel, "Possession", "Possession", -175.0f);
    self->pass = Bar(panel, "Passing", "Passing", -215.0f);
    self->attack = Bar(panel, "Attack", "Attack", -255.0f);

    MatchScreens::Label(panel, "CoinsCaption", "Coins", 22.0f, {-60.0f, -315.0f}, {120.0f, 36.0f});
    self->coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 30.0f, {40.0f, -315.0f}, {120.0f, 36.0f});
    self->coins2xText =
        MatchScreens::Label(panel, "Coins2x", "", 18.0f, {0.0f, -355.0f}, {300.0f, 26.0f});

    MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {0.0f, 30.0f},
                         [self] { self->ResumeButtonClicked(); });
}

float MatchEndMenuScript::PossessionFor(int d) {
    if (d > 9) return 1.0f;
    if (d > 5) return 0.9f;
    if (d > 2) return 0.6f;
    if (d > 0) return 0.55f;
    return 0.3f;
}

float MatchEndMenuScript::PassingFor(int ownPasses, int otherPasses) {
    // The +1 keeps a match without passes defined (and the bar never quite full).
    return static_cast<float>(ownPasses) / static_cast<float>(ownPasses + otherPasses + 1);
}

float MatchEndMenuScript::AttackFor(int ownGoals, int otherGoals) {
    if (ownGoals + otherGoals <= 0) return 0.0f;
    return static_cast<float>(ownGoals) / static_cast<float>(ownGoals + otherGoals);
}

void MatchEndMenuScript::Start() {
    share = this;
    if (team1Name) team1Name->SetText(ControllerScript::team1Name);
    if (team2Name) team2Name->SetText(ControllerScript::team2Name);
    if (goalLabel) {
        goalLabel->SetText(std::to_string(GameStatsScript::ownTeamGoals) + " - " +
                           std::to_string(GameStatsScript::otherTeamGoals));
    }

    possValue =
        PossessionFor(GameStatsScript::ownTempTeamGoals - GameStatsScript::otherTempTeamGoals);
    passValue = PassingFor(GameStatsScript::ownTeamPasses, GameStatsScript::otherTeamPasses);
    attackValue = AttackFor(GameStatsScript::ownTeamGoals, GameStatsScript::otherTeamGoals);
    GameConstants::recordTotalGoals(GameStatsScript::ownTempTeamGoals);
    GameConstants::recordTotalPasses(GameStatsScript::ownTeamPasses);

    switch (GameConstants::winner) {
        case Winner::PLAYER: {
            if (winBonusLabel) winBonusLabel->SetText("Winner");
            const int earned = GameConstants::CoinsEarnQuickMatchWin;
            // Start runs once per screen, so the win is paid once.
            GameConstants::updateCoins(GameConstants::getCoins() + earned);
            if (coinLabel) coinLabel->SetText(std::to_string(earned));
            coins2x = 2 * earned;
            if (coins2xText) coins2xText->SetText("2x");
            break;
        }
        case Winner::AI:
            if (winBonusLabel) winBonusLabel->SetText(" Loss ");
            if (coinLabel) coinLabel->SetText("0");
            if (coins2xText) coins2xText->SetText(" 0 ");
            break;
        case Winner::DRAW:
            if (winBonusLabel) winBonusLabel->SetText("draw ");
            if (coinLabel) coinLabel->SetText("0");
            if (coins2xText) coins2xText->SetText(" 40 ");
            break;
    }
    GameStatsScript::resetStatsData();
}

void MatchEndMenuScript::Update() {
    factor += kFactorGrowth;
    Grow(poss, possValue, factor);
    Grow(pass, passValue, factor);
    Grow(attack, attackValue, factor);
}

void MatchEndMenuScript::ResumeButtonClicked() {
    auto valueOf = [](UiSlider* s) { return s ? s->value() : 0.0f; };
    const float p = std::round(valueOf(poss));
    const float ps = std::round(valueOf(pass));
    const float a = std::round(valueOf(attack));
    GameConstants::setPossession(p);
    GameConstants::setPassing(ps);
    GameConstants::setAttackSlider(a);
    GameConstants::setPossessionPercentage(p);
    GameConstants::setPassingPercentage(ps);
    GameConstants::setAttackingPercentage(a);
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

void MatchEndMenuScript::OnDestroy() {
    if (share == this) share = nullptr;
}

}  // namespace tl
