// MatchScreens: the templates of the screens that interrupt or close a match (pause, match
// summary, quick-match end), and the small layout kit they share.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace tl {

class GameObject;
class UiButton;
class UiRect;
class UiText;

class MatchScreens {
public:
    MatchScreens() = delete;

    static constexpr const char* kPauseMenu = "SubMenus/PauseMenu";
    static constexpr const char* kSummaryMenu = "SubMenus/summaryMenu";
    static constexpr const char* kMatchEndQuick = "SubMenus/matchendQuick";
    // Where the end of a quick match leads until the main menu has its own scene.
    static constexpr const char* kMainMenuScene = "Preview";

    static void Register();

    // Turns a template's root into a full-screen canvas drawn over the match HUD; returns
    // the centred panel of `size` the screen's widgets go on.
    static UiRect* Frame(GameObject& root, glm::vec2 size);
    // A label centred at `at` (from the panel's top centre).
    static UiText* Label(UiRect* parent, const char* name, const std::string& text, float size,
                         glm::vec2 at, glm::vec2 box);
    // A button whose bottom centre sits at `at` (from the panel's bottom centre).
    static UiButton* Button(UiRect* parent, const char* name, const char* sprite,
                            const std::string& caption, glm::vec2 at,
                            std::function<void()> onClick);

    // Scene loads always resume normal time first.
    static void LoadMainMenuScene();
    // Opens the quick-match end screen, or (with one line naming `caller`) the main menu
    // when that screen is not registered.
    static void OpenQuickMatchEnd(const char* caller);
};

void RegisterMatchScreens();

}  // namespace tl
