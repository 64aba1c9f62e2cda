// SelectEnemyPlayerScript: the versus screen (`versusMenu`) every match is set up on. It
// shows both teams with their flags, footballers and strength and skill bars, settles the
// opponent for the mode (quick matches and shootouts reveal the main menu's draw through a
// roulette of flags), lets the user browse and buy opponents there, sets the match length,
// and leads on to the line-up screen.
//
// Browsing (up/down and the region buttons) and buying are offered in quick matches and
// shootouts only; the other modes bring their opponent from their own screens. Prices are
// indexed by team number and only numbers 0..9 have one: any other number is not for sale.
#pragma once

#include <cstdint>
#include <string>

#include "competitions/VersusLayout.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class EnemyInstantiationScript;
class GameObject;
class UiButton;
class UiImage;
class UiText;

class SelectEnemyPlayerScript : public Component {
public:
    static constexpr int kRouletteFlags = 10;        // flags shown before the draw
    static constexpr float kRouletteStep = 0.1f;     // game seconds per flag
    static constexpr float kRouletteTween = 0.08f;   // the flag's pop, real seconds
    static constexpr int kRouletteFirst = 1;         // previews are drawn in [1, 20)
    static constexpr int kRouletteEnd = 20;
    static constexpr int kRegions = 6;

    // The region button's cycle, from the default `region` of 1.
    static constexpr const char* kRegionCycle[kRegions] = {"Africa", "Asia",   "Oceania",
                                                           "Europe", "League", "America"};

    // The root of the last versus screen opened (kept after it closes; a Ref, so a closed
    // screen reads as none).
    static inline Ref<GameObject> versusMenu;

    int playerNum = 8;           // team number of the opponent shown
    int region = 1;              // position in the region cycle
    int opponentTeamNumber = 0;  // position inside the region, for the region browse
    int regionTeamLimit = 0;     // teams of the selected region
    int playerPrice = 0;         // price of the opponent shown (0 when not for sale or owned)

    UiText* ownTeamName = nullptr;
    UiText* opponentTeamName = nullptr;
    UiImage* ownFlag = nullptr;
    UiImage* opponentFlag = nullptr;
    UiText* levelInstructions = nullptr;
    UiText* currentRegion = nullptr;
    UiText* playerPriceLabel = nullptr;
    UiText* timeLabel = nullptr;
    PercentBar Speed;               // own strength
    PercentBar SpeedOpponent;       // opponent strength
    PercentBar ownTeamSkills;       // own skill
    PercentBar opponentTeamSkills;  // opponent skill
    UiButton* nextButton = nullptr;     // Start: waits for the roulette
    GameObject* buyButton = nullptr;
    GameObject* browseButtons = nullptr;  // up/down and the region row
    GameObject* priceRow = nullptr;
    Ref<EnemyInstantiationScript> enemyFigure;  // the opponent's footballer
    Ref<GameObject> ownFigure;                  // the user's footballer (its stand)
    Ref<GameObject> opponentFigure;             // the opponent's stand

    static void Build(GameObject& root);

    // ---- buttons ----------------------------------------------------------------------------
    void buttonUpClicked();
    void buttonDownClicked();
    void buyButtonClicked();
    void increaseTime();
    void decreaseTime();
    void changeRegion();
    void ChangeTeamUp();
    void ChangeTeamDown();
    void startMatchButtonClicked();
    void backButtonClicked();

    // ---- the opponent -------------------------------------------------------------------------
    // Shows opponent `playerNum`: name, flag, footballer, bars and price (and, on the first
    // call in a quick match or shootout, starts the roulette instead).
    void InstantiateEnemy();
    void updateEnemyPrice();
    // Confirms the shown opponent as the match's: team2 = playerNum.
    void updateTeam();
    // The roulette of flags ending on the main menu's draw; one at a time.
    void randomQuickSelection();
    bool isRouletteRunning() const { return rouletteRunning_; }
    // Whether opponent `n` has been bought ("Opponent_" + n).
    static bool isOwned(int n);
    // Whether opponent `n` has a price at all.
    static bool isForSale(int n);

    void Awake() override;
    void OnDestroy() override;

private:
    // The name of opponent `playerNum` in the mode's table (team2Name follows for the modes
    // with a table); a table-less mode keeps the opponent it was given.
    std::string LookUpOpponent();
    void ShowOpponentName(const std::string& team);
    void ShowOwnTeam();
    void ShowBars();
    void ShowMatchLength();
    void RouletteStep(int step);
    void FinishRoulette();
    void SetButtonsTakePresses(bool on);
    bool OffersBrowsing() const;
    // Steps `playerNum` once with `step`, again past the user's own team, and shows it.
    template <typename Step>
    void Browse(Step step);

    bool rouletteRunning_ = false;
    bool rouletteDone_ = false;  // this screen's roulette has shown the draw
    std::string shownTeam_;      // the catalogue name of the opponent shown
};

}  // namespace tl
