// UiText: line breaking, alignment and the glyph quads of a label.
#include "platform/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/UiDrawList.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Turns a string into positioned glyph quads in two stages: BreakLines splits the text into byte
// ranges with widths, and BuildGeometry places those ranges in the element's rect and emits the
// quads. LayoutFor sits between them, choosing the font size and caching the result, which the
// height, size and line count queries share. Layout is computed on demand, when a query or a draw
// finds that an input has changed.
constexpr float kBestFitStep = 1.0f;  // canvas units per shrinking step

}  // namespace

void UiText::Awake() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) rect = gameObject()->AddComponent<UiRect>();
    // The first text to claim the rect keeps it; OnDestroy clears the link only if it still points
    // here, so another text's claim survives.
    if (!rect->text_) rect->text_ = this;
}

void UiText::OnDestroy() {
    if (UiRect* rect = GetComponent<UiRect>(); rect && rect->text_ == this) rect->text_ = nullptr;
}

Font* UiText::ResolvedFont() const {
    return font ? font : FontLibrary::Get(fontStyle);
}

float UiText::MeasureWidth(std::string_view value, float size, FontStyle style) {
    const Font* f = FontLibrary::Get(style);
    if (!f) return 0.0f;
    float widest = 0.0f;
    // The <= lets a trailing newline yield one last empty piece: for "ab\n" the starts are 0 and
    // 3, and 4 ends the loop.
    for (size_t start = 0; start <= value.size();) {
        const size_t nl = std::min(value.find('\n', start), value.size());
        widest = std::max(widest, f->MeasureWidth(value.substr(start, nl - start), size));
        start = nl + 1;
    }
    return widest;
}

float UiText::PreferredWidth() const {
    const Font* f = ResolvedFont();
    if (!f) return 0.0f;
    std::vector<Line> lines;
    // Measures at the full fontSize with wrapping off, so neither the current box nor best-fit
    // shrinking affects the answer, and the cached layout is left alone.
    BreakLines(*f, text, fontSize, false, 0.0f, lines);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return widest;
}

glm::vec2 UiText::Box() const {
    const UiRect* rect = GetComponent<UiRect>();
    // A negative box means no layout yet; LayoutFor then neither wraps nor shrinks.
    return rect && rect->hasLayout() ? rect->size() : glm::vec2(-1.0f);
}

float UiText::PreferredHeight() const {
    return LayoutFor(Box()).height;
}
float UiText::EffectiveFontSize() const {
    return LayoutFor(Box()).size;
}
int UiText::LineCount() const {
    return static_cast<int>(LayoutFor(Box()).lines.size());
}

// Lines are byte ranges into s, so they hold only for that exact text. With 10-wide letters and
// spaces, no kerning and maxWidth 40, "ab cd" overflows at d: the first line becomes bytes 0 to 2
// with width 20, and "cd" starts the next at byte 3. An empty string still gives one empty line.
void UiText::BreakLines(const Font& f, std::string_view s, float size, bool wrap, float maxWidth,
                        std::vector<Line>& out) {
    out.clear();
    constexpr size_t kNone = std::string_view::npos;
    size_t lineStart = 0;
    float lineWidth = 0.0f;
    size_t lastSpace = kNone;  // where the current line may break
    float widthAtSpace = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        const char32_t cp = Font::NextCodepoint(s, i);
        if (cp == U'\n') {
            out.push_back({lineStart, at, lineWidth});
            lineStart = i;
            lineWidth = 0.0f;
            lastSpace = kNone;
            prev = 0;
            continue;
        }
        float advance = f.Advance(cp, size) + (prev ? f.Kerning(prev, cp, size) : 0.0f);
        // A space may hang past the edge rather than start a new line. Requiring at > lineStart
        // leaves at least one character on each line, even when the box is narrower than a letter.
        if (wrap && cp != U' ' && at > lineStart && lineWidth + advance > maxWidth) {
            if (lastSpace != kNone) {
                // Break at the last space; the word so far moves down with this letter.
                out.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                lineWidth = f.MeasureWidth(s.substr(lineStart, at - lineStart), size);
                advance = f.Advance(cp, size);
            } else {
                // One word longer than the line: break inside it.
                out.push_back({lineStart, at, lineWidth});
                lineStart = at;
                lineWidth = 0.0f;
                advance = f.Advance(cp, size);
            }
            lastSpace = kNone;
        }
        if (cp == U' ') {
            lastSpace = at;
            // Taken before the space's advance is added, so a line broken here has a width without
            // that space and still centres or right-aligns correctly.
            widthAtSpace = lineWidth;
        }
        lineWidth += advance;
        prev = cp;
    }
    out.push_back({lineStart, s.size(), lineWidth});
}

