// UiRegionTeamSelectionMenuListener: region tabs, team buttons and the user's choice.
#include "competitions/UiRegionTeamSelectionMenuListener.h"

#include <array>
#include <charconv>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// The key does double duty: TeamsOf looks up the region by it, and it becomes the name of the
// tab's object, from which SelectContinent reads the region back.
struct Tab {
    std::string_view key;
    const char* caption;
};
// In the order of the region panels.
constexpr std::array<Tab, 6> kTabs{{{GameConstants::kAmericaKey, "AMERICA"},
                                    {GameConstants::kAfricaKey, "AFRICA"},
                                    {GameConstants::kOceaniaKey, "OCEANIA"},
                                    {GameConstants::kAsiaKey, "ASIA"},
                                    {GameConstants::kEuropeKey, "EUROPE"},
                                    {UiRegionTeamSelectionMenuListener::kLeagueKey, "LEAGUE"}}};
constexpr glm::vec2 kTab{176.0f, 54.0f};
constexpr glm::vec2 kTeam{176.0f, 132.0f};
// Build lays out the team buttons by this number and ColumnX centres on it; the tabs use ColumnX
// as well, and there are six of them too.
constexpr int kColumns = 6;

// Copies the views but not the characters, so the result is good only as long as the team table's
// texts exist.
template <size_t N>
std::vector<std::string_view> Names(const std::array<std::string_view, N>& table) {
    return {table.begin(), table.end()};
}

// Centres six columns around 0: column 0 lies at -2.5 pitches and column 5 at +2.5. The tabs, with
// a pitch of 182, run from -455 to 455.
float ColumnX(int column, float pitch) {
    return (static_cast<float>(column) - 0.5f * (kColumns - 1)) * pitch;
}

}  // namespace

// An unknown region gives an empty list, and Start and SelectContinent use exactly that to tell
// whether a region is valid.
std::vector<std::string_view> UiRegionTeamSelectionMenuListener::TeamsOf(std::string_view region) {
    using C = ControllerScript;
    if (region == GameConstants::kAmericaKey) return Names(C::AmericanTeams);
    if (region == GameConstants::kAfricaKey) return Names(C::AfricanTeams);
    if (region == GameConstants::kOceaniaKey) return Names(C::OceanicTeams);
    if (region == GameConstants::kAsiaKey) return Names(C::AsianTeams);
    if (region == GameConstants::kEuropeKey) return Names(C::EuropianTeams);
    if (region == kLeagueKey) return Names(C::LeagueTeams);
    return {};
}

