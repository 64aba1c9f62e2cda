// ShopScreens: the screens where coins are spent or earned: the kit and ball screens, the
// gym, the insufficient-coins and entry-fee dialogs, the earn-coins screen and the progress
// screen. Registers their templates and holds the few layout pieces they share.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace tl {

class GameObject;
class UiImage;
class UiRect;
class UiText;
enum class AdRewardStates : int;

class ShopScreens {
public:
    ShopScreens() = delete;

    static constexpr const char* kEntryFeeDialog = "SubMenus/EntryFeeDialog";
    static constexpr const char* kNoVideoText = "No video ad available at this time.";
    static constexpr glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};    // prices and titles
    static constexpr glm::vec4 kSoft{0.78f, 0.84f, 0.92f, 1.0f};  // the lines that explain
    // The kit and ball screens: one panel under the coins header, 1280 x 720 in mind.
    static constexpr glm::vec2 kChoicePanelSize{1200.0f, 590.0f};

    // Registers every template of these screens at its catalogue field or resource path.
    static void Register();

    // A menu screen over the stadium: the backdrop stays in view behind a light veil, the
    // dark panel of `size` sits `offsetY` below the middle (room for the coins header).
    static UiRect* MenuFrame(GameObject& root, glm::vec2 size, float offsetY = 0.0f);
    // The panel of a choice screen (kits, balls) over the stadium, under the header.
    static UiRect* ChoiceFrame(GameObject& root);
    // A lighter card inside the dark panel, for a preview or one choice.
    static UiImage* Card(UiRect* rect, float border);
    // A picture fitted into a rect of `size` placed at `at` from `anchor`.
    static UiImage* Picture(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                            glm::vec2 size);
    // The gold frame around the chosen cell (cells of `cellSize`), drawn over it.
    static UiRect* SelectionFrame(UiRect* grid, glm::vec2 cellSize);
    // Keeps a screen's panel of `size` whole on a window of any shape: centred in the room
    // below the coins header and scaled down where the canvas is narrower or lower than
    // the panel (a 4:3 or a very wide window). Call every frame; the canvas is the panel's
    // parent.
    static void FitBelowHeader(UiRect* panel, glm::vec2 size);
    // A dialog over whatever screen opened it.
    static UiRect* DialogFrame(GameObject& root, glm::vec2 size);
    // A bold title centred `y` below the panel's top.
    static UiText* Title(UiRect* panel, const std::string& text, float size, float y);
    // A coin picture of `size` at `at` from the parent's centre.
    static void Coin(UiRect* parent, glm::vec2 at, float size);
    // "1 coin", "80 coins".
    static std::string Coins(int n);

    // Starts the match that was set up: the penalty scene for a shootout, the match scene
    // for every other mode. The screen that asked goes with the old scene.
    static void StartMatch();

    // Asks for a reward video for `why`. No video provider is in the game yet, so the
    // notice that none is available opens and nothing is paid. Returns false.
    static bool ShowRewardVideo(AdRewardStates why);
};

}  // namespace tl
