// PlaceholderScreen: the stand-in for a screen whose feature is not in the game yet: its
// title, "Coming soon" and a way back, so every path through the menus stays walkable.
// The welcome screen and the main menu have playable stand-ins: START leads to the main
// menu, and the main menu starts a quick match against a drawn opponent.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;

class PlaceholderScreen : public Component {
public:
    static constexpr const char* kComingSoon = "Coming soon";
    static constexpr const char* kMainMenuTag = "MainMenu";  // the main menu's root

    enum class Kind {
        MENU,      // a menu screen: BACK goes to the main menu
        DIALOG,    // over the screen that opened it: CLOSE leaves that screen as it was
        IN_MATCH,  // over a paused match: CONTINUE resumes play
        WELCOME,   // START goes to the main menu
        MAIN_MENU  // QUICK MATCH, a few modes, BACK to the welcome screen
    };

    Kind kind = Kind::MENU;

    // Registers a stand-in template at `path`, its root named `name` (tagged `tag` when
    // given), unless a real screen is registered there already.
    static void RegisterAt(const std::string& path, std::string_view name, std::string title,
                           Kind kind = Kind::MENU, std::string tag = "");

    // BACK: the main menu, opened in place in the menu scene or by loading it elsewhere.
    void backButtonClicked();
    // CONTINUE: normal time again, the stand-in closes.
    void continueButtonClicked();
    // CLOSE on a dialog: only the dialog goes.
    void closeButtonClicked();
    // START on the welcome stand-in.
    void startButtonClicked();
    // QUICK MATCH on the main-menu stand-in.
    void quickMatchButtonClicked();
    // BACK on the main-menu stand-in: the welcome screen.
    void welcomeButtonClicked();

private:
    static void Build(GameObject& root, const std::string& title, Kind kind);
    static void BuildWelcome(GameObject& root, PlaceholderScreen* self);
    static void BuildMainMenu(GameObject& root, PlaceholderScreen* self);
    void Close();
};

}  // namespace tl