// Builds one fixed set of team buttons without teams. FillRegion reuses them for each region, so
// changing tabs creates no new objects.
void UiRegionTeamSelectionMenuListener::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<UiRegionTeamSelectionMenuListener>();
    HomeScreens::Header(root, /*showHome=*/false);
    HomeScreens::Text(screen, "Title", "CHOOSE YOUR TEAM", 42.0f, {0.5f, 1.0f}, {0.0f, -116.0f},
                      {800.0f, 54.0f})
        ->color = HomeScreens::kGold;

    UiRect* tabs = UiRect::Create("Continents", screen);
    tabs->Place({0.5f, 1.0f}, {0.0f, -160.0f}, {kTab.x * 6 + 40.0f, kTab.y + 16.0f});
    self->continentParent = tabs->gameObject();
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // The object's name is data here, not just a label: SelectContinent takes it as the
        // region.
        UiRect* tab = UiRect::Create(std::string(kTabs[i].key), tabs);
        tab->Place({0.5f, 0.5f}, {ColumnX(static_cast<int>(i), kTab.x + 6.0f), 4.0f}, kTab);
        tab->pivot = {0.5f, 0.5f};
        MatchScreens::Image(tab, "button_blue", 24.0f);
        HomeScreens::Text(tab, "Caption", kTabs[i].caption, 22.0f, {0.5f, 0.5f}, {0.0f, 1.0f},
                          kTab - glm::vec2(12.0f, 6.0f));
        auto* button = tab->gameObject()->AddComponent<UiButton>();
        GameObject* go = tab->gameObject();
        button->onClick.AddListener([self, go] { self->SelectContinent(go); });
        // Kept in the order of kTabs, because FillRegion uses one index for both lists.
        self->continents.push_back(go);
    }
    UiRect* indicator = UiRect::Create("CurrentContinent", tabs);
    // The height is settled here for good; later code moves the bar sideways only, to the x of the
    // chosen tab.
    indicator->Place({0.5f, 0.5f}, {0.0f, -kTab.y * 0.5f - 4.0f}, {kTab.x - 30.0f, 6.0f});
    MatchScreens::Image(indicator, "white")->color = HomeScreens::kGold;
    self->currentContinentIndicator = indicator->gameObject();

    // Two rows of six teams.
    UiRect* list = UiRect::Create("CountryList", screen);
    list->Place({0.5f, 1.0f}, {0.0f, -250.0f}, {kTeam.x * kColumns + 60.0f, kTeam.y * 2 + 40.0f});
    MatchScreens::Image(list, "panel", 30.0f)->raycastTarget = false;
    self->countryList = list->gameObject();
    for (int i = 0; i < kMaxTeams; ++i) {
        // The name is the button's index in the region's team list, and SelectCountry parses it
        // back, so it must remain a plain number.
        UiRect* rect = UiRect::Create(std::to_string(i), list);
        // The first six buttons sit at 132 / 2 + 4 = 70 and the rest at -70, which leaves a gap of
        // 8 between the rows, the same as between columns.
        const float y = (i < kColumns ? 1.0f : -1.0f) * (kTeam.y * 0.5f + 4.0f);
        rect->Place({0.5f, 0.5f}, {ColumnX(i % kColumns, kTeam.x + 8.0f), y}, kTeam);
        rect->pivot = {0.5f, 0.5f};
        MatchScreens::Image(rect, "panel_light", 24.0f)->color = {0.75f, 0.8f, 0.9f, 1.0f};
        // FillRegion finds this child and the text below by their names, "Flag" and "Name", so
        // these have to match there.
        UiRect* flag = UiRect::Create("Flag", rect);
        flag->Place({0.5f, 1.0f}, {0.0f, -14.0f}, {102.0f, 68.0f});
        auto* image = flag->gameObject()->AddComponent<UiImage>();
        image->raycastTarget = false;
        HomeScreens::Text(rect, "Name", "", 20.0f, {0.5f, 0.0f}, {0.0f, 26.0f},
                          {kTeam.x - 10.0f, 30.0f});
        auto* button = rect->gameObject()->AddComponent<UiButton>();
        GameObject* go = rect->gameObject();
        button->onClick.AddListener([self, go] { self->SelectCountry(go); });
        self->regions.push_back(go);
    }
    // The user's team: a gold tick in the corner of its button.
    UiRect* tick = UiRect::Create("Current", list);
    // Placed from the top right corner of whatever holds it. It starts out under the list, and
    // PlaceCurrentMarker hangs it on a button.
    tick->Place({1.0f, 1.0f}, {-4.0f, -4.0f}, {40.0f, 40.0f});
    MatchScreens::Image(tick, "round_yellow")->raycastTarget = false;
    UiRect* tickIcon = UiRect::Create("Icon", tick);
    tickIcon->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    MatchScreens::Image(tickIcon, "icon_check")->raycastTarget = false;
    self->current = tick->gameObject();

    UiButton* back = HomeScreens::WideButton(screen, "Back", "button_blue", "icon_back", "BACK",
                                             {0.0f, 0.0f}, {130.0f, 40.0f}, {200.0f, 60.0f}, 24.0f);
    back->onClick.AddListener([self] { self->backButtonClicked(); });
    back->cancelButton = true;
}

void UiRegionTeamSelectionMenuListener::Awake() {
    share = this;
}

void UiRegionTeamSelectionMenuListener::Start() {
    if (GameObject* figure = GameObject::FindWithTag("MyPlayer")) {
        // Remembered so that OnDestroy can show the figure again; it is hidden only while this
        // screen is open.
        pp = figure;
        figure->SetActive(false);
    }
    GameConstants::loadMySelectedTeam();
    if (current) current->SetActive(false);
    if (currentContinentIndicator) currentContinentIndicator->SetActive(false);
    if (continentParent) continentParent->SetActive(true);
    // A region never chosen opens on the first one.
    std::string region = ControllerScript::myRegion;
    if (TeamsOf(region).empty()) region = std::string(GameConstants::kAmericaKey);
    // Set before anything is filled in, because PlaceCurrentMarker and SelectCountry look up their
    // teams by this region.
    GameConstants::selectedContinent = region;
    FillRegion(region, /*moveIndicator=*/true);
    // The tick is placed a moment after Start has returned; until then it stays hidden, as set
    // above.
    Invoke(0.01f, [this] { PlaceCurrentMarker(); });
}

void UiRegionTeamSelectionMenuListener::Update() {
    HomeScreens::KeepInView(*gameObject());
}

void UiRegionTeamSelectionMenuListener::OnDestroy() {
    if (GameObject* figure = pp.get()) figure->SetActive(true);
    // Cleared only if it still points here, so a newer screen that has taken over `share` in its
    // Awake keeps it.
    if (share == this) share = nullptr;
}

