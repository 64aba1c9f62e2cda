// MatchScreens: the templates of the screens that interrupt or close a match (pause, match
// summary, quick-match end), and the small layout kit every screen shares.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace tl {

class GameObject;
class UiButton;
class UiImage;
class UiRect;
class UiSlider;
class UiText;

class MatchScreens {
public:
    MatchScreens() = delete;

    // Where the screen catalogue reads these three (InstantiateMenuManager::ScreenPath).
    static constexpr const char* kPauseMenu = "Screens/pauseMenu";
    static constexpr const char* kSummaryMenu = "Screens/summaryMenu";
    static constexpr const char* kMatchEndQuick = "Screens/matchendQuick";
    static constexpr const char* kMainMenuScene = "MainMenuScene";

    static constexpr int kScreenSortingOrder = 50;  // above the match HUD and its notices
    static constexpr int kDialogSortingOrder = 60;  // dialogs over the screen that asked

    static void Register();
    // Registers a template built by `build` at the catalogue path of `field`, its root
    // named after the field (so an open screen is found by that name).
    static void RegisterField(const char* field, std::function<void(GameObject&)> build);

    // Turns a template's root into a full-screen canvas drawn over the match HUD; returns
    // the centred panel of `size` the screen's widgets go on.
    static UiRect* Frame(GameObject& root, glm::vec2 size);
    // A label centred at `at` (from the panel's top centre).
    static UiText* Label(UiRect* parent, const char* name, const std::string& text, float size,
                         glm::vec2 at, glm::vec2 box);
    // A button whose bottom centre sits at `at` (from the panel's bottom centre).
    static UiButton* Button(UiRect* parent, const char* name, const char* sprite,
                            const std::string& caption, glm::vec2 at, std::function<void()> onClick,
                            glm::vec2 size = {220.0f, 60.0f});

    // A picture from "Sprites/" + `sprite` filling `rect`; nine-sliced when `border` > 0.
    static UiImage* Image(UiRect* rect, const char* sprite, float border = 0.0f);
    // A square icon button of side `size` centred at `at` from `anchor` of its parent: a
    // round `back` sprite with the white `icon` on it.
    static UiButton* IconButton(UiRect* parent, const char* name, const char* back,
                                const char* icon, glm::vec2 anchor, glm::vec2 at, float size,
                                std::function<void()> onClick);

    // A bar that only shows a value (0..1): a `fill` sprite over the track of `size`, placed
    // at `at` from `anchor` as UiRect::Place does, empty at first.
    static UiSlider* Bar(UiRect* parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                         glm::vec2 size, const char* fill = "bar_sprint");

    // The loading overlay (the catalogue's), normal time, then the menu scene.
    static void LoadMainMenuScene();
    // Opens the quick-match end screen, or (with one line naming `caller`) the main menu
    // when that screen is not registered.
    static void OpenQuickMatchEnd(const char* caller);
};

// Every template of the screen catalogue: the formations, the match screens, the
// end-of-match screens, the shop and competition screens, the home screens (welcome, main
// menu, settings) and then the menus' (MenuScreens), in that order, so that stand-ins only
// fill what is missing.
void RegisterMatchScreens();

}  // namespace tl
