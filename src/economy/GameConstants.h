// GameConstants: the settings holder. Everything the game keeps for the whole run (values
// shared between scenes and screens), the constants of the coin economy and the
// competitions, and the typed accessors over the settings store for everything that must
// survive a restart: the wallet, lifetime statistics, footballer upgrades, unlock flags,
// choices and competition progress. No instances: every field and operation is class-level.
//
// Store conventions: booleans and unlock flags are ints (1 = set, anything else = not set);
// a missing key reads as the default next to it below. Writers marked "flush" write the store
// to permanent storage before they return; the others rely on the flush at orderly exit.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "competitions/leaguaeTeam.h"
#include "competitions/tournamentTeam.h"

namespace tl {

// Result of the last match from the user's side. The numbers are compared across screens.
enum class Winner : int {
    PLAYER = 0,  // the user's team won
    AI = 1,      // the opponent won (also when the user quits a match)
    DRAW = 2,
};

// Why the pending reward video was requested. The numbers are fixed.
enum class AdRewardStates : int {
    Pause = 0,         // pause menu
    MatchEnd = 1,      // no request uses it
    Insufficient = 2,  // insufficient-coins dialog and the earn-coins screen
    MapLevel = 3,      // world-map level dialog
    Header = 4,        // coins header
    Gift = 5,          // not used
    DoubleCoins = 6,   // not used
    HalfCoins = 7,     // end-of-match double-coins offer
    PowerKickAdd = 8,  // the in-match offer of more power kicks
};

class GameConstants {
public:
    GameConstants() = delete;

