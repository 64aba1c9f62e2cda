// UiWorldMapMenuListener: the world map, its region badges and its row of levels.
#include "competitions/UiWorldMapMenuListener.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "audio/SoundEffectManager.h"
#include "competitions/CoreLevels.h"
#include "competitions/MapManger.h"
#include "competitions/UiRegionTeamSelectionMenuListener.h"
#include "content/ImageOps.h"
#include "content/WorldMapArt.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiScrollView.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Builds and runs the world map screen. Build lays out the objects once and leaves the changing
// texts blank or as placeholders; Start opens the first level and calls ShowRegion, which fits the
// badges, level row, marker and texts to one region and is run again for each region chosen. The
// state shared with the rest of the game sits in GameConstants: the region shown, the furthest
// open level and the level picked. Buttons are told apart by object name, a region key for a badge
// and a number for a level, so those names are part of the logic.
constexpr glm::vec2 kMapView{1160.0f, 300.0f};  // the part of the map in sight
constexpr glm::vec2 kBadge{164.0f, 46.0f};
constexpr glm::vec2 kLevelButton{80.0f, 96.0f};
// A level button is 80 wide, so this pitch leaves a gap of 10 between neighbours.
constexpr float kLevelPitch = 90.0f;  // centre to centre along the row
constexpr float kRowY = -598.0f;      // the level row's centre, from the top

// The badges, continentLocks and regionCaptions_ are filled by walking this array, and ShowRegion
// later indexes them by the same positions. Reordering it moves them together, but an extra fill
// elsewhere would put locks on the wrong badges.
const std::array<std::string_view, 5> kRegionOrder = {
    GameConstants::kAmericaKey, GameConstants::kAfricaKey, GameConstants::kOceaniaKey,
    GameConstants::kAsiaKey, GameConstants::kEuropeKey};

// The match is exact and case-sensitive. The league's key is not in the list, so it is refused
// here even though TeamsOf knows it.
bool IsRegion(std::string_view key) {
    return std::find(kRegionOrder.begin(), kRegionOrder.end(), key) != kRegionOrder.end();
}

// The region the map opens on: the one last chosen while it is open, else America.
std::string RegionToShow() {
    // The stored choice may be empty, the league or a region still locked; each of those falls
    // back to America. Build uses the answer to aim the scroll and Start to fill the row, so both
    // must get it from here to agree.
    const std::string& chosen = GameConstants::selectedContinent;
    if (IsRegion(chosen) && GameConstants::isItemUnlocked(chosen)) return chosen;
    return std::string(GameConstants::kAmericaKey);
}

// Works byte by byte on a copy. The cast to unsigned char is needed because toupper is undefined
// for negative values, which a plain char can hold.
std::string Upper(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The level row's x for level i (1-based) of a region of `count` levels, centred.
float LevelX(int i, int count) {
    // The middle of the row is x = 0. With 12 levels the first is at (1 - 6.5) * 90 = -495 and the
    // last at +495; with 5 levels they run from -180 to 180 and level 3 sits at 0.
    return (static_cast<float>(i) - 0.5f * static_cast<float>(count + 1)) * kLevelPitch;
}

}  // namespace

const std::array<std::string_view, 5>& UiWorldMapMenuListener::Regions() {
    return kRegionOrder;
}

int UiWorldMapMenuListener::LevelsIn(std::string_view region) {
    // A region has a level for each of its teams (the league's teams are no region).
    if (!IsRegion(region)) return 0;
    // The count follows the team list, so adding a team to a region also adds a level. ShowRegion
    // still caps it at the number of buttons built.
    return static_cast<int>(UiRegionTeamSelectionMenuListener::TeamsOf(region).size());
}

// ---- the screen -----------------------------------------------------------------------------

