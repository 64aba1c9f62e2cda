// MatchEndMenuScript: the quick-match end screen. It shows the result and the statistics
// bars, pays a win once, and its continue leaves the match for the main menu.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiSlider;
class UiText;

class MatchEndMenuScript : public Component {
public:
    static inline MatchEndMenuScript* share = nullptr;

    UiText* coinLabel = nullptr;
    UiText* winBonusLabel = nullptr;
    UiText* team1Name = nullptr;
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* coins2xText = nullptr;
    int coins2x = 0;
    UiSlider* poss = nullptr;
    UiSlider* pass = nullptr;
    UiSlider* attack = nullptr;
    float possValue = 0.0f;
    float passValue = 0.0f;
    float attackValue = 0.0f;
    float factor = 0.0f;

    static void Build(GameObject& root);

    // The bar targets for a final score and the passes of both sides.
    static float PossessionFor(int goalDifference);
    static float PassingFor(int ownPasses, int otherPasses);
    static float AttackFor(int ownGoals, int otherGoals);

    void ResumeButtonClicked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace tl
