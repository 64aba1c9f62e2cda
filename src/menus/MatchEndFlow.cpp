// MatchEndFlow: the order of the screens around the end of a match.
#include "menus/MatchEndFlow.h"

#include <algorithm>
#include <cctype>

#include "ads/Advertising.h"
#include "audio/SoundEffectManager.h"
#include "match/ControllerScript.h"
#include "match/GameStatsScript.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/NoVideoAlertDialogManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

using M = InstantiateMenuManager;
using Next = MatchEndFlow::Next;

// A catalogue field by member and by name.
#define TL_NEXT(f) (Next{&M::f, #f})
constexpr Next kNone{};

// The screen that shows how a match of `mode` ended, before any coins are collected.
Next ResultScreen(MatchEndFlow::GameMode mode) {
    using GameMode = MatchEndFlow::GameMode;
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::DAILY_CHALLENGE:
        case GameMode::MAP:
        case GameMode::PENALTY:
            return TL_NEXT(matchendQuick);
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
            return TL_NEXT(WCMatchEndMenuManager);
        case GameMode::LEAGUE:
            return TL_NEXT(UILeagueSummary);
        case GameMode::SUDDEN_DEATH:
            return TL_NEXT(matchendLeague);
        default:
            return kNone;
    }
}

}  // namespace

Next MatchEndFlow::AfterSummary(GameMode mode, Winner winner, bool matchWin) {
    const bool won = winner == Winner::PLAYER;
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::PENALTY:
        case GameMode::DAILY_CHALLENGE:  // paid like a quick match, counted on its end screen
            return won || matchWin ? TL_NEXT(CollectCoins) : TL_NEXT(matchendQuick);
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
            return won ? TL_NEXT(WCMatchCollectCoins) : ResultScreen(mode);
        case GameMode::MAP:
            // Only a quit shows these matches' result; a played one ends on the menu.
            return kNone;
        default:
            return ResultScreen(mode);
    }
}

Next MatchEndFlow::AfterQuit(GameMode mode) {
    return ResultScreen(mode);
}

Next MatchEndFlow::AfterCollect(GameMode mode) {
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::PENALTY:
        case GameMode::DAILY_CHALLENGE:
            return TL_NEXT(matchendQuick);
        default:
            return TL_NEXT(WCMatchEndMenuManager);
    }
}

#undef TL_NEXT

GameObject* MatchEndFlow::Open(Next next, const char* caller) {
    // The screens after a match are menus, with the menu music (the match's own sounds
    // stopped when its summary opened).
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playMenuBackgroundSound();
    if (next.none()) {
        // Nothing follows a match of this mode yet: the menu is the way out.
        MatchScreens::LoadMainMenuScene();
        return nullptr;
    }
    if (next.field == &M::matchendQuick) {
        // The quick-match end screen is registered with the other match screens, which
        // also know how to leave when it is missing.
        MatchScreens::OpenQuickMatchEnd(caller);
        return GameObject::Find(next.name);
    }
    // A missing template has been named in the log by Open already.
    if (GameObject* screen = InstantiateMenuManager::Open(next.field, next.name)) return screen;
    MatchScreens::LoadMainMenuScene();
    return nullptr;
}

void MatchEndFlow::OfferRating() {
    if (GameConstants::winner != Winner::PLAYER || ControllerScript::hasUserRatedApp()) return;
    TL_OPEN_SCREEN(rateMenu);
}

std::string MatchEndFlow::Abbreviation(const std::string& team) {
    std::string s = team.substr(0, 3);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string MatchEndFlow::GoalsText(std::string_view separator) {
    return std::to_string(GameStatsScript::ownTeamGoals) + std::string(separator) +
           std::to_string(GameStatsScript::otherTeamGoals);
}

std::string MatchEndFlow::OpponentName() {
    if (ControllerScript::team2 == ControllerScript::team1) return ControllerScript::team2Name;
    std::string name = ControllerScript::getTeamNameInt(ControllerScript::team2);
    return name.empty() ? ControllerScript::team2Name : name;
}

void MatchEndFlow::Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void MatchEndFlow::ShowHud(bool on) {
    Show(on ? GameObject::FindWithTagIncludingInactive("HUD") : GameObject::FindWithTag("HUD"), on);
}

UiImage* MatchEndFlow::Flag(UiRect* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 1.0f}, at, size);
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    // Clear until SetFlag gives it a picture: the screen's first frame, drawn before its
    // labels are filled, shows no blank white box (nor does a team without a flag).
    image->color.w = 0.0f;
    return image;
}

void MatchEndFlow::SetFlag(UiImage* flag, const std::string& team) {
    if (!flag) return;
    if (auto picture = Resources::Load<ImageData>("Flags/" + team)) {
        flag->SetSprite(picture);
        flag->color.w = 1.0f;
    }
}

void MatchEndFlow::AskAdvertising(std::string_view state) {
    Advertising::Ask(state);
}

void MatchEndFlow::MoreGames() {
    Advertising::Ask("OnMoreGames");
    NoVideoAlertDialogManager::descriptionText = kOfflineNotice;
    TL_OPEN_SCREEN(noAdsMenu);
}

void MatchEndFlow::Report(std::string_view mode, std::string_view event) {
    if (InstantiateMenuManager::mInstance) {
        InstantiateMenuManager::mInstance->ModeAnalytics(mode, event);
    }
}

}  // namespace tl