void UiWorldMapMenuListener::Build(GameObject& root) {
    // The listeners below capture the component as a plain pointer. That holds because the buttons
    // hang under the same root as the component they call.
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<UiWorldMapMenuListener>();
    HomeScreens::Header(root, /*showHome=*/true);
    HomeScreens::Text(screen, "Title", "WORLD MAP", 40.0f, {0.5f, 1.0f}, {0.0f, -112.0f},
                      {800.0f, 50.0f})
        ->color = HomeScreens::kGold;

    // The map in a frame, in a scroll view that glides to the region shown.
    UiRect* frame = UiRect::Create("MapFrame", screen);
    frame->Place({0.5f, 1.0f}, {0.0f, -140.0f}, kMapView + glm::vec2(24.0f));
    MatchScreens::Image(frame, "panel", 30.0f)->raycastTarget = false;
    UiRect* view = UiRect::Create("MapView", frame);
    view->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kMapView);
    auto* scroll = view->gameObject()->AddComponent<UiScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    UiRect* content = UiRect::Create("MapContent", view);
    content->Place({0.5f, 1.0f}, {0.0f, 0.0f},
                   {static_cast<float>(WorldMapArt::kWidth), static_cast<float>(WorldMapArt::kHeight)});
    // The picture is the scrolled content itself, and the badges become its children, so they
    // travel with the map as it scrolls.
    auto* picture = content->gameObject()->AddComponent<UiImage>();
    picture->SetSprite(Resources::Find<ImageData>(WorldMapArt::kSprite));
    scroll->content = content;
    self->map = view->gameObject()->AddComponent<MapManger>();
    self->map->scrolRect = scroll;
    // Aimed so that the region shown sits in the middle of the view once the glide is done.
    const glm::vec2 spot = WorldMapArt::RegionSpot(RegionToShow());
    // The distance the map can travel behind the view. It is the divisor in the next line, so the
    // picture has to stay taller than the view.
    const float extra = WorldMapArt::kHeight - kMapView.y;
    // The spot is a fraction measured from the top of the picture, while scroll value 1 is the top
    // and 0 the bottom, hence the flip. For a picture 700 high, extra is 400; a spot at 0.5 lies
    // 350 down, less half the view is 200, and 1 - 200 / 400 gives 0.5.
    const float wanted = 1.0f - (spot.y * WorldMapArt::kHeight - kMapView.y * 0.5f) / extra;
    // Spots near the top or bottom edge would ask for a value outside 0 to 1, so the target is
    // clamped first. The raise is taken off after the clamp, so the value handed over may lie
    // below 0.
    self->map->ScrolValue = std::clamp(wanted, 0.0f, 1.0f) - MapManger::kStartRaise;

    // A badge on each region: its name, and a lock until it opens.
    for (std::string_view key : kRegionOrder) {
        // The object's name is the region key, and SelectContinent reads it back to learn which
        // badge was pressed. Renaming a badge would make it answer as a locked region.
        UiRect* badge = UiRect::Create(std::string(key), content);
        const glm::vec2 at = WorldMapArt::RegionSpot(key);
        // Both anchors sit on one point, which pins the badge to a fraction of the picture rather
        // than to a distance in units. The y is flipped because spots count from the top and
        // anchors from the bottom: a spot at 0.25 becomes an anchor at 0.75.
        badge->SetAnchors({at.x, 1.0f - at.y}, {at.x, 1.0f - at.y});
        badge->pivot = {0.5f, 0.5f};
        badge->anchoredPosition = {0.0f, 0.0f};
        badge->sizeDelta = kBadge;
        UiImage* back = MatchScreens::Image(badge, "button_grey", 20.0f);
        back->color = ImageOps::Mix(WorldMapArt::RegionColor(key), glm::vec4(1.0f), 0.2f);
        auto* button = badge->gameObject()->AddComponent<UiButton>();
        GameObject* go = badge->gameObject();
        button->onClick.AddListener([self, go] { self->SelectContinent(go); });
        self->regionCaptions_.push_back(HomeScreens::Text(badge, "Caption", Upper(key), 22.0f,
                                                          {0.5f, 0.5f}, {10.0f, 1.0f},
                                                          {kBadge.x - 36.0f, kBadge.y - 6.0f}));
        UiRect* lock = UiRect::Create("Lock", badge);
        lock->Place({0.0f, 0.5f}, {8.0f, 1.0f}, {26.0f, 26.0f});
        MatchScreens::Image(lock, "icon_lock")->raycastTarget = false;
        self->continentLocks.push_back(lock->gameObject());
    }

    // The region shown and the objective of its furthest open level.
    self->regionLabel = HomeScreens::Text(screen, "Region", "", 26.0f, {0.5f, 1.0f},
                                          {0.0f, -486.0f}, {900.0f, 34.0f});
    self->instructionLabel = HomeScreens::Words(screen, "Instruction", "", 22.0f, {0.5f, 1.0f},
                                                {0.0f, -516.0f}, {900.0f, 30.0f});

    // The row of levels: the flag of the team each is played against, its number, its lock.
    UiRect* row = UiRect::Create("Levels", screen);
    row->Place({0.5f, 1.0f}, {0.0f, kRowY + kLevelButton.y * 0.5f},
               {kLevelPitch * kMaxLevels, kLevelButton.y + 20.0f});
    // Builds the full set of buttons once, whatever the region. ShowRegion then only hides, moves
    // and locks them, so changing region creates nothing.
    for (int i = 1; i <= kMaxLevels; ++i) {
        // The name is the level number in decimal, and SelectCountry parses it back.
        UiRect* rect = UiRect::Create(std::to_string(i), row);
        rect->Place({0.5f, 0.5f}, {LevelX(i, kMaxLevels), 0.0f}, kLevelButton);
        rect->pivot = {0.5f, 0.5f};
        MatchScreens::Image(rect, "panel", 22.0f);
        auto* button = rect->gameObject()->AddComponent<UiButton>();
        GameObject* go = rect->gameObject();
        button->onClick.AddListener([self, go] { self->SelectCountry(go); });
        // Level i takes entry i, so entry 0 is not used here. The flag is fixed at this point and
        // does not depend on the region; it matches the opponent because SelectCountry sets team2
        // to the same number.
        const auto team = ControllerScript::getArrayOfTopInternationalTeams[static_cast<size_t>(i)];
        UiRect* flag = UiRect::Create("Flag", rect);
        flag->Place({0.5f, 1.0f}, {0.0f, -12.0f}, {58.0f, 39.0f});
        auto* flagImage = flag->gameObject()->AddComponent<UiImage>();
        flagImage->SetSprite(Resources::Find<ImageData>("Flags/" + std::string(team)));
        flagImage->raycastTarget = false;
        HomeScreens::Text(rect, "Number", std::to_string(i), 28.0f, {0.5f, 0.0f}, {0.0f, 24.0f},
                          {kLevelButton.x - 8.0f, 34.0f});
        UiRect* lock = UiRect::Create("Lock", rect);
        lock->Stretch();
        UiImage* veil = MatchScreens::Image(lock, "panel", 22.0f);
        veil->color = {0.0f, 0.0f, 0.0f, 0.62f};
        // The veil covers the whole button, so it must not catch the press itself. The press then
        // reaches the level button, and SelectCountry can explain why the level is locked.
        veil->raycastTarget = false;
        UiRect* icon = UiRect::Create("LockIcon", lock);
        icon->Place({0.5f, 0.5f}, {0.0f, 4.0f}, {40.0f, 40.0f});
        MatchScreens::Image(icon, "icon_lock")->raycastTarget = false;
        self->regionTeams.push_back(go);
        self->teamLocks.push_back(lock->gameObject());
    }
    // A gold bar under the furthest open level.
    UiRect* marker = UiRect::Create("SelectedChallenge", row);
    // The y stays as set here, 56 below the row's centre where the buttons end at 48. ShowRegion
    // changes only the x.
    marker->Place({0.5f, 0.5f}, {0.0f, -kLevelButton.y * 0.5f - 8.0f}, {64.0f, 7.0f});
    MatchScreens::Image(marker, "white")->color = HomeScreens::kGold;
    self->selectedChallenge = marker->gameObject();

    UiButton* back = HomeScreens::WideButton(screen, "Back", "button_blue", "icon_back", "BACK",
                                             {0.0f, 0.0f}, {130.0f, 40.0f}, {200.0f, 60.0f}, 24.0f);
    back->onClick.AddListener([self] { self->backButtonClicked(); });
    back->cancelButton = true;
    // The caption is a placeholder; ShowRegion writes the real number once Start runs.
    UiButton* play = HomeScreens::WideButton(screen, "Play", "button_green", "icon_play",
                                             "PLAY LEVEL 12", {1.0f, 0.0f}, {-160.0f, 40.0f},
                                             {260.0f, 60.0f}, 24.0f);
    play->onClick.AddListener([self] { self->PlayButtonClicked(); });
    play->defaultFocus = true;
    // The button helper returns the button and not its text, so the label is looked up among the
    // children. If there were several texts, the last one found would be kept.
    for (UiText* t : play->gameObject()->GetComponentsInChildren<UiText>()) self->playLabel = t;
}

