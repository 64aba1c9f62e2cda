// UiText: a text label in its element's rect: size, colour, alignment, wrapping, and an
// outline or a drop shadow so it reads over the pitch. Text is UTF-8; '\n' breaks a line.
// It measures without a display (the HUD and the tests lay text out headless).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/FontLibrary.h"

namespace tl {

class Font;
class UiDrawList;
class UiRect;

enum class UiTextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

class UiText : public Component {
public:
    std::string text;
    FontStyle fontStyle = FontStyle::REGULAR;
    Font* font = nullptr;    // overrides fontStyle when set
    float fontSize = 24.0f;  // em size, canvas units
    glm::vec4 color{1.0f};
    UiTextAnchor alignment = UiTextAnchor::UPPER_LEFT;
    bool wrap = false;         // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;  // times the font's line height
    bool bestFit = false;      // shrink (down to minFontSize) until the text fits the rect
    float minFontSize = 10.0f;
    float outlineWidth = 0.0f;  // canvas units around each glyph; 0 none (at most ~fontSize/7)
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // canvas units (y up); (0, 0) no shadow
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    // Labels let the pointer through by default, so a caption never steals a button's press.
    bool raycastTarget = false;

    void SetText(std::string value) { text = std::move(value); }

    // The face used (nullptr when no font could be loaded).
    Font* ResolvedFont() const;
    // Width of the widest line at fontSize without wrapping: what the text needs.
    float PreferredWidth() const;
    // Height of all lines at the size and wrapping used for the rect (as of the last layout).
    float PreferredHeight() const;
    // The size the text is drawn at: fontSize, or smaller with bestFit.
    float EffectiveFontSize() const;
    int LineCount() const;

    // Width of one line of text in the given face (regular or bold) and size.
    static float MeasureWidth(std::string_view text, float size,
                              FontStyle style = FontStyle::REGULAR);

    void BuildGeometry(UiDrawList& list, const UiRect& rect, const glm::vec4& tint) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Line {
        size_t begin = 0, end = 0;  // bytes of `text`
        float width = 0.0f;
    };
    struct Layout {
        std::string text;
        const Font* font = nullptr;
        float requestedSize = 0.0f, minSize = 0.0f, lineSpacing = 0.0f;
        glm::vec2 box{-1.0f};
        bool wrap = false, bestFit = false;
        float size = 0.0f;
        float height = 0.0f;
        std::vector<Line> lines;
    };
    static void BreakLines(const Font& font, std::string_view text, float size, bool wrap,
                           float maxWidth, std::vector<Line>& out);
    const Layout& LayoutFor(glm::vec2 box) const;
    glm::vec2 Box() const;

    mutable Layout layout_;
    mutable bool layoutValid_ = false;
};

}  // namespace tl