    // ---- Settings-store keys and their defaults ----------------------------------------
    static constexpr std::string_view kCoinsKey = "COINS_KEY";
    static constexpr int kDefaultCoins = 50;  // a fresh install starts with 50 coins
    static constexpr std::string_view kMatchesPlayedKey = "MatchesPlayed";
    static constexpr std::string_view kMatchesWonKey = "MatchesWon";
    static constexpr std::string_view kGoalsKey = "Goals";
    static constexpr std::string_view kPassesKey = "Passes";
    static constexpr std::string_view kPaneltyPlayedKey = "PaneltyPlayed";
    static constexpr std::string_view kPossessionKey = "Possession";      // ratio 0..1
    static constexpr std::string_view kPassingKey = "Passing";            // ratio 0..1
    static constexpr std::string_view kAttackSliderKey = "AttackSlider";  // ratio 0..1
    static constexpr std::string_view kPossessionPercentageKey = "Possession_Percentage";
    static constexpr std::string_view kPassingPercentageKey = "Passing_Percentage";
    static constexpr std::string_view kAttackPercentageKey = "Attack_Percentage";
    static constexpr std::string_view kWinChallengesKey = "WinChallenges";
    static constexpr std::string_view kPlayedChallengesKey = "PlayedChallenges";
    static constexpr std::string_view kSpeedKey = "Speed";      // stamina 30..90
    static constexpr std::string_view kAttackKey = "Attack";    // strength 30..90
    static constexpr std::string_view kKickKey = "Kick";        // kick 30..90
    static constexpr std::string_view kDefenceKey = "Defence";  // loaded, never upgraded
    static constexpr float kDefaultUpgradeValue = 30.0f;        // all four upgrade values
    static constexpr float kMaxUpgradeValue = 90.0f;            // stamina, strength, kick
    static constexpr float kUpgradeStep = 10.0f;                // one gym step
    static constexpr std::string_view kPerformanceKey = "Performance";
    static constexpr float kDefaultPerformance = 0.5f;
    // Its default is the run-time field powerKick (5), not a constant.
    static constexpr std::string_view kPowerKickRemainingKey = "PowerKickRemaining";
    static constexpr std::string_view kKitKey = "Kit";
    static constexpr int kDefaultKit = 1;
    static constexpr std::string_view kKitOppoKey = "KitOppo";
    static constexpr int kDefaultKitOppo = 1;
    static constexpr std::string_view kSelectedBallKey = "selectedBall";
    static constexpr int kDefaultSelectedBall = 0;
    static constexpr std::string_view kGroundKey = "Ground";  // pitch texture number
    static constexpr int kDefaultGround = 1;
    static constexpr std::string_view kKitPrefix = "kit_";            // + n: kit n bought
    static constexpr std::string_view kStadiumPrefix = "Stadium_";    // + n: stadium n bought
    static constexpr std::string_view kOpponentPrefix = "Opponent_";  // + n: opponent n bought
    static constexpr std::string_view kWorldCupKey = "WorldCup";      // main-menu entry unlocked
    static constexpr std::string_view kWorldCupUnlockKey = "WorldCupUnlock";  // entry fee paid
    // World-map regions: the name alone unlocks the region, name + "_" + n its level n.
    static constexpr std::string_view kAmericaKey = "America";
    static constexpr std::string_view kAfricaKey = "Africa";
    static constexpr std::string_view kOceaniaKey = "Oceania";
    static constexpr std::string_view kAsiaKey = "Asia";
    static constexpr std::string_view kEuropeKey = "Europe";
    static constexpr std::string_view kSuddenDeathMatchNumberKey = "SuddenDeathMatchNumber";
    static constexpr int kDefaultSuddenDeathMatchNumber = 1;
    static constexpr std::string_view kIsSuddenMatchWinnerKey = "isSuddenMatchWinner";
    static constexpr int kDefaultIsSuddenMatchWinner = 1;
    static constexpr std::string_view kWcSaveKey = "wcSave";
    static constexpr std::string_view kWcMatchNumberKey = "wcMatchNumber";
    static constexpr std::string_view kWcKOMatchNumberKey = "wcKOMatchNumber";
    static constexpr std::string_view kWinningTeamKey = "WinningTeam";  // default ""
    // 1 once this World Cup's final prize is paid, so a second look at the final dialog
    // pays nothing; cleared with the World Cup.
    static constexpr std::string_view kWcPrizePaidKey = "wcPrizePaid";
    static constexpr std::string_view kLeaguaeSaveKey = "leaguaeSave";
    static constexpr std::string_view kLeaguaeMatchNumberKey = "leaguaeMatchNumber";
    // Between the store commit of a save and the move of its files into place: the files
    // still to move (one name a line). Empty or absent otherwise.
    static constexpr std::string_view kWcSavePendingKey = "wcSavePending";
    static constexpr std::string_view kLeaguaeSavePendingKey = "leaguaeSavePending";
    static constexpr std::string_view kMySelectedTeamKey = "mySelectedTeam";
    static constexpr std::string_view kDefaultMySelectedTeam = "Pakistan";
    static constexpr std::string_view kClubNameKey = "clubName";  // nothing writes it
    static constexpr std::string_view kDefaultClubName = "RMD";
    // The achievement flags are keyed by the achievement names ("UNLOCKKNOCKOUT" ...
    // "EARN1000COINS"); the achievements holder owns that list.
    static constexpr std::string_view kPlayerLevelKey = "playerLevel";
    static constexpr int kDefaultPlayerLevel = 1;
    static constexpr std::string_view kNumberOfUnlockedAchievementsKey =
        "NumberOfUnlockedAchievements";
    // Won matches left before the next player level (the matchesNeedToUpgradeLevel field),
    // kept so a restart does not start the count again.
    static constexpr std::string_view kMatchesNeedToUpgradeLevelKey = "matchesNeedToUpgradeLevel";
    static constexpr int kDefaultMatchesNeedToUpgradeLevel = 5;
    // The daily challenge's last use and next availability, ISO-8601 UTC text
    // ("2027-01-04T09:30:00Z"); absent (or text that does not read as such) means never used.
    static constexpr std::string_view kPlayDateKey = "PlayDate";
    static constexpr std::string_view kNextDateKey = "NextDate";  // default: PlayDate + 1 day
    static constexpr std::string_view kSoundEnabledKey = "soundEnabled";
    static constexpr int kDefaultSoundEnabled = 1;
    static constexpr std::string_view kGamePlayTimeCounterKey = "GamePlayTimeCounter";
    static constexpr int kDefaultGamePlayTimeCounter = 5;  // match length 1..6
    static constexpr std::string_view kMyLanguageKey = "MyLanguage";
    static constexpr int kDefaultMyLanguage = 0;
    static constexpr std::string_view kFirstMatchKey = "FirstMatch";
    static constexpr std::string_view kFirstClickKey = "FirstClick";
    static constexpr std::string_view kUTrainingKey = "uTraining";
    static constexpr std::string_view kIsAppRateKey = "isAppRate";  // the rating prompt's
    static constexpr std::string_view kMatchedWonKey = "MatchedWon";
    static constexpr std::string_view kRateKey = "RATE_KEY";
    static constexpr int kDefaultRate = 1;
    static constexpr std::string_view kIsReplayRateKey = "isReplayRate";
    static constexpr std::string_view kGoalReplaysKey = "GoalReplays";  // 1: replays after goals
    static constexpr int kDefaultGoalReplays = 0;
    static constexpr std::string_view kUnlockChallangeKey = "UnlockChallange";
    static constexpr std::string_view kKOUnlockKey = "KO_Unlock";
    static constexpr std::string_view kScoreLocalKey = "ScoreLocal";  // no default: never read
    static constexpr std::string_view kScoreVisitKey = "ScoreVisit";  // no default: never read
    static constexpr std::string_view kContinounsMatchedWonKey = "ContinounsMatchedWon";

