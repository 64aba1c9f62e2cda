// MenuScreens: registers the menus' side of the screen catalogue: the loading overlay, the
// coins header, the confirmation dialog and the no-video notice, and a stand-in for every
// catalogue screen (and menu resource) that nothing has registered yet. Runs after the
// real screens are registered, so a stand-in never hides one.
#pragma once

#include <string_view>
#include <vector>

namespace tl {

class GameObject;

class MenuScreens {
public:
    MenuScreens() = delete;

    static void Register();
    // The catalogue fields a stand-in is offered for (a real screen may have taken some).
    static std::vector<std::string_view> StandInFields();

    // The full-screen "Loading..." overlay every scene load puts up; it goes with the old
    // scene when the new one is built.
    static void BuildLoadingMenu(GameObject& root);
};

}  // namespace tl
