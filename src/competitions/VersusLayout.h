// VersusLayout: what the two pre-match screens (versus and line-up) are built from: an open
// frame that leaves the middle of the screen to the two footballers, team cards with big
// flags, captioned percentage bars and round arrow buttons.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/UiText.h"

namespace tl {

class GameObject;
class UiButton;
class UiImage;
class UiRect;

// A 0..1 bar and the label that says its value as a percentage.
struct PercentBar {
    UiImage* fill = nullptr;
    UiText* label = nullptr;
    void Show(float value) const;  // fill clamped to 0..1; label "NN%"
};

class VersusLayout {
public:
    VersusLayout() = delete;

    static constexpr glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
    static constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.2f, 1.0f};
    static constexpr glm::vec4 kSoft{0.78f, 0.84f, 0.92f, 1.0f};

    // The root's canvas (keys and gamepad on) with a light veil over the stadium and the
    // coins header along the top; returns the rect the screen's content goes in: 1280 x 720
    // units about the middle, scaled down whole on windows narrower or flatter than that.
    static UiRect* Screen(GameObject& root);
    // A panel hung from the top centre of `root`: its top edge `top` below the screen's top,
    // its centre `x` from the middle.
    static UiRect* Card(UiRect* root, const char* name, float x, float top, glm::vec2 size);
    // A label whose box has its top centre at `at` from the top centre of `parent`.
    static UiText* Text(UiRect* parent, const char* name, const std::string& text, float size,
                        glm::vec2 at, glm::vec2 box,
                        UiTextAnchor align = UiTextAnchor::MIDDLE_CENTER);
    // A flag in a white frame with a soft shadow, the frame's top centre at `at` from the
    // top centre of `parent`.
    static UiImage* Flag(UiRect* parent, const char* name, glm::vec2 at, glm::vec2 size);
    // "Flags/" + team on `flag` (a team without a flag leaves it blank white).
    static void ShowFlag(UiImage* flag, const std::string& team);
    // A caption, a bar in `fillSprite` and its percentage across `parent`, their tops `y`
    // from its top.
    static PercentBar Bar(UiRect* parent, const char* name, const char* caption, float y,
                          const char* fillSprite);
    // A round button with a glyph (arrows, minus, plus) centred at `at` from `anchor`.
    static UiButton* Round(UiRect* parent, const char* name, const char* sprite,
                           const char* glyph, glm::vec2 anchor, glm::vec2 at, float size,
                           std::function<void()> onClick);
    // An empty rect the layout keeps free for a footballer (FigureStand), its bottom edge
    // `bottom` above the screen's bottom and its centre `x` from the middle.
    static UiRect* Spot(UiRect* root, const char* name, float x, float bottom, glm::vec2 size);
    // value x 100 without decimals, then "%".
    static std::string Percent(float value);
};

}  // namespace tl
