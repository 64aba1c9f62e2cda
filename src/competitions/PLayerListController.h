// PLayerListController: the line-up screen (`PlayerLineUpMenu3d`) between the versus screen
// and the kit screen: both flags, names, kits, skill bars and line-ups, and the two
// footballers facing each other. Next goes on to the kit screen, Kick Off straight to the
// match, Back returns to the versus screen.
//
// A line-up is a list of slots: the first comes from the team's entry in the line-up
// table (TeamLineUps), the others are the screen's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "competitions/VersusLayout.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class PLayerListController : public Component {
public:
    static constexpr int kLineUpSlots = 11;
    static constexpr float kFiguresWait = 2.0f;  // game seconds after the figures come out

    UiText* ownTeamName = nullptr;
    UiText* opponentTeamName = nullptr;
    UiImage* ownFlag = nullptr;
    UiImage* opponentFlag = nullptr;
    UiImage* ownKit = nullptr;       // "Uniforms/" + team1Name
    UiImage* opponentKit = nullptr;  // "Uniforms/" + team2Name
    UiText* ownLineUp = nullptr;
    UiText* opponentLineUp = nullptr;
    PercentBar ownTeamSkills;
    PercentBar opponentTeamSkills;
    std::vector<std::string> tempList;          // the user's slots
    std::vector<std::string> tempListOpponent;  // the opponent's slots
    int value = 0;                              // counts the figures' showings
    Ref<GameObject> ownFigure;
    Ref<GameObject> opponentFigure;

    static void Build(GameObject& root);

    // The team's entry put into the first slot, then every slot followed by `ending`.
    static std::string LineUpText(std::vector<std::string>& slots, std::string_view team,
                                  std::string_view ending);

    void NextButtonClicked();
    void KickOff();
    void BackButtonClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowFigures();
};

}  // namespace tl
