// PlaceholderScreen: the stand-in for a screen whose feature is not in the game yet: its
// title, "Coming soon" and a way back, so every path through the menus stays walkable.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;

class PlaceholderScreen : public Component {
public:
    static constexpr const char* kComingSoon = "Coming soon";

    enum class Kind {
        MENU,     // a menu screen: BACK goes to the main menu
        DIALOG,   // over the screen that opened it: CLOSE leaves that screen as it was
        IN_MATCH  // over a paused match: CONTINUE resumes play
    };

    Kind kind = Kind::MENU;

    // Registers a stand-in template at `path`, its root named `name` (tagged `tag` when
    // given), unless a real screen is registered there already.
    static void RegisterAt(const std::string& path, std::string_view name, std::string title,
                           Kind kind = Kind::MENU, std::string tag = "");
    // True while what is registered at `path` is a stand-in (a screen that calls on one can
    // then say what it has to say another way).
    static bool IsStandIn(std::string_view path);

    // BACK: the main menu, opened in place in the menu scene or by loading it elsewhere.
    void backButtonClicked();
    // CONTINUE: normal time again, the stand-in closes.
    void continueButtonClicked();
    // CLOSE on a dialog: only the dialog goes.
    void closeButtonClicked();

private:
    static void Build(GameObject& root, const std::string& title, Kind kind);
    void Close();
};

}  // namespace tl
