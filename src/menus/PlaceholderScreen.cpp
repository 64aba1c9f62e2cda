// PlaceholderScreen: stand-ins for the screens still to come.
#include "menus/PlaceholderScreen.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "match/ControllerScript.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

const glm::vec4 kSoft(0.78f, 0.84f, 0.92f, 1.0f);

// The menu scene's stadium stays in view behind a light veil; over a match the veil of
// the match screens keeps the frozen play dim.
UiRect* MenuFrame(GameObject& root, glm::vec2 size, bool overMatch) {
    UiRect* panel = MatchScreens::Frame(root, size);
    // The veil is taken to be the root's first child, so this depends on the order in which Frame
    // creates its objects. If that child has no UiImage, the frame keeps the look Frame gave it.
    if (!overMatch && root.transform().childCount() > 0) {
        if (auto* veil = root.transform().GetChild(0)->gameObject()->GetComponent<UiImage>()) {
            veil->color = {0.02f, 0.05f, 0.1f, 0.3f};
        }
    }
    return panel;
}

UiText* Title(UiRect* panel, const std::string& text, float size, float y) {
    // The box is 14 units taller than the type: size 40 gives a height of 54.
    UiText* title = MatchScreens::Label(panel, "Title", text, size, {0.0f, y}, {560.0f, size + 14});
    title->fontStyle = FontStyle::BOLD;
    return title;
}

UiText* Line(UiRect* panel, const char* name, const std::string& text, float y) {
    UiText* line = MatchScreens::Label(panel, name, text, 22.0f, {0.0f, y}, {540.0f, 32.0f});
    line->color = kSoft;
    return line;
}

// What each stand-in path holds, so a real screen registered over one later is told apart.
std::map<std::string, std::weak_ptr<ObjectTemplate>, std::less<>>& StandIns() {
    // A function-local static exists from its first use, whichever code registers first. Weak
    // pointers keep a replaced template from being held alive by this record, and std::less<> lets
    // IsStandIn search with a string_view without building a string.
    static std::map<std::string, std::weak_ptr<ObjectTemplate>, std::less<>> standIns;
    return standIns;
}

}  // namespace

// The first registration at a path wins, so real screens must be registered before this is called.
// The template's lambda owns its title and tag, because it runs later, when these arguments are
// gone.
void PlaceholderScreen::RegisterAt(const std::string& path, std::string_view name,
                                   std::string title, Kind kind, std::string tag) {
    if (Resources::Exists(path)) return;  // the real screen is in
    auto standIn = ObjectTemplate::Make(std::string(name), [title = std::move(title), kind,
                                                           tag = std::move(tag)](GameObject& root) {
        if (!tag.empty()) root.setTag(tag);
        Build(root, title, kind);
    });
    // This must come before the registration, because the next line moves standIn away and leaves
    // it null.
    StandIns()[path] = standIn;
    Resources::Register<ObjectTemplate>(path, std::move(standIn));
}

bool PlaceholderScreen::IsStandIn(std::string_view path) {
    const auto it = StandIns().find(path);
    if (it == StandIns().end()) return false;
    const auto registered = Resources::Find<ObjectTemplate>(path);
    // Identity decides, not the name: a real template registered over the path is a different
    // object, so the answer becomes false. The leading null check matters because an unregistered
    // path and an expired record would otherwise compare equal, null to null.
    return registered && registered == it->second.lock();
}

void PlaceholderScreen::Build(GameObject& root, const std::string& title, Kind kind) {
    auto* self = root.AddComponent<PlaceholderScreen>();
    self->kind = kind;
    const bool overMatch = kind == Kind::IN_MATCH;
    UiRect* panel = MenuFrame(root, {600.0f, 300.0f}, overMatch);
    Title(panel, title, 40.0f, -62.0f);
    Line(panel, "ComingSoon", kComingSoon, -122.0f);
    // The kind decides the one button the screen gets. MENU and DIALOG make theirs the cancel
    // button; IN_MATCH does not.
    switch (kind) {
        case Kind::IN_MATCH:
            MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {0.0f, 30.0f},
                                 [self] { self->continueButtonClicked(); });
            break;
        case Kind::DIALOG:
            // The canvas pointer is used unchecked, so the frame must already have put a UiCanvas
            // on the root. The raised order keeps the dialog above the screen that opened it.
            root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
            MatchScreens::Button(panel, "Close", "button_grey", "CLOSE", {0.0f, 30.0f},
                                 [self] { self->closeButtonClicked(); })
                ->cancelButton = true;
            break;
        case Kind::MENU:
            MatchScreens::Button(panel, "Back", "button_blue", "BACK", {0.0f, 30.0f},
                                 [self] { self->backButtonClicked(); })
                ->cancelButton = true;
            break;
    }
}

void PlaceholderScreen::Close() {
    GameObject::Destroy(gameObject());
}

void PlaceholderScreen::backButtonClicked() {
    // The open call is reached only when no object carries the main menu's tag, so a second main
    // menu is not made. If opening fails, this screen stays, so the player is not left with
    // nothing to press.
    if (MenuManager::InMenuScene()) {
        // Opened over the main menu (from the header, say): that one stays. Otherwise it
        // goes only once the main menu is up.
        if (!GameObject::FindWithTag(MainMenuListener::kTag) && !TL_OPEN_SCREEN(mainMenu)) return;
        Close();
        return;
    }
    // The state has to be set before the load, because the new scene's MenuManager reads it when
    // it starts.
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
}

void PlaceholderScreen::closeButtonClicked() {
    Close();
}

void PlaceholderScreen::continueButtonClicked() {
    // Play resumes at scale 1, not at a remembered earlier value.
    Time::setTimeScale(1.0f);
    Close();
}

}  // namespace tl