void UiRegionTeamSelectionMenuListener::FillRegion(const std::string& region, bool moveIndicator) {
    const std::vector<std::string_view> teams = TeamsOf(region);
    // The smaller of the two counts, so an index below `limit` is good for both the teams and the
    // buttons. Teams beyond the last button are not shown.
    limit = std::min(static_cast<int>(teams.size()), static_cast<int>(regions.size()));
    for (size_t i = 0; i < regions.size(); ++i) {
        GameObject* button = regions[i];
        const bool shown = static_cast<int>(i) < limit;
        button->SetActive(shown);
        // A hidden button may have no team at its index, so `teams` must not be read for it.
        if (!shown) continue;
        const std::string name(teams[i]);
        for (UiImage* image : button->GetComponentsInChildren<UiImage>()) {
            // The search also returns the button's own background and, on the user's team, the
            // tick's images. The name check keeps those from being turned into flags.
            if (image->gameObject()->name() == "Flag") {
                // The flag is looked up by the team's stored name, while the text below shows the
                // display name.
                image->SetSprite(Resources::Find<ImageData>("Flags/" + name));
            }
        }
        for (UiText* text : button->GetComponentsInChildren<UiText>()) {
            if (text->gameObject()->name() == "Name") text->SetText(ControllerScript::displayName(name));
        }
    }
    for (size_t i = 0; i < continents.size() && i < kTabs.size(); ++i) {
        if (kTabs[i].key != region || !currentContinentIndicator) continue;
        // SelectContinent moves the bar itself and passes false; a bar that is still hidden is
        // placed here in any case.
        if (moveIndicator || !currentContinentIndicator->activeSelf()) {
            currentContinentIndicator->SetActive(true);
            auto* marker = currentContinentIndicator->GetComponent<UiRect>();
            marker->anchoredPosition.x = continents[i]->GetComponent<UiRect>()->anchoredPosition.x;
        }
    }
    if (countryList) countryList->SetActive(true);
}

void UiRegionTeamSelectionMenuListener::PlaceCurrentMarker() {
    // The team is read again on each call, so the tick follows a choice that was saved just
    // before.
    const std::string mine = GameConstants::loadMySelectedTeam();
    // On the button of the user's team, where the region shown has it.
    const std::vector<std::string_view> teams = TeamsOf(GameConstants::selectedContinent);
    GameObject* button = nullptr;
    for (int i = 0; i < limit; ++i) {
        if (teams[static_cast<size_t>(i)] == mine) button = regions[static_cast<size_t>(i)];
    }
    if (current) {
        // The tick disappears when the region shown does not contain the user's team.
        current->SetActive(button != nullptr);
        // Passing false keeps the tick's placement relative to its parent, so it lands in the same
        // corner of the new button.
        if (button) current->transform().SetParent(&button->transform(), false);
    }
    HeaderMenuListener::RefreshHeader();
}

void UiRegionTeamSelectionMenuListener::SelectContinent(GameObject* continent) {
    // Checked before anything is hidden, so a bad tab leaves the region on show untouched.
    if (!continent || TeamsOf(continent->name()).empty()) return;
    for (GameObject* button : regions) button->SetActive(false);
    // The tick may hang on a button of the old region, whose place the new region's team is about
    // to take.
    if (current) current->SetActive(false);
    // Must come before PlaceCurrentMarker below, which would otherwise search the previous region
    // for the user's team.
    GameConstants::selectedContinent = continent->name();
    if (currentContinentIndicator) {
        currentContinentIndicator->SetActive(true);
        currentContinentIndicator->GetComponent<UiRect>()->anchoredPosition.x =
            continent->GetComponent<UiRect>()->anchoredPosition.x;
    }
    FillRegion(continent->name(), /*moveIndicator=*/false);
    PlaceCurrentMarker();
}

void UiRegionTeamSelectionMenuListener::SelectCountry(GameObject* country) {
    if (!country) return;
    const std::string& name = country->name();
    int n = -1;
    // std::from_chars throws nothing and stops at the first character that does not fit. "3x"
    // would give 3, so the test below also demands that the whole name was read.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    const std::vector<std::string_view> teams = TeamsOf(GameConstants::selectedContinent);
    if (error != std::errc() || end != name.data() + name.size() || n < 0 ||
        n >= static_cast<int>(teams.size())) {
        Log::Warning("UiRegionTeamSelectionMenuListener: no team '" + name + "' in " +
                     GameConstants::selectedContinent);
        return;
    }
    // Both numbers are positions within the chosen region's list, so they mean nothing without
    // selectedContinent.
    ControllerScript::team2 = GameConstants::selectedCountry = n;
    // The team's own name is what the user's team is stored as (flags, kits and the
    // versus screen read it).
    GameConstants::saveMySelectedTeam(teams[static_cast<size_t>(n)]);
    ControllerScript::myRegion = GameConstants::selectedContinent;
    // Loaded back after saving, and before the tick is placed, so that what follows works with the
    // stored choice.
    GameConstants::loadMySelectedTeam();
    PlaceCurrentMarker();
    ControllerScript::playedFirstTime();
    Leave();
}

// Leaves the saved team and region as they were, though selectedContinent keeps the last tab
// opened.
void UiRegionTeamSelectionMenuListener::backButtonClicked() {
    if (!ControllerScript::isPlayingFirstTime()) ControllerScript::playedFirstTime();
    Leave();
}

// A choice and the back button both end here, so the way out of this screen is set in one place.
void UiRegionTeamSelectionMenuListener::Leave() {
    HomeScreens::HandOver(TL_OPEN_SCREEN(mainMenu), gameObject());
}

}  // namespace tl
