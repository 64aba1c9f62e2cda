// MatchEndFlow: which screen follows which when a match is left or ends, by mode and result,
// and the few steps every one of those screens shares (flags, the HUD, the advertising and
// analytics hooks). Class-level only.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "economy/GameConstants.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"

namespace tl {

class GameObject;
class UiImage;
class UiRect;

class MatchEndFlow {
public:
    MatchEndFlow() = delete;

    using GameMode = GameModeManager::GameMode;

    // A screen of the catalogue, or none (field null): the match then leaves for the menu.
    struct Next {
        InstantiateMenuManager::Screen InstantiateMenuManager::*field = nullptr;
        std::string_view name;  // the field's name ("" for none)
        bool none() const { return field == nullptr; }
    };

    // After the match summary's continue at the end of a match. A career level whose
    // objective was met (matchWin) is paid like a win, whatever the score says.
    static Next AfterSummary(GameMode mode, Winner winner, bool matchWin);
    // After quitting from the pause screen (the quit has already made it a loss).
    static Next AfterQuit(GameMode mode);
    // After a coin screen's collect.
    static Next AfterCollect(GameMode mode);

    // Opens `next`. With none, or when its template is missing, the match is left for the
    // main menu instead, so the user is never stranded in a frozen match. Returns the new
    // screen, or nullptr when the menu is being loaded.
    static GameObject* Open(Next next, const char* caller);
    // The rating prompt after a win, while the user has not rated the game: an overlay of
    // its own, opened besides the next screen and never in its place.
    static void OfferRating();

    // ---- shared by the screens ------------------------------------------------------------
    // The first three letters in capitals ("Pakistan" -> "PAK").
    static std::string Abbreviation(const std::string& team);
    // The statistics' goals of the last break or the final whistle, "1" + separator + "2".
    static std::string GoalsText(std::string_view separator);
    // The opponent by its number in the current mode's team table. The set-up's name stands
    // in where the mode has no table, and where the number is the user's own team's: the
    // lookup would draw a fresh opponent for that one.
    static std::string OpponentName();
    static void Show(GameObject* object, bool on);
    // The in-match HUD (tag "HUD"); hidden objects are found too when showing it again.
    static void ShowHud(bool on);
    // A flag picture hanging from `at` (its top centre, from the panel's top centre).
    static UiImage* Flag(UiRect* parent, const char* name, glm::vec2 at, glm::vec2 size);
    static void SetFlag(UiImage* flag, const std::string& team);
    // Hands an advertising state to the advertising controller (tag "UI") when it exists.
    static void AskAdvertising(std::string_view state);
    // A more-games button: nothing opens off the machine, a notice says so.
    static void MoreGames();
    static constexpr const char* kOfflineNotice =
        "Touchline plays offline: there is nothing to open outside the game.";
    // An analytics event through the screen catalogue, when there is one.
    static void Report(std::string_view mode, std::string_view event);
};

}  // namespace tl
