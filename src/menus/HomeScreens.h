// HomeScreens: the top of the menu tree (the welcome screen, the main menu of modes and the
// settings), registered at their catalogue fields, and what the three share: the
// full-screen layout over the stadium, the tile buttons, the hand-over from one screen to
// the next, the erase of all progress and the insufficient-coins notice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "menus/MatchScreens.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class HeaderMenuListener;
class UiButton;
class UiRect;
class UiText;
struct ImageData;

class HomeScreens {
public:
    HomeScreens() = delete;

    static constexpr glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
    static constexpr glm::vec4 kSoft{0.8f, 0.86f, 0.94f, 1.0f};
    static constexpr const char* kInsufficientCoins = "Insufficient Coins";

    // Registers the three screens at their catalogue fields, and the sound-button pictures
    // they show.
    static void Register();

    // A full-screen screen over the stadium: its canvas takes keys, a light veil keeps the
    // backdrop in view. Returns the root rect the widgets go on.
    static UiRect* Screen(GameObject& root, int sortingOrder = MatchScreens::kScreenSortingOrder);
    // Keeps the whole 1280 x 720 layout of `root`'s canvas on screen at any window shape:
    // a window narrower than 16:9 scales by its width, a wider one by its height (the
    // cards of the main menu span nearly the whole width). Called every frame.
    static void KeepInView(GameObject& root);
    // The coins header along the top of `root`; its home button hidden where it does nothing.
    static HeaderMenuListener* Header(GameObject& root, bool showHome);
    // Everything placed here is placed by its centre: `at` is the offset of the element's
    // centre from `anchor` of its parent.
    // A bold, outlined label in a box of `box` centred at `at` from `anchor` of `parent`.
    static UiText* Text(UiRect* parent, const char* name, const std::string& text, float size,
                        glm::vec2 anchor, glm::vec2 at, glm::vec2 box);
    // Plain, soft-coloured, wrapping words (a line about something), the same way placed.
    static UiText* Words(UiRect* parent, const char* name, const std::string& text, float size,
                         glm::vec2 anchor, glm::vec2 at, glm::vec2 box);
    // A tile button of `size` centred at `at` from `anchor`: a dark panel with a round
    // `badge` sprite carrying `picture` (tinted white icons and coloured pictures alike) and
    // the caption beneath.
    static UiButton* Tile(UiRect* parent, const char* name, const std::string& caption,
                          const char* badge, std::shared_ptr<ImageData> picture, glm::vec2 anchor,
                          glm::vec2 at, glm::vec2 size, std::function<void()> onClick);
    // A button of `size` centred at `at` from `anchor`, its white `icon` before the caption.
    static UiButton* WideButton(UiRect* parent, const char* name, const char* sprite,
                                const char* icon, const std::string& caption, glm::vec2 anchor,
                                glm::vec2 at, glm::vec2 size, float textSize);
    // A sprite from "Sprites/" + name (nullptr when there is none).
    static std::shared_ptr<ImageData> Sprite(std::string_view name);

    // The screen `next` has opened: the screen of `self` goes. When it did not open, `self`
    // stays, so the player is never left on the bare stadium. Returns whether it opened.
    static bool HandOver(GameObject* next, GameObject* self);
    // True while another screen than `self` is up (a top-level canvas that takes keys).
    static bool OtherScreenOpen(const GameObject* self);

    // Everything the player has earned and chosen goes: the running World Cup, league and
    // sudden-death state in memory first (so none of it is written back later), then the
    // whole settings store. The wallet then reads its starting 50 coins.
    static void EraseAllProgress();

    // A question a screen asks with the confirmation dialog. It is asked again only once the
    // last one was answered or closed; its handler goes when it has run or when the screen
    // goes (Done, from the handler and from OnDestroy), since the dialog's event outlives
    // every screen.
    class Question {
    public:
        // False when this question is still up, or there is no dialog to ask it with.
        bool Ask(std::string text, std::function<void()> onConfirm);
        // Takes the handler off the dialog's event (if it is still on).
        void Done();

    private:
        uint64_t handler_ = 0;
        Ref<GameObject> dialog_;
    };

    // The insufficient-coins dialog, for GameConstants::neededCoins (set by the caller): from
    // `path` when that is registered, else the catalogue's `insufficientMenu`. While there
    // is only a stand-in of it, the confirmation dialog says `text` with the amount.
    static GameObject* OpenInsufficientCoins(std::string_view path, const std::string& text);
    // "50 coins needed".
    static std::string NeededCoinsText(int coins);
};

}  // namespace tl
