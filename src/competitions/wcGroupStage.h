// wcGroupStage: the World Cup's group screen (`WorldcupMenu`, also "Menus/wcGroupStage").
// It draws the field of 16 (the user's team in group A), shows the four group tables,
// schedules the user's next group opponent (the best-placed group A team not yet met) and,
// after the third match day, leads the qualified user to the knockouts or offers the reset.
//
// Also the group stage's rules for the rest of the World Cup: the line-up, the draw, the
// table order and the qualifiers of each group.
//
// Sections: the field and the draw; the qualifiers; the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "competitions/tournamentTeam.h"
#include "competitions/wcTournament.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class wcGroupStage : public Component {
public:
    static constexpr int kTeams = 16;
    static constexpr int kGroups = 4;
    static constexpr int kGroupSize = 4;
    static constexpr const char* kStandIn = "Canada";  // takes the user's place in the field
    static constexpr const char* kQualifiedText =
        "good job. you have qualified for worldcup knockouts !!!";
    static constexpr const char* kResetQuestion = "reset the tournament? all changes will be lost.";

    // ---- the field and the draw -----------------------------------------------------------
    // The 16 teams: the user's team first, then entries 1 to 15 of the top international
    // list, "Canada" standing in for the user's team where it is one of those.
    static std::array<std::string, kTeams> teamLineUp(std::string_view userTeam);
    // Fills the empty master list in draw order: the user's team, then line-up 15 down to 1
    // (groups A to D of four). No random element.
    static void tournamentRandomTeamSelection(const std::array<std::string, kTeams>& lineUp);
    // A master list the screens can work with: 16 named records, no name twice, the user's
    // team in group A and no team with more than three group matches. Anything else is a
    // broken save.
    static bool MasterListUsable(std::string_view userTeam);
    // Table order: more points first.
    static bool sortPlayerStatsSpeed(const tournamentTeam& a, const tournamentTeam& b);
    // The auxiliary labels carried in the records (never shown).
    static const std::array<const char*, 54> kTeamPlayerNames;

    // ---- the qualifiers -------------------------------------------------------------------
    // First and second of each group after the last display of that group; in group A the
    // user's team is a1 whenever it is in the top two ("" until then).
    static inline std::string a1, a2, b1, b2, c1, c2, d1, d2;
    static inline wcGroupStage* share = nullptr;  // the last group screen created
    // The qualifiers from the master list as a group screen shows them, for a screen that
    // opens without one having been shown in this run. Nothing when the list is unusable.
    static void ComputeQualifiers(std::string_view userTeam);
    // The user's team is one of the two group A qualifiers.
    static bool UserQualified(std::string_view userTeam);

    // ---- the screen -----------------------------------------------------------------------
    struct Row {
        UiImage* flag = nullptr;
        UiText* name = nullptr;
        UiText* won = nullptr;
        UiText* lost = nullptr;
        UiText* drawn = nullptr;
        UiText* points = nullptr;
        std::string team;  // the team on this row (its flag's name)
    };
    GameObject* gA = nullptr;  // the four group panels
    GameObject* gB = nullptr;
    GameObject* gC = nullptr;
    GameObject* gD = nullptr;
    std::array<std::array<Row, kGroupSize>, kGroups> wcGroups;  // wcGroupA..wcGroupD
    UiText* group = nullptr;
    UiText* matchTitleLabel = nullptr;
    UiText* resetWC = nullptr;
    int resetCount = 0;
    std::array<std::string, kTeams> wcTeamArray;
    std::array<wcTournament, kGroups> tournaments;  // tournament1..tournament4
    std::string a1PlayerName;  // this screen's copies of the group A qualifiers
    std::string a2PlayerName;

    static void Build(GameObject& root);

    void groupA() { ShowGroup(0); }
    void groupB() { ShowGroup(1); }
    void groupC() { ShowGroup(2); }
    void groupD() { ShowGroup(3); }
    void nextButtonClicked();
    void backButtonClicked();
    void resetWorldCup();
    void AlertDialogConfirmButtonClicked();
    void resetWorldCupAllSettings();

    int shownGroup() const { return shown_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowGroup(int g);
    void ScheduleNextOpponent();
    void OpenAndClose(GameObject* next);
    void DropHandler();

    int shown_ = 0;
    uint64_t handler_ = 0;  // on the alert dialog's event while a question of ours is up
    Ref<GameObject> question_;
};

}  // namespace tl
