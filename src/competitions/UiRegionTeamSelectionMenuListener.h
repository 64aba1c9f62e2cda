// UiRegionTeamSelectionMenuListener: the choice of the user's national team by region
// (`teamSelection`, from the welcome and settings screens and on a first run). Six region
// tabs along the top (the five career regions and the league's teams); the chosen one
// shows its teams as flag buttons; pressing one makes it the user's team.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiText;

class UiRegionTeamSelectionMenuListener : public Component {
public:
    static constexpr int kMaxTeams = 12;
    static constexpr const char* kLeagueKey = "League";

    static inline UiRegionTeamSelectionMenuListener* share = nullptr;

    std::vector<GameObject*> continents;  // the six region tabs, America .. Europe, League
    std::vector<GameObject*> regions;     // the team buttons, entry i for team i of the region
    GameObject* current = nullptr;        // marks the user's team
    GameObject* currentContinentIndicator = nullptr;  // marks the region shown
    GameObject* countryList = nullptr;
    GameObject* continentParent = nullptr;
    int limit = 0;  // team buttons of the region shown
    Ref<GameObject> pp;  // the figure tagged "MyPlayer", hidden while the screen is open

    static void Build(GameObject& root);
    // The teams of a region key (the five career regions and "League"); empty for others.
    static std::vector<std::string_view> TeamsOf(std::string_view region);

    void SelectContinent(GameObject* continent);
    void SelectCountry(GameObject* country);
    void backButtonClicked();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillRegion(const std::string& region, bool moveIndicator);
    void PlaceCurrentMarker();
    void Leave();
};

}  // namespace tl
