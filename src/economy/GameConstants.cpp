/*
 * Keeps the game's lasting values in Prefs: wallet, lifetime counters, gym values, unlock flags,
 * choices and competition progress. Getters supply a default for a key that was never written, and
 * several also replace a stored value that is out of range. Some setters flush at once, while
 * others only set the value and leave the flush to a later call. Competition tables are too large
 * for single keys and go to GameStorage files, committed together with the keys that describe
 * them. Loading first finishes a pending commit, then reads and checks everything, and only then
 * replaces the static tables.
 */
#include "economy/GameConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "competitions/GameStorage.h"
#include "competitions/SaveList.h"
#include "content/Balls.h"
#include "content/Kits.h"
#include "match/ControllerScript.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tl {

namespace {

// Adds `amount` to an int counter and flushes: the lifetime statistics must not be lost
// when the phone kills the game right after a match.
void addToCounter(std::string_view key, int amount) {
    // A key that was never written counts as 0, so the first recorded match stores 1.
    Prefs::SetInt(key, Prefs::GetInt(key, 0) + amount);
    Prefs::Flush();
}

void setFloatAndFlush(std::string_view key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Flush();
}

// The number follows the prefix in plain decimal without padding, so 12 ends the key in "12".
// These names are what the store holds: another format would no longer find flags saved earlier.
std::string numberedKey(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// WorldCupFiles pairs these names with the tables by index, and loading hands the same array to
// FinishCommit, so order and content must agree with both.
constexpr std::string_view kWorldCupFileNames[] = {GameStorage::kWcTeamInfoFile,
                                                   GameStorage::kWcSFTeamInfoFile,
                                                   GameStorage::kWcFinalTeamInfoFile};

// A stored counter of a saved competition; out of range it makes the save unusable.
bool InRange(int value, int low, int high, const char* what) {
    // Both ends belong to the range: with 0 to 3, a stored 3 passes and a 4 is logged and refused.
    if (value >= low && value <= high) return true;
    Log::Warning(std::string("save: the stored ") + what + " is " + std::to_string(value) +
                 "; the competition starts afresh");
    return false;
}

}  // namespace

// The World Cup's save files with their tables, in the order they are written and read.
std::array<std::pair<std::string_view, std::vector<tournamentTeam>*>, 3>
GameConstants::WorldCupFiles() {
    // The pairs point at the static tables themselves, so a caller that writes through them
    // changes the live competition. wcKOTeams is not among them and has no file here.
    return {{{kWorldCupFileNames[0], &wcPlayingTeams},
             {kWorldCupFileNames[1], &wcSFTeams},
             {kWorldCupFileNames[2], &wcFinalTeams}}};
}

// No World Cup: tables empty, counters 0, nothing saved. The entry fee stays as it is.
void GameConstants::ForgetWorldCup() {
    // winningTeamName in memory is left alone; callers that want it gone clear it themselves.
    // Nothing is flushed here either.
    wcPlayingTeams.clear();
    wcSFTeams.clear();
    wcKOTeams.clear();
    wcFinalTeams.clear();
    wcMatchNumber = 0;
    wctournamentSave = 0;
    wcknockoutMatch = 0;
    // Clearing this flag is enough to drop the save: the files are not deleted here, but loading
    // returns before it reads them unless the flag is 1.
    Prefs::SetInt(kWcSaveKey, 0);
    Prefs::SetInt(kWcMatchNumberKey, 0);
    Prefs::SetInt(kWcKOMatchNumberKey, 0);
    Prefs::SetString(kWinningTeamKey, "");
    // earnCoinsOnce refuses a key that holds 1, so a flag left over from the last cup would block
    // the next prize paid under this key.
    Prefs::SetInt(kWcPrizePaidKey, 0);
}

// No league: the table empty, its counters 0, nothing saved.
void GameConstants::ForgetLeague() {
    // Unlike the World Cup's counterpart, this has no prize flag or winner to reset. The shared
    // entry flag keeps its value.
    leaguaePlayingTeams.clear();
    leaguaeSave = 0;
    leaguaeMatchNumber = 0;
    Prefs::SetInt(kLeaguaeSaveKey, 0);
    Prefs::SetInt(kLeaguaeMatchNumberKey, 0);
}

std::string GameConstants::kitKey(int n) {
    return numberedKey(kKitPrefix, n);
}
std::string GameConstants::stadiumKey(int n) {
    return numberedKey(kStadiumPrefix, n);
}
std::string GameConstants::opponentKey(int n) {
    return numberedKey(kOpponentPrefix, n);
}

// Region and number are joined by an underscore: "north" and 3 give "north_3".
std::string GameConstants::regionLevelKey(std::string_view region, int n) {
    std::string prefix(region);
    prefix += '_';
    return numberedKey(prefix, n);
}

// ---- Wallet ------------------------------------------------------------------------------

int GameConstants::getCoins() {
    return Prefs::GetInt(kCoinsKey, kDefaultCoins);
}

void GameConstants::updateCoins(int coins) {
    Prefs::SetInt(kCoinsKey, coins);
    Prefs::Flush();
}

bool GameConstants::spendCoins(int price, std::initializer_list<std::string_view> unlockKeys) {
    // A price equal to the balance is accepted and leaves 0. A negative price is refused, since
    // subtracting it would add coins. On refusal neither the balance nor an unlock key is written.
    const int balance = getCoins();
    if (price < 0 || balance < price) return false;
    {
        // Balance and unlock flags are set in one transaction, so that a purchase is not stored as
        // coins taken without the item, or the reverse. The inner block ends the transaction
        // before the flush below.
        Prefs::Transaction purchase;
        Prefs::SetInt(kCoinsKey, balance - price);
        for (std::string_view key : unlockKeys) Prefs::SetInt(key, 1);
    }
    Prefs::Flush();
    return true;
}

bool GameConstants::earnCoinsOnce(int amount, std::string_view paidKey) {
    // The paid flag is the guard against paying twice: the first call sets it to 1 with the coins,
    // and later calls return false until something resets the key.
    if (isItemUnlocked(paidKey)) return false;
    {
        // Coins and flag belong to the same transaction. Stored apart, an interruption between
        // them could pay again or lose the prize.
        Prefs::Transaction prize;
        Prefs::SetInt(kCoinsKey, getCoins() + amount);
        Prefs::SetInt(paidKey, 1);
    }
    Prefs::Flush();
    return true;
}

// ---- Lifetime counters and last-match ratios ---------------------------------------------

int GameConstants::totalNumberOfMatchesPlayed() {
    return Prefs::GetInt(kMatchesPlayedKey, 0);
}
void GameConstants::recordAMatchPlay() {
    addToCounter(kMatchesPlayedKey, 1);
}
int GameConstants::totalNumberOfMatchesWon() {
    return Prefs::GetInt(kMatchesWonKey, 0);
}
void GameConstants::recordAMatchWon() {
    addToCounter(kMatchesWonKey, 1);
}
int GameConstants::totalNumberOfGoals() {
    return Prefs::GetInt(kGoalsKey, 0);
}
void GameConstants::recordTotalGoals(int count) {
    addToCounter(kGoalsKey, count);
}
int GameConstants::totalNumberOfPasses() {
    return Prefs::GetInt(kPassesKey, 0);
}
void GameConstants::recordTotalPasses(int count) {
    addToCounter(kPassesKey, count);
}
int GameConstants::GettotalNumberOfPaneltyPlayed() {
    return Prefs::GetInt(kPaneltyPlayedKey, 0);
}
void GameConstants::setPaneltyPlay() {
    addToCounter(kPaneltyPlayedKey, 1);
}

int GameConstants::getTotalWinsChallenges() {
    return Prefs::GetInt(kWinChallengesKey, 0);
}
void GameConstants::setTotalWinsChallenges(int wins) {
    // Stores the total as given and does not flush, unlike the record functions, which add to the
    // stored count. To count one win, pass the current total plus 1.
    Prefs::SetInt(kWinChallengesKey, wins);
}
int GameConstants::getTotalPlayedChallenges() {
    return Prefs::GetInt(kPlayedChallengesKey, 0);
}
void GameConstants::setTotalPlayedChallenges(int played) {
    Prefs::SetInt(kPlayedChallengesKey, played);
}

float GameConstants::getPossession() {
    return Prefs::GetFloat(kPossessionKey, 0.0f);
}
void GameConstants::setPossession(float poss) {
    setFloatAndFlush(kPossessionKey, poss);
}
float GameConstants::getPassing() {
    return Prefs::GetFloat(kPassingKey, 0.0f);
}
void GameConstants::setPassing(float pass) {
    setFloatAndFlush(kPassingKey, pass);
}
float GameConstants::getAttackSlider() {
    return Prefs::GetFloat(kAttackSliderKey, 0.0f);
}
void GameConstants::setAttackSlider(float attack) {
    setFloatAndFlush(kAttackSliderKey, attack);
}

float GameConstants::getPossessionPercentage() {
    return Prefs::GetFloat(kPossessionPercentageKey, 0.0f);
}
void GameConstants::setPossessionPercentage(float possPercentage) {
    // Takes a fraction and stores a percentage: 0.55 is kept as about 55, and the getter returns
    // that 55. Passing a value just read back in here would multiply it by 100 again.
    setFloatAndFlush(kPossessionPercentageKey, possPercentage * 100.0f);
}
float GameConstants::getPassingPercentage() {
    return Prefs::GetFloat(kPassingPercentageKey, 0.0f);
}
void GameConstants::setPassingPercentage(float passPercentage) {
    setFloatAndFlush(kPassingPercentageKey, passPercentage * 100.0f);
}
float GameConstants::getAttackPercentage() {
    return Prefs::GetFloat(kAttackPercentageKey, 0.0f);
}
void GameConstants::setAttackingPercentage(float attackPercentage) {
    setFloatAndFlush(kAttackPercentageKey, attackPercentage * 100.0f);
}

// ---- Footballer upgrade values -----------------------------------------------------------

float GameConstants::clampGymValue(float value) {
    // A hand-edited or damaged store must neither hand the footballers an absurd speed nor
    // index the price table outside its steps.
    if (!std::isfinite(value)) return kDefaultUpgradeValue;
    // Only finite values get this far; NaN would slip through std::clamp, because comparisons with
    // it are false. Clamping comes first, then the value is rounded down to a whole step: with a
    // step of 10, for example, 47 would become 40.
    const float clamped = std::clamp(value, kDefaultUpgradeValue, kMaxUpgradeValue);
    return std::floor(clamped / kUpgradeStep) * kUpgradeStep;
}

float GameConstants::gymValue(std::string_view key) {
    const float stored = Prefs::GetFloat(key, kDefaultUpgradeValue);
    const float value = clampGymValue(stored);
    // A difference means that the stored value was out of range or between two steps. The
    // corrected value is only returned; the store keeps the old one until a setter writes it, so
    // the warning is limited to once per key.
    if (value != stored) {
        Log::WarningOnce(std::string("gym:") + std::string(key),
                         "settings: the stored " + std::string(key) + " value " +
                             std::to_string(stored) + " is not a gym step; reading " +
                             std::to_string(static_cast<int>(value)));
    }
    return value;
}

float GameConstants::getSpeed() {
    // Reading also refreshes the static value, which is what setSpeed stores. An upgrade therefore
    // reads first, changes the static and then calls the setter.
    return PLAYER_SPEED_VALUE = gymValue(kSpeedKey);
}
float GameConstants::getDefence() {
    return PLAYER_DEFENCE_VALUE = Prefs::GetFloat(kDefenceKey, kDefaultUpgradeValue);
}
float GameConstants::getAttack() {
    return PLAYER_ATTACK_VALUE = gymValue(kAttackKey);
}
float GameConstants::getKick() {
    return PLAYER_KICK_VALUE = gymValue(kKickKey);
}
void GameConstants::setSpeed() {
    // Writes whatever the static holds at this moment, without a range check or a flush; the check
    // happens when getSpeed reads it back.
    Prefs::SetFloat(kSpeedKey, PLAYER_SPEED_VALUE);
}
void GameConstants::setDefence() {
    Prefs::SetFloat(kDefenceKey, PLAYER_DEFENCE_VALUE);
}
void GameConstants::setAttack() {
    Prefs::SetFloat(kAttackKey, PLAYER_ATTACK_VALUE);
}
void GameConstants::setKick() {
    Prefs::SetFloat(kKickKey, PLAYER_KICK_VALUE);
}

float GameConstants::getPerformance() {
    return PLAYER_PERFORMANCE_VALUE = Prefs::GetFloat(kPerformanceKey, kDefaultPerformance);
}
void GameConstants::setPerformance() {
    Prefs::SetFloat(kPerformanceKey, PLAYER_PERFORMANCE_VALUE);
}

void GameConstants::loadAllPlayerGymValues() {
    // The getters are called for their side effect of filling the statics, which the mean below
    // uses. Defence is loaded too but does not count towards the mean.
    getSpeed();
    getDefence();
    getAttack();
    getKick();
    // Each value over 100 first, then the mean: 30/30/30 gives 0.3 on the skill bar.
    PLAYER_PERFORMANCE_VALUE =
        (PLAYER_SPEED_VALUE / 100.0f + PLAYER_ATTACK_VALUE / 100.0f + PLAYER_KICK_VALUE / 100.0f) /
        3.0f;
    // getPerformance reads the store and overwrites the static, so without this it would bring
    // back an older mean.
    setPerformance();
}

int GameConstants::getPowerKickRemaining() {
    // powerKick stands in only while no count has been stored. A stored 0 is a real count and
    // stays 0.
    return Prefs::GetInt(kPowerKickRemainingKey, powerKick);
}
void GameConstants::setPowerKickRemaining(int powerKicks) {
    Prefs::SetInt(kPowerKickRemainingKey, powerKicks);
    Prefs::Flush();
}

// ---- Unlock flags and modes --------------------------------------------------------------

void GameConstants::unlockItem(std::string_view key) {
    Prefs::SetInt(key, 1);
    Prefs::Flush();
}
bool GameConstants::isItemUnlocked(std::string_view key) {
    // Exactly 1 means unlocked; a missing key, 0 or any other number reads as locked. spendCoins
    // and earnCoinsOnce write 1 for this reason.
    return Prefs::GetInt(key, 0) == 1;
}

void GameConstants::wcUnlock(int unlock) {
    Prefs::SetInt(kWorldCupUnlockKey, unlock);
}
// The league has no fee flag of its own: it shares the World Cup's.
void GameConstants::leaguaeUnlock(int unlock) {
    Prefs::SetInt(kWorldCupUnlockKey, unlock);
}
int GameConstants::isWC_Unlocked() {
    return Prefs::GetInt(kWorldCupUnlockKey, 0);
}
void GameConstants::koUnlock(int unlock) {
    Prefs::SetInt(kKOUnlockKey, unlock);
}
int GameConstants::isKO_Unlocked() {
    return Prefs::GetInt(kKOUnlockKey, 0);
}

void GameConstants::setUnlockChallanges(int levelNumber) {
    Prefs::SetInt(kUnlockChallangeKey, levelNumber);
    Prefs::Flush();
}
int GameConstants::getUnlockChallange() {
    return Prefs::GetInt(kUnlockChallangeKey, 0);
}

// ---- Choices -----------------------------------------------------------------------------

// A stored choice the game has no art for (an old or damaged store) reads as the default,
// so no screen or match ever indexes past its kits or balls.
int GameConstants::getGoalReplays() {
    // Anything but 1 reads as off, so a stored 2 gives 0. The setter maps its argument the same
    // way.
    return Prefs::GetInt(kGoalReplaysKey, kDefaultGoalReplays) == 1 ? 1 : 0;
}
void GameConstants::setGoalReplays(int on) {
    Prefs::SetInt(kGoalReplaysKey, on == 1 ? 1 : 0);
    Prefs::Flush();
}

int GameConstants::getUniform() {
    const int kit = Prefs::GetInt(kKitKey, kDefaultKit);
    // Kits are numbered from 1, so kCount itself is a valid kit and 0 is not. The default is only
    // returned; the store is not corrected.
    return kit >= 1 && kit <= Kits::kCount ? kit : kDefaultKit;
}
void GameConstants::setUniform(int kit) {
    Prefs::SetInt(kKitKey, kit);
}
int GameConstants::getUniformOpponent() {
    return Prefs::GetInt(kKitOppoKey, kDefaultKitOppo);
}
void GameConstants::setUniformOpponent(int Oppokit) {
    Prefs::SetInt(kKitOppoKey, Oppokit);
}
int GameConstants::selectedBall() {
    const int ball = Prefs::GetInt(kSelectedBallKey, kDefaultSelectedBall);
    // Balls are numbered from 0, unlike kits, so kCount is already one too many: with six balls, 5
    // is accepted and 6 reads as the default.
    return ball >= 0 && ball < Balls::kCount ? ball : kDefaultSelectedBall;
}
void GameConstants::updateSelectedBall(int i) {
    // Stored unchecked, because selectedBall checks the range each time it reads.
    Prefs::SetInt(kSelectedBallKey, i);
}
int GameConstants::getGround() {
    return Prefs::GetInt(kGroundKey, kDefaultGround);
}
void GameConstants::setGround(int ground) {
    Prefs::SetInt(kGroundKey, ground);
}

void GameConstants::saveMyLanguage(int myLanguage) {
    Prefs::SetInt(kMyLanguageKey, myLanguage);
}
int GameConstants::loadMyLanguage() {
    return Prefs::GetInt(kMyLanguageKey, kDefaultMyLanguage);
}

void GameConstants::saveMySelectedTeam(std::string_view country) {
    Prefs::SetString(kMySelectedTeamKey, country);
}
std::string GameConstants::loadMySelectedTeam() {
    // More than a read: it also replaces the controller's team 1 name, so calling it just to look
    // up the choice changes that shared value too.
    ControllerScript::team1Name = Prefs::GetString(kMySelectedTeamKey, kDefaultMySelectedTeam);
    return ControllerScript::team1Name;
}

std::string GameConstants::getClubName() {
    return Prefs::GetString(kClubNameKey, kDefaultClubName);
}

// ---- Competition progress ----------------------------------------------------------------

void GameConstants::saveSuddenDeathTournament() {
    Prefs::SetInt(kSuddenDeathMatchNumberKey, suddenDeathMatchNumber);
}
void GameConstants::LoadSuddenDeathTournament() {
    suddenDeathMatchNumber =
        Prefs::GetInt(kSuddenDeathMatchNumberKey, kDefaultSuddenDeathMatchNumber);
}
void GameConstants::SuddenDeathQuitAndResetStaticVariables() {
    // Only the stored match number returns to 1 here; the static one follows at the next
    // LoadSuddenDeathTournament. The winner flag, in contrast, is set in memory and in the store.
    Prefs::SetInt(kSuddenDeathMatchNumberKey, 1);
    Prefs::SetInt(kKOUnlockKey, 0);
    isSuddenMatchWinner = 1;
    Prefs::SetInt(kIsSuddenMatchWinnerKey, isSuddenMatchWinner);
}

void GameConstants::wcSavetournamentStaticVariablesValue() {
    // With one team or none there is no competition to keep, and an earlier save stays as it was.
    if (wcPlayingTeams.size() <= 1) return;
    std::vector<GameStorage::StagedFile> files;
    for (const auto& [name, teams] : WorldCupFiles()) {
        // Each table is encoded before anything is committed, so a failure on the third leaves the
        // previous save whole instead of mixing old and new files.
        std::optional<std::string> bytes = GameStorage::Encode(SaveList::Of(*teams), name);
        if (!bytes) return;
        files.push_back({name, std::move(*bytes)});
    }
    // Flag, counters and winner are set in the callback so that they are stored as part of the
    // same commit as the tables. Set outside it, new counters could end up beside old tables.
    GameStorage::CommitFiles(kWcSavePendingKey, files, [] {
        Prefs::SetInt(kWcSaveKey, 1);
        Prefs::SetInt(kWcMatchNumberKey, wcMatchNumber);
        Prefs::SetInt(kWcKOMatchNumberKey, wcknockoutMatch);
        Prefs::SetString(kWinningTeamKey, winningTeamName);
    });
}

void GameConstants::wcLoadtournamentStaticVariablesValue() {
    wctournamentSave = Prefs::GetInt(kWcSaveKey, 0);
    // Without a save the tables and match counters in memory are left untouched; only
    // wctournamentSave has been refreshed.
    if (wctournamentSave != 1) return;
    // Has to come before the files are read, so that a commit left pending is settled first. It
    // uses the same pending key as the save.
    GameStorage::FinishCommit(kWcSavePendingKey, kWorldCupFileNames);

    const int matchNumber = Prefs::GetInt(kWcMatchNumberKey, 0);
    const int knockoutMatch = Prefs::GetInt(kWcKOMatchNumberKey, 0);
    // Every file is read before any list changes, so a damaged one cannot leave a mix.
    std::vector<tournamentTeam> read[3];
    GameStorage::LoadResult results[3];
    bool damaged = false;
    size_t i = 0;
    for (const auto& [name, teams] : WorldCupFiles()) {
        results[i] = GameStorage::ReadWorldCupFile(name, &read[i]);
        // Only a rejected file counts as damage. A missing one does not, and the loop goes on so
        // that results holds an entry for each file.
        damaged = damaged || results[i] == GameStorage::LoadResult::Rejected;
        ++i;
    }
    if (!damaged) {
        // The first number out of range ends the test, so only that one is logged. A knockout
        // number of 4, for example, discards the whole save.
        damaged = !InRange(matchNumber, 0, wcTotalMatches, "World Cup match number") ||
                  !InRange(knockoutMatch, 0, 3, "World Cup knockout match number");
    }
    if (damaged) {
        // This also sets wctournamentSave back to 0, so whoever tests it after loading sees no
        // saved cup. The winner's name needs its own clearing.
        ForgetWorldCup();
        winningTeamName.clear();
        return;
    }

    // Emptied up front, so a missing team file leaves no teams from a cup played earlier in this
    // session.
    wcPlayingTeams.clear();
    wcMatchNumber = matchNumber;
    wcknockoutMatch = knockoutMatch;
    i = 0;
    for (const auto& [name, teams] : WorldCupFiles()) {
        // The index matches the reading loop because WorldCupFiles returns the same order each
        // time. A table whose file did not load is not assigned here.
        if (results[i] == GameStorage::LoadResult::Loaded) *teams = std::move(read[i]);
        ++i;
    }
    wcLoadWinningTeam();
}

void GameConstants::wcSaveWinningTeam() {
    Prefs::SetString(kWinningTeamKey, winningTeamName);
}
void GameConstants::wcLoadWinningTeam() {
    winningTeamName = Prefs::GetString(kWinningTeamKey, "");
}

void GameConstants::wcQuitAndResetStaticVariables() {
    // The winner's stored name is wiped, but winningTeamName stays in memory, unlike in
    // wcStartAfresh.
    ForgetWorldCup();
    Prefs::SetInt(kWorldCupUnlockKey, 0);  // a new World Cup asks for the entry fee again
}

void GameConstants::wcStartAfresh() {
    // The entry flag is not touched, so a fee already paid still covers the new cup;
    // wcQuitAndResetStaticVariables is the variant that takes it back.
    ForgetWorldCup();
    winningTeamName.clear();
    Prefs::Flush();
}

void GameConstants::SaveleaguaeStaticVariablesValue() {
    Log::Debug(" save tournmanet values visitin team . " +
               std::to_string(leaguaePlayingTeams.size()) + " " +
               std::to_string(leaguaeMatchNumber));
    if (leaguaePlayingTeams.size() < 2) return;
    std::optional<std::string> bytes =
        GameStorage::Encode(SaveList::Of(leaguaePlayingTeams), GameStorage::kSaveLeaguaeFile);
    // Nothing has been written yet, so when encoding fails the previous league save remains
    // usable.
    if (!bytes) return;
    const GameStorage::StagedFile file{GameStorage::kSaveLeaguaeFile, std::move(*bytes)};
    // The single file is passed as a pointer and a count of 1. The callback stores flag and match
    // number as part of the commit, as for the World Cup.
    GameStorage::CommitFiles(kLeaguaeSavePendingKey, {&file, 1}, [] {
        Prefs::SetInt(kLeaguaeSaveKey, 1);
        Prefs::SetInt(kLeaguaeMatchNumberKey, leaguaeMatchNumber);
    });
}

void GameConstants::LoadleaguaeStaticVariablesValue() {
    leaguaeSave = Prefs::GetInt(kLeaguaeSaveKey, 0);
    leaguaeMatchNumber = Prefs::GetInt(kLeaguaeMatchNumberKey, 0);
    if (leaguaeSave != 1) {
        // Nothing saved; a stray number out of range falls back to the default.
        if (leaguaeMatchNumber < 0 || leaguaeMatchNumber > leaguaeTotalMatches) {
            // Corrects only the number in memory; the stored one stays until the next save or
            // reset.
            leaguaeMatchNumber = 0;
        }
        return;
    }
    constexpr std::string_view kFile = GameStorage::kSaveLeaguaeFile;
    GameStorage::FinishCommit(kLeaguaeSavePendingKey, {&kFile, 1});
    std::vector<leaguaeTeam> teams;
    const GameStorage::LoadResult result = GameStorage::ReadLeagueFile(kFile, &teams);
    // A rejected file settles the matter before the match number is checked, so no second warning
    // about the number follows. Both ends of the range are allowed: a finished league may hold
    // leaguaeTotalMatches.
    if (result == GameStorage::LoadResult::Rejected ||
        !InRange(leaguaeMatchNumber, 0, leaguaeTotalMatches, "league match number")) {
        ForgetLeague();
        return;
    }
    // A league marked saved whose file is gone (or holds an empty list) could never be
    // played on: the table is drawn only for a league at match 0. A fresh one instead.
    if (teams.empty()) {
        Log::Info(result == GameStorage::LoadResult::Missing
                      ? "save: the league's table file is missing; a new league starts"
                      : "save: the league's table file is empty; a new league starts");
        // Resets the match number to 0 along with the save flag, which is the state in which a new
        // table gets drawn.
        ForgetLeague();
        return;
    }
    // The live table is replaced only here, after the file and the match number have passed, so it
    // is never filled from a refused save.
    leaguaePlayingTeams = std::move(teams);
}

void GameConstants::leaguaeQuitAndResetStaticVariables() {
    leaguaePlayingTeams.clear();
    leaguaeSave = 0;
    // The league's file is not deleted; with the flag at 0, loading returns before it would read
    // it.
    Prefs::SetInt(kLeaguaeSaveKey, 0);
    Prefs::SetInt(kLeaguaeMatchNumberKey, 0);
}

}  // namespace tl