    // "kit_" + n, "Stadium_" + n, "Opponent_" + n, and region + "_" + n (a world-map level).
    static std::string kitKey(int n);
    static std::string stadiumKey(int n);
    static std::string opponentKey(int n);
    static std::string regionLevelKey(std::string_view region, int n);

    // ---- Economy and competition constants ---------------------------------------------
    static constexpr int CoinsEarnQuickMatchWin = 40;  // quick match, map level, shootout
    static constexpr int coinsEarnWCMatchWin = 10;
    static constexpr int coinsEarnWCMatchLose = 0;
    static constexpr int coinsEarnWCMatchDraw = 0;
    static constexpr int totalCoinEarnWCMatchWin = 100;  // shown on the World Cup entry dialog
    static constexpr int wcTournamentEntryFees = 150;
    static constexpr int coinsToRestartwcMatch = 30;  // replay a lost World Cup match
    static constexpr int coinsToWinCup = 200;
    static constexpr int coinsToLooseCup = 100;  // World Cup runner-up
    static constexpr int wcMatchWinPoints = 2;
    static constexpr int wcMatchDrawPoints = 1;
    static constexpr int wcMatchLosePoints = 0;
    static constexpr int wcTotalMatches = 3;  // group matches per team
    static constexpr int coinsEarnLeaguaeMatchWin = 15;
    static constexpr int coinsEarnLeaguaeMatchDraw = 5;
    static constexpr int coinsEarnLeaguaeMatchLose = 0;
    static constexpr int leaguaeMatchWinPoints = 2;
    static constexpr int leaguaeMatchDrawPoints = 1;
    static constexpr int leaguaeMatchLosePoints = 0;
    static constexpr int coinsToWinLeaguae = 200;
    static constexpr int leaguaeTotalMatches = 9;
    static constexpr int coinsToRestartKnockoutMatch = 20;  // replay a league match
    static constexpr int kLeaguaeUserMatchNumber = 10;      // matchNumber of the user's row
    static constexpr int coinsToWinSuddenDeathMatch = 20;
    static constexpr int coinsToRestartSuddenDeathMatch = 20;
    static constexpr int coinsToWinSuddenDeathTournament = 100;  // whole series won unbeaten
    static constexpr int suddenDeathTotalMatches = 8;            // matches in the series