// The returned reference is to the one cached layout, and a later call with other inputs
// overwrites it. Colours, alignment, outline and shadow are absent from the key because they
// affect only the quads; a new field that changes breaking or size must be added to both the
// comparison and the copy.
const UiText::Layout& UiText::LayoutFor(glm::vec2 box) const {
    const Font* f = ResolvedFont();
    Layout& l = layout_;
    if (layoutValid_ && l.text == text && l.font == f && l.requestedSize == fontSize &&
        l.minSize == minFontSize && l.lineSpacing == lineSpacing && l.wrap == wrap &&
        l.bestFit == bestFit && l.box == box) {
        return l;
    }
    l.text = text;
    l.font = f;
    l.requestedSize = fontSize;
    l.minSize = minFontSize;
    l.lineSpacing = lineSpacing;
    l.wrap = wrap;
    l.bestFit = bestFit;
    l.box = box;
    l.lines.clear();
    l.height = 0.0f;
    l.size = std::max(0.0f, fontSize);
    layoutValid_ = true;
    if (!f) return l;
    const bool haveBox = box.x >= 0.0f;
    const bool wrapHere = wrap && haveBox;
    // Each pass breaks the lines again, since a smaller size can fit more words per line. From
    // 20.5 with a minimum of 18 the sizes tried are 20.5, 19.5, 18.5 and 18; the last is accepted
    // even if the text still overflows.
    for (;;) {
        BreakLines(*f, text, l.size, wrapHere, box.x, l.lines);
        l.height = static_cast<float>(l.lines.size()) * f->LineHeight(l.size) * lineSpacing;
        if (!bestFit || !haveBox || l.size <= minFontSize) break;
        float widest = 0.0f;
        for (const Line& line : l.lines) widest = std::max(widest, line.width);
        if (widest <= box.x + 1e-3f && l.height <= box.y + 1e-3f) break;
        l.size = std::max(minFontSize, l.size - kBestFitStep);
    }
    return l;
}

void UiText::BuildGeometry(UiDrawList& list, const UiRect& rect, const glm::vec4& tint) const {
    Font* f = ResolvedFont();
    if (!f || text.empty()) return;
    const UiBounds r = rect.rect();
    const Layout& l = LayoutFor(r.size());
    const float size = l.size;
    if (size <= 0.0f) return;
    const float k = size / Font::kBakeSize;  // element units per baked pixel
    const float lineHeight = f->LineHeight(size);
    const float step = lineHeight * lineSpacing;
    const float ascent = f->Ascent(size), descent = f->Descent(size);
    const float blockHeight = l.height;

    // The enum's values are read as a row-by-row 3x3 grid: 5 gives column 2 and row 1, middle
    // right.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = r.max.y;
    if (row == 1) top = r.center().y + blockHeight * 0.5f;
    if (row == 2) top = r.min.y + blockHeight;
    // The glyphs' extent sits in the middle of each line box.
    const float baselineFromTop = (lineHeight - (ascent - descent)) * 0.5f + ascent;

    // The outline is limited to the distance field's padding less one baked pixel, scaled to
    // element units. A wider outline lowers the edge threshold, so the shape grows outwards within
    // the same quad.
    const float maxOutline = (Font::kSdfPadding - 1) * k;
    const float outline = std::clamp(outlineWidth, 0.0f, maxOutline);
    const float edge = Font::kSdfEdge - (outline / k) * Font::kSdfPerPixel;
    const glm::vec4 fill = color * tint;
    const glm::vec4 outlineRgba =
        outline > 0.0f ? glm::vec4(glm::vec3(outlineColor), outlineColor.w * tint.w) : fill;
    UiTexture tex;
    tex.font = f;
    list.SetTexture(tex);

    auto emit = [&](glm::vec2 offset, const glm::vec4& c, const glm::vec4& o) {
        for (size_t li = 0; li < l.lines.size(); ++li) {
            const Line& line = l.lines[li];
            float x = r.min.x;
            if (column == 1) x = r.center().x - line.width * 0.5f;
            if (column == 2) x = r.max.x - line.width;
            const float baseline = top - static_cast<float>(li) * step - baselineFromTop;
            char32_t prev = 0;
            const std::string_view s(text);
            for (size_t i = line.begin; i < line.end;) {
                const char32_t cp = Font::NextCodepoint(s, i);
                if (prev) x += f->Kerning(prev, cp, size);
                const Font::Glyph& g = f->GetGlyph(cp);
                // A glyph that isn't baked draws nothing but still advances x. Kerning and
                // advances add up as in BreakLines, which keeps the line width used for alignment
                // in step with what is drawn.
                if (g.baked) {
                    const glm::vec2 pMin(x + g.x0 * k, baseline - (g.y0 + g.height) * k);
                    const glm::vec2 pMax(x + (g.x0 + g.width) * k, baseline - g.y0 * k);
                    list.Glyph(pMin + offset, pMax + offset, {g.u0, g.v1}, {g.u1, g.v0}, c, o,
                               edge);
                }
                x += f->Advance(cp, size);
                prev = cp;
            }
        }
    };
    // Emitted before the text so that it lies underneath. One colour serves as both fill and
    // outline, giving a flat silhouette, and its alpha follows the fill's, so the shadow fades
    // with the label.
    if (shadowOffset != glm::vec2(0.0f) && shadowColor.w > 0.0f) {
        const glm::vec4 sc(glm::vec3(shadowColor), shadowColor.w * fill.w);
        emit(shadowOffset, sc, sc);
    }
    emit(glm::vec2(0.0f), fill, outlineRgba);
}

}  // namespace tl
