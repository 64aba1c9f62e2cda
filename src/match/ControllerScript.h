// ControllerScript: the match set-up handed across the scene change (who plays, in which
// mode, how long), the scene-loading operations, a few persisted preferences, the
// opponent-strength table and the catalogue of team names. Class-level only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class ControllerScript {
public:
    ControllerScript() = delete;

    // ---- Match set-up ---------------------------------------------------------------------
    static inline int team1 = 0;               // user's team number; never changes from 0
    static inline int team2 = 0;               // opponent number (map: level, tournament: stage)
    static inline std::string team1Name;       // user's team, also its flag "Flags/" + name
    static inline std::string team2Name;       // opponent team, same use
    static inline std::string myRegion;        // region of the region team-selection screen
    static inline bool isTorunament = false;   // read by the tournament opponent drawing
    static inline bool sprintEnabled = false;  // the sprint control is held
    static inline bool powerEnabled = false;   // the power control was pressed

    // ---- Team catalogue (filled once, never changed) ----------------------------------------
    // Each name is also the key of its flag picture, so the spelling is part of the data.
    static constexpr std::array<std::string_view, 9> AmericanTeams = {
        "USA",     "Canada", "Panama", "Uruguay",  "Venezuela",
        "Jamaica", "Mexico", "Brazil", "Argentina"};
    static constexpr std::array<std::string_view, 7> AfricanTeams = {
        "Angola", "Ukraine", "South Africa", "Nicaragua", "Senegal", "Egypt", "Ivory Coast"};
    static constexpr std::array<std::string_view, 5> OceanicTeams = {"Newzealand", "Indonesia",
                                                                     "Fiji", "PNG", "Austrailia"};
    static constexpr std::array<std::string_view, 12> AsianTeams = {
        "China", "Cuba",       "Dominican", "North Korea", "India",       "Iraq",
        "Japan", "Kazakhstan", "Pakistan",  "Philippines", "South Korea", "Thailand"};
    static constexpr std::array<std::string_view, 12> EuropianTeams = {
        "Turkey",  "Poland",  "Russia", "Bulgaria", "France",   "Serbia",
        "England", "Ireland", "Italy",  "Spain",    "Portugal", "Germany"};
    // "Australia" here and "Austrailia" above are two teams with two flags.
    static constexpr std::array<std::string_view, 12> LeagueTeams = {
        "Russia", "Saudi Arabia", "Egypt",     "Uruguay", "Portugal",  "Spain",
        "Mexico", "Iran",         "Argentina", "France",  "Australia", "Denmark"};
    // A table despite its name: the user's own side and the opponents of quick match,
    // world map, World Cup and penalties.
    static constexpr std::array<std::string_view, 28> getArrayOfTopInternationalTeams = {
        "Sweden",      "Austrailia",   "Belgium", "England",    "Germany", "India",   "Ireland",
        "Newzealand",  "Pakistan",     "Spain",   "Argentina",  "USA",     "Denmark", "Russia",
        "Mexico",      "Saudi Arabia", "Canada",  "Iraq",       "France",  "Turkey",  "Japan",
        "Switzerland", "South Korea",  "Poland",  "Costa Rica", "Serbia",  "Egypt",   "Iran"};

    // A team's name as a player reads it ("Austrailia" -> "Australia", "Newzealand" ->
    // "New Zealand"); the catalogue's own spelling stays the key of flags, kits and saves.
    static std::string displayName(std::string_view team);

    // A fresh copy of the league names, for the league draw to shuffle.
    static std::vector<std::string> getArrayOfLeagueTeams();
    // Team number of the current mode -> name. Refreshes the opponent strength first; for
    // the modes with a table it also stores the name in team2Name. Modes without a table
    // give "" and leave team2Name alone.
    static std::string getTeamNameInt(int TeamNumber);
    // The quick-match draw of the main menu: a number in [1, 28) of the top international
    // list whose name is not the user's team (team1Name), drawn again until it is not.
    // Sets team2, team2Name and MainMenuListener::randomOpponent and returns the number.
    static int drawQuickMatchOpponent();
    // Sets ENEMY_SPEED_VALUE, ENEMY_DEFENCE_VALUE and ENEMY_ATTACK_VALUE of GameConstants
    // from the user's lifetime wins ("MatchesWon").
    static void setDifficultyLevel();

    // ---- Persisted preferences (every setter flushes) ---------------------------------------
    static bool isSoundOn();
    static void toggleSoundOnOff(bool on);
    static bool isPlayingFirstTime();
    static void playedFirstTime();
    static bool isClickedFirstTime();
    static void clickedFirstTime();
    static bool hasUserRatedApp();
    static void userHasRatedApp();
    // "MatchedWon": this holder's own win counter, not the lifetime "MatchesWon".
    static int totalNumberOfMatchesWon();
    static void recordAMatchWon();

    // Match length 1..6 (default 5); a stored value outside that range reads as 5 and a
    // request outside it is ignored.
    static int getGamePlayTimeFactor();
    static void setGamePlayTimeFactor(int factor);
    static void increaseGamePlayTime();  // 1 -> 2 -> ... -> 6 -> 1
    static void decreaseGamePlayTime();  // 6 -> 5 -> ... -> 1 -> 6

    // ---- Scenes ---------------------------------------------------------------------------
    // Each sets the time scale to 1, puts up the loading screen and asks for the scene; the
    // loading screen goes with the old scene. A scene the build lacks is logged and changes
    // nothing.
    static void LoadGamePlayScene();     // "Football_Match": every match but penalties
    static void LoadPenaltyScene();      // "PenaltyScene"
    static void LoadMainMenuScene();     // "MainMenuScene"
    static void LoadLevelMenuScene();    // "MapScene": the world map
    static void LoadVictoryMenuScene();  // "Victory Scene": the league trophy
    static void LoadEntranceScene();     // "EntranceScene": the players' entrance
    // A new match from the set-up screens (kit, ball, stadium): the players' entrance
    // first when the build has it, then the match. A shootout, and a build without the
    // entrance, go straight to their scene. Restarts load the match scene themselves.
    static void LoadNewMatchScene();
    static void LoadTrainingScene();     // "Training_Match": free training
    // The tutorial match: opponent 1, mode TUTORIAL, then the match scene.
    static void displayTutorial();

    static constexpr int kMinGamePlayTime = 1;
    static constexpr int kMaxGamePlayTime = 6;

private:
    static void loadSceneBehindLoadingScreen(std::string_view scene);
};

}  // namespace tl
