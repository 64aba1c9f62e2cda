// Font: one TrueType face (stb_truetype) for measuring and drawing UI text.
//
// Measuring needs only the face's metrics, so it works headless. Drawing needs glyph
// pictures: they are baked on first use as signed distance fields into a single-channel
// atlas kept on the CPU; the UI renderer uploads the atlas whenever its version changes.
// One bake size serves every text size, and the distance field gives outlines for free.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl {

// The glyph pictures of one font: 8-bit distance values, rows top to bottom.
struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height
    uint32_t version = 0;         // grows with every glyph baked in
};

class Font {
public:
    static constexpr float kBakeSize = 48.0f;  // em size in pixels the glyphs are baked at
    static constexpr int kSdfPadding = 8;      // baked pixels of distance around each glyph
    // Distance-field value of the glyph edge; values fall by kSdfPerPixel per baked pixel
    // outwards (both in 0..1).
    static constexpr float kSdfEdge = 0.5f;
    static constexpr float kSdfPerPixel = 0.5f / kSdfPadding;

    // A glyph as baked: where it sits in the atlas and how it sits on the baseline.
    struct Glyph {
        bool baked = false;  // false: nothing to draw (a space, or the atlas is full)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas pixels, v down (the atlas may grow)
        float x0 = 0, y0 = 0;         // top-left of the picture from the pen, baked pixels, y down
        float width = 0, height = 0;  // baked pixels
    };

    // nullptr, with the reason in `error`, when the file cannot be read or is no font.
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& path, std::string* error);
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, std::string name,
                                            std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    // ---- metrics at an em size in pixels ----------------------------------------------------
    float Ascent(float size) const;      // baseline to the top of the tallest glyphs
    float Descent(float size) const;     // baseline to the bottom, negative
    float LineHeight(float size) const;  // baseline to baseline
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // Width of one line of UTF-8 text (a '\n' ends the measuring).
    float MeasureWidth(std::string_view utf8, float size) const;

    // ---- drawing ----------------------------------------------------------------------------
    // Bakes the glyph into the atlas on first use.
    const Glyph& GetGlyph(char32_t codepoint);
    // Works out the distance fields of these characters now, on any thread while the game
    // thread goes on (the dear part of baking), so their GetGlyph only copies them in.
    void PrepareGlyphs(std::u32string_view codepoints);
    const FontAtlas& atlas() const { return atlas_; }

    // Next code point of UTF-8 text from byte `i` (moved past it). Broken bytes read as
    // U+FFFD, one byte at a time, so bad text still measures and draws.
    static char32_t NextCodepoint(std::string_view utf8, size_t& i);

private:
    Font() = default;
    struct Impl;
    float UnitAdvance(char32_t codepoint) const;  // font units
    float UnitKerning(char32_t left, char32_t right) const;
    bool Reserve(int w, int h, int* x, int* y);  // a free atlas cell

    std::unique_ptr<Impl> impl_;
    std::string name_;
    float unitsToEm_ = 0.0f;                                 // em size 1 -> font units scale
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;  // font units
    mutable float asciiAdvance_[128] = {};                   // font units; < 0: unknown
    mutable std::unordered_map<char32_t, float> otherAdvance_;
    mutable std::unordered_map<uint64_t, float> kerning_;  // font units by (left, right)
    std::unordered_map<char32_t, Glyph> glyphs_;
    FontAtlas atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the packer's current row
    bool atlasFullLogged_ = false;
};

}  // namespace tl
