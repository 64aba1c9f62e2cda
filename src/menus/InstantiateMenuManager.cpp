// InstantiateMenuManager: the screen catalogue kept across scene loads.
#include "menus/InstantiateMenuManager.h"

#include <array>
#include <string>

#include "content/Balls.h"
#include "content/Kits.h"
#include "economy/GameConstants.h"
#include "platform/GameObject.h"
#include "platform/Analytics.h"
#include "platform/KeepFirst.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"

namespace tl {
namespace {

using Member = InstantiateMenuManager::Screen InstantiateMenuManager::*;
using M = InstantiateMenuManager;

// Pairs a catalogue field's name with a pointer to the member that holds it. The pointer names a
// member and no particular object, so one constant table can serve filling, lookup by name and the
// list of names; `this->*member` then reaches the field of a given catalogue.
struct FieldEntry {
    std::string_view name;
    Member member;
};

// Both halves of an entry come from one identifier, so they cannot disagree: TL_FIELD(pauseMenu)
// gives {"pauseMenu", &M::pauseMenu}. The name also ends the resource path, so renaming a member
// changes where its template is looked up, here "Screens/pauseMenu".
#define TL_FIELD(f) FieldEntry{#f, &M::f}
// The order matches the member declarations, as FieldNames promises. A new Screen member needs an
// entry here too: without one Fill leaves it empty and Field and Template do not know its name.
const std::array kFields{
    TL_FIELD(loadingMenu),
    TL_FIELD(welcomeMenu),
    TL_FIELD(mainMenu),
    TL_FIELD(challengeMode),
    TL_FIELD(suddenDeath),
    TL_FIELD(worldMap),
    TL_FIELD(uniformSelection),
    TL_FIELD(teamSelection),
    TL_FIELD(settingMenu),
    TL_FIELD(rateMenu),
    TL_FIELD(insufficientMenu),
    TL_FIELD(gymMenu),
    TL_FIELD(summaryMenu),
    TL_FIELD(ballSelectionMenu),
    TL_FIELD(matchendQuick),
    TL_FIELD(matchendLeague),
    TL_FIELD(pauseMenu),
    TL_FIELD(alertMenu),
    TL_FIELD(versusMenu),
    TL_FIELD(playerAchievement),
    TL_FIELD(noAdsMenu),
    TL_FIELD(StadiumSelectionMenu),
    TL_FIELD(WorldcupMenu),
    TL_FIELD(wcLossMenu),
    TL_FIELD(wcFinalDialog),
    TL_FIELD(WCMatchEndMenuManager),
    TL_FIELD(wcknockOuts),
    TL_FIELD(PlayerLineUpMenu3d),
    TL_FIELD(CollectCoins),
    TL_FIELD(WCMatchCollectCoins),
    TL_FIELD(CornerKickPositionPlayers),
    TL_FIELD(CornerKickPositionOpponents),
    TL_FIELD(Set1OppnentTeamPositions),
    TL_FIELD(Set1PlayerTeamPositions),
    TL_FIELD(KickOffOppnentTeamPositions),
    TL_FIELD(KickOffPlayerTeamPositions),
    TL_FIELD(FreeKickDialog),
    TL_FIELD(UILeagueSummary),
    TL_FIELD(UILeaguaeLevelsMenu),
    TL_FIELD(ChallengeInstruction),
};
#undef TL_FIELD

// A linear search with an exact, case-sensitive match. The table is static, so the returned
// pointer stays valid for the whole run.
const FieldEntry* EntryOf(std::string_view name) {
    for (const FieldEntry& e : kFields) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

InstantiateMenuManager* InstantiateMenuManager::mInstance = nullptr;

std::string InstantiateMenuManager::ScreenPath(std::string_view field) {
    return "Screens/" + std::string(field);
}

// The list is built on the first call and shared afterwards. Its views point at the string
// literals of the table, so they do not dangle.
const std::vector<std::string_view>& InstantiateMenuManager::FieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const FieldEntry& e : kFields) v.push_back(e.name);
        return v;
    }();
    return names;
}

// Gives the address of the member itself, so a caller can read or replace the template through it.
InstantiateMenuManager::Screen* InstantiateMenuManager::Field(std::string_view field) {
    const FieldEntry* e = EntryOf(field);
    return e ? &(this->*(e->member)) : nullptr;
}

