// wcKnockOutStage: the World Cup's knockout screen (`wcknockOuts`): the eight qualifiers,
// the semi-finalists, the finalists and the winner, and the user's fixed path through
// them: a quarter-final against group B's winner, a semi-final against group D's winner
// and a final against group C's runner-up. A lost or drawn knockout match ends the World
// Cup (the loss dialog); after the final its next button offers a new World Cup.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class wcKnockOutStage : public Component {
public:
    static constexpr const char* kResetQuestion =
        "it will reset current world cup progress. Continue anyway?";

    // A team's picture on the bracket: its flag with its name below.
    struct Slot {
        UiImage* image = nullptr;
        UiText* label = nullptr;
        std::string team;  // the team shown (its stored name; the label is for reading)
    };
    std::array<Slot, 8> qualifiers;
    std::array<Slot, 4> semiFinalist;
    std::array<Slot, 2> Finalist;
    UiImage* Winner = nullptr;
    UiText* WinnerLabel = nullptr;
    GameObject* fireworks = nullptr;
    GameObject* nextBtn = nullptr;
    std::array<std::string, 8> wcQualifiedTeam;
    std::array<std::string, 4> wcSemifinalTeam;
    std::array<std::string, 4> wcSemifinalPlayers;
    std::array<std::string, 2> wcfinalTeam;
    std::array<std::string, 2> wcfinalPlayers;

    static void Build(GameObject& root);

    void nextButtonClicked();
    void backBtn();
    void AlertDialogConfirmedButtonClicked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Show(Slot& slot, const std::string& team);
    // The user against the team on `opponent`, when the user is on `own`; else the loss.
    void PlayAgainst(const Slot& own, const Slot& opponent);
    void DropHandler();

    uint64_t handler_ = 0;
    Ref<GameObject> question_;
    GameObject* winnerBox_ = nullptr;  // the winner's flag and name, shown after the final
};

}  // namespace tl