    // ---- Run-time values shared across scenes (not persisted) --------------------------
    static inline int availablePlayersInLineUp = 10;          // user's footballers bar the keeper
    static inline int availableOpponentsInLineUp = 10;        // the same for the opponent
    static inline bool headerPlayerCheck = false;             // a corner kick was just released
    static inline std::string selectedContinent = "America";  // map/quick-match region or League
    static inline int selectedCountry = 1;                    // world-map level in play
    static inline int lastCountryUnlocked = 0;                // highest unlocked level on screen
    static inline int MapLevelNo = 0;                         // world-map level chosen
    static inline bool FreeKickInfo = false;                  // a free kick is awarded, not taken
    static inline bool SlideCheck = true;                     // cleared by the free-kick dialog
    static inline float PLAYER_ATTACK_VALUE = 0.0f;           // user's strength ("Attack")
    static inline float ENEMY_ATTACK_VALUE = 60.0f;           // opponents' shooting strength
    static inline float PLAYER_DEFENCE_VALUE = 10.0f;         // loaded from "Defence"
    static inline float ENEMY_DEFENCE_VALUE = 60.0f;          // opponents' defence
    static inline float PLAYER_SPEED_VALUE = 70.0f;           // user's stamina ("Speed")
    static inline float PLAYER_PERFORMANCE_VALUE = 70.0f;     // overall skill, 0..1 once loaded
    static inline float ENEMY_SPEED_VALUE = 20.0f;            // opponents' speed
    static inline float PLAYER_KICK_VALUE = 2.0f;             // kick value ("Kick")
    static inline int currentRound = 1;                       // round on the match summary screen
    static inline bool unlockWorldCupCheck = true;            // the World Cup still needs unlocking
    static inline int powerKick = 5;                          // default of "PowerKickRemaining"
    static inline int neededCoins = 0;                        // shown by the insufficient dialog
    static inline std::string OpponentPlayerName;             // World Cup opponent (written only)
    static inline std::string OpponentTeamName;               // World Cup opponent
    static inline bool DoubleCoinsReward = false;             // the pending video pays double
    static inline int suddenDeathMatchNumber = 1;             // next sudden-death match
    static inline int isSuddenMatchWinner = 0;                // still unbeaten in sudden death
    static inline bool matchWin = false;                      // world-map level won
    static inline bool SettingButton = false;                 // menus entered from the line-up
    static inline bool TutorialOnHai = true;                  // the tutorial is running
    static inline bool ComingFromFootballScene = false;       // pause menu of a full match
    static inline bool ReplayOff = false;                     // goal replay gate, from "GoalReplays" at each match start
    static inline bool TeamMenu = false;                      // kit screen reached from opponents
    static inline bool isHalfTimeAnimationRunning = false;    // a break began, summary not open
    static inline bool isfirstTime = true;                    // first menu entry of this run
    static inline int matchesNeedToUpgradeLevel = 5;          // wins left to the next level (stored)
    static inline std::string winningTeamName;                // winner of the user's last WC match
    static inline std::string tournamentOppenentTeam;         // user's current World Cup opponent
    static inline std::string leaguaeOppenentTeam;            // user's current league opponent
    static inline int wcMatchNumber = 0;                      // World Cup group matches finished
    static inline int wcknockoutMatch = 0;                    // World Cup knockout matches finished
    static inline int wctournamentSave = 0;                   // 1 while a World Cup is saved
    static inline int leaguaeSave = 0;                        // 1 while a league is saved
    static inline int leaguaeMatchNumber = 0;                 // league matches finished
    static inline Winner winner = Winner::PLAYER;             // last match result
    static inline AdRewardStates rewardCurrentState = AdRewardStates::Pause;  // why the video
    // The competition tables; the saved ones are working copies of their save files.
    static inline std::vector<tournamentTeam> wcPlayingTeams;   // 16 records in draw order
    static inline std::vector<tournamentTeam> wcKOTeams;        // knockout list (not saved)
    static inline std::vector<tournamentTeam> wcSFTeams;        // semi-final list
    static inline std::vector<tournamentTeam> wcFinalTeams;     // final list
    static inline std::vector<leaguaeTeam> leaguaePlayingTeams;  // league table, table order