void UiWorldMapMenuListener::Awake() {
    share = this;
}

void UiWorldMapMenuListener::Start() {
    // Repeated from Awake, so that of two maps alive at once the one started last holds the
    // pointer.
    share = this;
    // The career starts in America: it and its first level are open whenever the map is.
    GameConstants::unlockItem(GameConstants::kAmericaKey);
    // Both unlocks have to come before ShowRegion, which reads the open levels to place the marker
    // and to set what PLAY starts.
    GameConstants::unlockItem(GameConstants::regionLevelKey(GameConstants::kAmericaKey, 1));
    CoreLevels::SetLevelValues();
    GameConstants::loadMySelectedTeam();
    MenuManager::state = MenuState::WORLD_MAP;
    // Whatever is played from the map is a career level (the end of the last one reset
    // the mode).
    GameModeManager::mode = GameMode::WORLDMAP;
    CoreLevels::SetActiveForCareer(true);
    ShowRegion(RegionToShow());
}

void UiWorldMapMenuListener::Update() {
    HomeScreens::KeepInView(*gameObject());
}

void UiWorldMapMenuListener::OnDestroy() {
    // The handler captures this component, so leaving it registered would let a later confirmation
    // call into a destroyed object.
    if (videoHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(videoHandler_);
    videoHandler_ = 0;
    // Cleared only if it still points here; a newer map may already have taken it over, and its
    // pointer must survive the end of the old one.
    if (share == this) share = nullptr;
}

void UiWorldMapMenuListener::ShowLock(int level, bool locked) {
    // Level i's overlay is entry i - 1.
    const int i = level - 1;
    if (i < 0 || i >= static_cast<int>(teamLocks.size())) return;
    // An entry may be null, so it is tested as well as the index.
    if (teamLocks[static_cast<size_t>(i)]) teamLocks[static_cast<size_t>(i)]->SetActive(locked);
}

void UiWorldMapMenuListener::ShowRegion(const std::string& region) {
    // Stored first because SelectCountry builds its level keys from this global and not from an
    // argument.
    GameConstants::selectedContinent = region;
    // The smaller of the two keeps every later index inside regionTeams. A region of 5 levels
    // gives 5, and buttons 6 to 12 are hidden; a key that is no region gives 0 and hides the whole
    // row.
    limit = std::min(LevelsIn(region), static_cast<int>(regionTeams.size()));
    int last = 0;
    for (int i = 1; i <= static_cast<int>(regionTeams.size()); ++i) {
        GameObject* button = regionTeams[static_cast<size_t>(i - 1)];
        const bool shown = i <= limit;
        button->SetActive(shown);
        if (!shown) continue;
        // Centred afresh on the region's own count, since Build spaced the buttons for the full
        // row.
        button->GetComponent<UiRect>()->anchoredPosition.x = LevelX(i, limit);
        const bool open = GameConstants::isItemUnlocked(GameConstants::regionLevelKey(region, i));
        ShowLock(i, !open);
        // Ends as the highest open level, not the one before the first lock: with 1, 2 and 4 open
        // it is 4.
        if (open) last = i;
    }
    // PlayButtonClicked reads this, so PLAY, the marker and the caption agree on one level.
    GameConstants::lastCountryUnlocked = last;
    if (selectedChallenge) {
        selectedChallenge->SetActive(last > 0);
        if (last > 0) {
            selectedChallenge->GetComponent<UiRect>()->anchoredPosition.x = LevelX(last, limit);
        }
    }
    if (instructionLabel) {
        // With no level open the text is cleared, so InstructionFor is asked only for levels from
        // 1 up.
        instructionLabel->SetText(last > 0 ? CoreLevels::InstructionFor(last) : std::string());
    }
    if (regionLabel) {
        regionLabel->SetText(Upper(region) + "  -  " + std::to_string(limit) + " LEVELS");
        regionLabel->color = WorldMapArt::RegionColor(region);
    }
    // The caption does not go below 1, even when no level is open.
    if (playLabel) playLabel->SetText("PLAY LEVEL " + std::to_string(std::max(last, 1)));
    for (size_t r = 0; r < continentLocks.size() && r < kRegionOrder.size(); ++r) {
        // Read again on each call, so a region opened since the last one loses its lock here.
        continentLocks[r]->SetActive(!GameConstants::isItemUnlocked(kRegionOrder[r]));
    }
    // The region shown: its badge's name in gold.
    for (size_t r = 0; r < regionCaptions_.size() && r < kRegionOrder.size(); ++r) {
        regionCaptions_[r]->color = kRegionOrder[r] == region ? HomeScreens::kGold : glm::vec4(1.0f);
    }
}

// ---- buttons --------------------------------------------------------------------------------

void UiWorldMapMenuListener::SelectContinent(GameObject* continent) {
    if (!continent) return;
    const std::string key = continent->name();
    // An unknown name and a locked region get the same dialog. Returning here leaves the region
    // shown and its row as they were.
    if (!IsRegion(key) || !GameConstants::isItemUnlocked(key)) {
        AlertDialogManager::Ask(kLockedRegionText, /*closeButton=*/true, nullptr);
        return;
    }
    // A region chosen: the sound manager's skid.
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playSkitSound();
    CoreLevels::SetLevelValues();
    ShowRegion(key);
}

void UiWorldMapMenuListener::SelectCountry(GameObject* country) {
    if (!country) return;
    CoreLevels::SetLevelValues();
    const std::string& name = country->name();
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number from 1 to the levels shown. "7" passes, while "7a" stops
    // before the end, an empty name gives an error, and "9" is refused in a region of 5.
    if (error != std::errc() || end != name.data() + name.size() || n < 1 || n > limit) {
        Log::Warning("UiWorldMapMenuListener: '" + name + "' is no level of " +
                     GameConstants::selectedContinent);
        return;
    }
    // Runs before the lock test, so it is told about a locked level as well as an open one.
    GameConstants::setUnlockChallanges(n);
    const std::string& region = GameConstants::selectedContinent;
    if (!GameConstants::isItemUnlocked(GameConstants::regionLevelKey(region, n))) {
        // A locked level is recorded as the selected one, but MapLevelNo and team2 keep their old
        // values, and the versus screen is not opened.
        GameConstants::selectedCountry = n;
        AlertDialogManager::Ask(kLockedLevelText, /*closeButton=*/true, nullptr);
        return;
    }
    Click();
    // The three must hold the same number: the level to play, the opponent's index and the
    // selection. They are set before the versus screen is opened.
    GameConstants::MapLevelNo = ControllerScript::team2 = GameConstants::selectedCountry = n;
    HomeScreens::HandOver(TL_OPEN_SCREEN(versusMenu), gameObject());
}

void UiWorldMapMenuListener::PlayButtonClicked() {
    const int last = GameConstants::lastCountryUnlocked;
    // Zero means no level is open, and then PLAY does nothing. The upper test guards the index
    // below.
    if (last < 1 || last > static_cast<int>(regionTeams.size())) return;
    // Goes through the same path as a press on the level button, so the lock test and the globals
    // are handled in one place. With level 3 furthest open, entry 2 is passed, whose name is "3".
    SelectCountry(regionTeams[static_cast<size_t>(last - 1)]);
}

void UiWorldMapMenuListener::backButtonClicked() {
    Click();
    // The screen is handed over a tenth of a second after the press rather than within the
    // button's own callback.
    Invoke(0.1f, [this] { HomeScreens::HandOver(TL_OPEN_SCREEN(mainMenu), gameObject()); });
}

void UiWorldMapMenuListener::watchVideoButton() {
    // A non-zero handle means the listener is already registered. Pressing again before an answer
    // therefore does not add a second one, which would run the confirmation twice.
    if (!videoHandler_) {
        videoHandler_ = AlertDialogManager::AlertDialogConfirmButtonClicked.AddListener(
            [this] { AlertDialogConfirmButtonClicked(); });
    }
    // Marks that a confirmation belongs to this question; AlertDialogConfirmButtonClicked does
    // nothing further without it.
    watchVideoToUnlock = true;
    AlertDialogManager::Ask(kVideoText, /*closeButton=*/true, nullptr);
}

void UiWorldMapMenuListener::AlertDialogConfirmButtonClicked() {
    if (videoHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(videoHandler_);
    // The listener serves one confirmation. Zeroing the handle lets watchVideoButton register
    // again and keeps OnDestroy from removing it twice.
    videoHandler_ = 0;
    if (!watchVideoToUnlock) return;
    // Cleared before the reward state is set, so one request is honoured once.
    watchVideoToUnlock = false;
    // The standard reward follows the video; no level opens by it.
    GameConstants::rewardCurrentState = AdRewardStates::MapLevel;
    Log::Debug("UiWorldMapMenuListener: no advertising in this build; no video to show");
}

void UiWorldMapMenuListener::Click() {
    // The sound manager's click (a button's own click finds it playing and is not doubled).
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playButtonSound();
}

void UiWorldMapMenuListener::playSound() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playTypeWriterSound();
}

}  // namespace tl
