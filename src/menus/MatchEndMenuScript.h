// MatchEndMenuScript: the quick-match end screen (also career levels, daily challenges and
// shootouts). It shows the result, the statistics bars and what the match earned, applies
// the career unlocks, and leaves the match: continue, restart or quit. The win itself was
// paid by the coin screen before it; this screen only shows the amount and offers to double it.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiRect;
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
    UiText* levelUnlockedLabel = nullptr;
    UiText* coins2xText = nullptr;
    int coins2x = 0;  // what the doubling video would bring
    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    GameObject* DoubleCoins = nullptr;  // the doubling offer's button
    GameObject* EarnCoins = nullptr;    // the earn-coins offer's button
    UiSlider* poss = nullptr;
    UiSlider* pass = nullptr;
    UiSlider* attack = nullptr;
    float possValue = 0.0f;  // where the bars stop
    float passValue = 0.0f;
    float attackValue = 0.0f;
    float factor = 0.0f;  // the bars' growth per frame; itself grows every frame

    static void Build(GameObject& root);
    // A statistics bar with its caption on `panel`, `y` below the panel's top (the World
    // Cup's end screen has the same three).
    static UiSlider* Bar(UiRect* panel, const char* name, const char* caption, float y);

    // The bar targets for a final score and the passes of both sides.
    static float PossessionFor(int goalDifference);
    static float PassingFor(int ownPasses, int otherPasses);
    static float AttackFor(int ownGoals, int otherGoals);
    // Unlocks what winning level `country` of `region` opens (the next level, or the next
    // region after a region's last level) and returns the message that says so.
    static std::string UnlockAfterLevel(std::string_view region, int country);
    // What winning that level opens: the next region's key or the region's next level
    // ("Africa", "America_4"); "" after the last level of the last region.
    static std::string OpenedBy(std::string_view region, int country);

    void ResumeButtonClicked();
    void EndMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void QuitMatch();
    void RestartButtonClicked();
    void CollectCoins();
    void ShowRewardVideo();
    void MoreGamesButtonCLicked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The six stored statistics, from the bars as they stand.
    void StoreBars(bool rounded) const;
};

}  // namespace tl