void InstantiateMenuManager::Fill() {
    for (const FieldEntry& e : kFields) {
        this->*(e.member) = Resources::Find<ObjectTemplate>(ScreenPath(e.name));
    }
    // The kits are appended below, so a second Fill without this clear would leave the old
    // pictures at the front, where KitPicture reads them.
    kits.clear();
    // Kit index i is kit number i + 1; the pictures are the ones the content registered.
    for (int i = 0; i < Kits::kCount; ++i) {
        kits.push_back(Resources::Find<ImageData>("Uniforms/" + std::to_string(i + 1)));
    }
    // Ball pictures are painted when a screen first shows one (most runs show one or none
    // before the ball screen), so an entry stays empty until BallPicture asks for it.
    balls.assign(Balls::kCount, nullptr);
}

std::shared_ptr<ImageData> InstantiateMenuManager::KitPicture(int kit) {
    // An unknown number is replaced before it becomes an index: kit 0 turns into the default kit,
    // while kit 1 reads entry 0.
    if (kit < 1 || kit > Kits::kCount) kit = GameConstants::kDefaultKit;
    if (!mInstance) return Resources::Find<ImageData>("Uniforms/" + std::to_string(kit));
    const size_t i = static_cast<size_t>(kit - 1);  // kit numbers start at 1, the array at 0
    // The size check covers a catalogue that has not been filled yet, whose list is still empty.
    return i < mInstance->kits.size() ? mInstance->kits[i] : nullptr;
}

std::shared_ptr<ImageData> InstantiateMenuManager::BallPicture(int ball) {
    if (ball < 0 || ball >= Balls::kCount) ball = GameConstants::kDefaultSelectedBall;
    if (!mInstance) return Resources::Find<ImageData>("Balls/" + std::to_string(ball));
    const size_t i = static_cast<size_t>(ball);
    if (i >= mInstance->balls.size()) return nullptr;
    // A reference, so the picture found below is stored in the catalogue for later calls. When
    // nothing is found the slot stays empty and the next call looks again.
    std::shared_ptr<ImageData>& slot = mInstance->balls[i];
    if (!slot) slot = Resources::Find<ImageData>("Balls/" + std::to_string(ball));
    return slot;
}

InstantiateMenuManager::Screen InstantiateMenuManager::Template(std::string_view field) {
    if (mInstance) {
        // With a catalogue its own field is the answer, even when empty; the registered resource
        // is not tried as a second source.
        if (Screen* s = mInstance->Field(field)) return *s;
        return nullptr;
    }
    if (!EntryOf(field)) return nullptr;
    return Resources::Find<ObjectTemplate>(ScreenPath(field));
}

GameObject* InstantiateMenuManager::Open(Screen InstantiateMenuManager::*field,
                                         std::string_view name) {
    // With a catalogue `field` picks the template and `name` serves the warning; without one
    // `name` alone picks it. The two must therefore mean the same field, which TL_OPEN_SCREEN
    // ensures by making both from one word.
    Screen tmpl = mInstance ? mInstance->*field : Template(name);
    if (!tmpl) {
        Log::WarningOnce("catalogue:" + std::string(name),
                         "Screen catalogue: no template for '" + std::string(name) + "'");
        return nullptr;
    }
    // `tmpl` holds its own share of the template, so the template outlives the call even if the
    // catalogue goes meanwhile.
    return GameObject::Instantiate(*tmpl);
}

InstantiateMenuManager* InstantiateMenuManager::Ensure() {
    if (mInstance) return mInstance;
    GameObject* go = GameObject::Create("InstantiateMenuManager");
    return go->AddComponent<InstantiateMenuManager>();
}

void InstantiateMenuManager::allocateModePlayed() {
    Analytics::Event("ModePlayed");
}

void InstantiateMenuManager::ModeAnalytics(std::string_view mode, std::string_view event) {
    Analytics::Event(mode, {{"event", std::string(event)}});
}

void InstantiateMenuManager::SoccerCupAnalytics(std::string_view event) {
    Analytics::Event("SoccerCup", {{"event", std::string(event)}});
}

void InstantiateMenuManager::Awake() {
    // An instance that is not the one kept stops here and stays unfilled.
    if (!KeepFirstInstance(mInstance, this)) return;
    Fill();
}

void InstantiateMenuManager::OnDestroy() {
    ReleaseInstance(mInstance, this);
}

}  // namespace tl