    // ---- Wallet --------------------------------------------------------------------------
    static int getCoins();
    // Stores `coins` as the new absolute balance and flushes. No bound is applied: every
    // spender checks the balance first.
    static void updateCoins(int coins);
    // A purchase: when the balance covers `price`, takes it and stores 1 under each of
    // `unlockKeys` in one store transaction (a kill in between never takes the coins without
    // the item) and returns true; otherwise changes nothing and returns false.
    static bool spendCoins(int price, std::initializer_list<std::string_view> unlockKeys = {});
    // A prize paid once: unless `paidKey` is set already, adds `amount` and sets `paidKey`
    // in one store transaction, flushes and returns true; otherwise changes nothing.
    static bool earnCoinsOnce(int amount, std::string_view paidKey);

    // ---- Lifetime counters and last-match ratios ------------------------------------------
    static int totalNumberOfMatchesPlayed();
    static void recordAMatchPlay();  // +1, flush
    static int totalNumberOfMatchesWon();
    static void recordAMatchWon();  // +1, flush
    static int totalNumberOfGoals();
    static void recordTotalGoals(int count);  // adds count, flush
    static int totalNumberOfPasses();
    static void recordTotalPasses(int count);  // adds count, flush
    static int GettotalNumberOfPaneltyPlayed();
    static void setPaneltyPlay();  // +1, flush
    static int getTotalWinsChallenges();
    static void setTotalWinsChallenges(int wins);  // absolute, no flush
    static int getTotalPlayedChallenges();
    static void setTotalPlayedChallenges(int played);  // absolute, no flush

    static float getPossession();
    static void setPossession(float poss);  // flush
    static float getPassing();
    static void setPassing(float pass);  // flush
    static float getAttackSlider();
    static void setAttackSlider(float attack);  // flush
    static float getPossessionPercentage();
    static void setPossessionPercentage(float possPercentage);  // stores x 100, flush
    static float getPassingPercentage();
    static void setPassingPercentage(float passPercentage);  // stores x 100, flush
    static float getAttackPercentage();
    static void setAttackingPercentage(float attackPercentage);  // stores x 100, flush

    // ---- Footballer upgrade values --------------------------------------------------------
    // The getters load the stored value into its PLAYER_*_VALUE field and return it; the
    // setters store the field (no flush). Stamina, strength and kick read as a gym step
    // (30, 40 ... 90): a stored value outside, or between two steps, reads as the nearest
    // step at or below it inside the range (one log line).
    static float clampGymValue(float value);
    static float getSpeed();
    static float getDefence();
    static float getAttack();
    static float getKick();
    static void setSpeed();
    static void setDefence();
    static void setAttack();
    static void setKick();
    static float getPerformance();
    static void setPerformance();
    // Loads the four values and recomputes the overall skill from stamina, strength and
    // kick (defence takes no part), then stores it.
    static void loadAllPlayerGymValues();
    static int getPowerKickRemaining();                 // default: the current powerKick
    static void setPowerKickRemaining(int powerKicks);  // flush

    // ---- Unlock flags and modes -----------------------------------------------------------
    static void unlockItem(std::string_view key);      // stores 1, flush
    static bool isItemUnlocked(std::string_view key);  // true only for exactly 1
    static void wcUnlock(int unlock);                  // "WorldCupUnlock", no flush
    static void leaguaeUnlock(int unlock);             // the same key as wcUnlock
    static int isWC_Unlocked();
    static void koUnlock(int unlock);  // "KO_Unlock", no flush; nothing reads the value
    static int isKO_Unlocked();
    static void setUnlockChallanges(int levelNumber);  // last map level pressed, flush
    static int getUnlockChallange();

    // ---- Choices --------------------------------------------------------------------------
    // "Kit" 1..12 and "selectedBall" 0..5; a stored value outside reads as the default.
    // The "Goal replays" setting: 1 on, anything else off. Stored and flushed at once.
    static int getGoalReplays();
    static void setGoalReplays(int on);
    static int getUniform();
    static void setUniform(int kit);
    static int getUniformOpponent();
    static void setUniformOpponent(int Oppokit);
    static int selectedBall();
    static void updateSelectedBall(int i);
    static int getGround();
    static void setGround(int ground);
    static void saveMyLanguage(int myLanguage);
    static int loadMyLanguage();
    static void saveMySelectedTeam(std::string_view country);
    // Reads the user's team and also writes it into ControllerScript::team1Name.
    static std::string loadMySelectedTeam();
    static std::string getClubName();

    // ---- Competition progress -------------------------------------------------------------
    static void saveSuddenDeathTournament();  // suddenDeathMatchNumber, no flush
    static void LoadSuddenDeathTournament();
    // Stores "SuddenDeathMatchNumber" = 1, "KO_Unlock" = 0 and isSuddenMatchWinner = 1.
    static void SuddenDeathQuitAndResetStaticVariables();

    // World Cup and league. A save writes the tables' files and the counters as one step
    // (GameStorage::CommitFiles): a kill leaves the old save or the new one. A load that
    // finds a damaged file (or counters out of range) starts that competition afresh: the
    // tables empty, the counters 0 and "wcSave" / "leaguaeSave" 0, a paid entry fee kept.
    //
    // Saves nothing while wcPlayingTeams holds one record or none; otherwise the three
    // files, then "wcSave" = 1, "wcMatchNumber", "wcKOMatchNumber", "WinningTeam", flush.
    static void wcSavetournamentStaticVariablesValue();
    // Only while "wcSave" is 1: the counters and "WinningTeam", and each file that exists
    // replaces its list (a missing master file leaves wcPlayingTeams empty).
    static void wcLoadtournamentStaticVariablesValue();
    static void wcSaveWinningTeam();  // winningTeamName under "WinningTeam", no flush
    static void wcLoadWinningTeam();
    // Empties the four World Cup tables, zeroes the counters and stores "wcSave",
    // "wcMatchNumber", "wcKOMatchNumber" = 0, "WinningTeam" = "", "wcPrizePaid" = 0 and
    // "WorldCupUnlock" = 0, so the entry fee is due again. No flush;
    // the old save files stay and are ignored while "wcSave" is 0.
    static void wcQuitAndResetStaticVariables();
    // A World Cup whose saved tables cannot be used: forgotten as by the reset (and the
    // store flushed), but a paid entry fee stays paid.
    static void wcStartAfresh();
    // Saves nothing while the table holds fewer than 2 records; otherwise the file, then
    // "leaguaeSave" = 1 and "leaguaeMatchNumber", flush.
    static void SaveleaguaeStaticVariablesValue();
    // Reads the two counters; while "leaguaeSave" is 1 the file replaces the table. A file
    // that is missing, damaged or empty starts a new league (table empty, counters 0,
    // "leaguaeSave" 0).
    static void LoadleaguaeStaticVariablesValue();
    // Empties the league table; leaguaeSave = 0; stores "leaguaeSave" = 0 and
    // "leaguaeMatchNumber" = 0 (no flush). The in-memory match number keeps its value until
    // the next league load.
    static void leaguaeQuitAndResetStaticVariables();

private:
    static float gymValue(std::string_view key);
    static std::array<std::pair<std::string_view, std::vector<tournamentTeam>*>, 3>
    WorldCupFiles();
    static void ForgetWorldCup();
    static void ForgetLeague();
};

}  // namespace tl
