// Font: TrueType metrics and distance-field glyphs through stb_truetype.
#include "platform/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

// Our own private copy of stb_truetype: static, so another library in the program that
// also carries one cannot clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace tl {
namespace {

// The width is fixed and only the height doubles, 512 to 1024 to 2048 to 4096, so the atlas grows
// at most three times.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kCellGap = 1;  // keeps linear filtering from bleeding between glyphs

}  // namespace

// A glyph's distance field as stb made it, before it has a place in the atlas.
struct PreparedGlyph {
    std::vector<unsigned char> pixels;  // w * h
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

struct Font::Impl {
    // The info below points into these bytes, so they must stay unchanged for as long as the font
    // lives.
    std::vector<uint8_t> data;  // the font file; stb reads it in place
    stbtt_fontinfo info{};
    // Made by PrepareGlyphs on another thread, taken by GetGlyph.
    std::mutex lock;
    // Guarded by lock. An entry leaves the map when GetGlyph takes it.
    std::unordered_map<char32_t, PreparedGlyph> prepared;

    // Reads only the font, so any thread may call it.
    PreparedGlyph Make(char32_t codepoint) const {
        PreparedGlyph p;
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        // The edge is stored as 128 and each baked pixel outwards takes off 15.9375, so the field
        // reaches 0 at 8 pixels, just where the padding ends.
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kSdfPadding,
                                               static_cast<unsigned char>(kSdfEdge * 255.0f + 0.5f),
                                               kSdfPerPixel * 255.0f, &p.w, &p.h, &p.xoff, &p.yoff);
        // A space has no outline and yields no picture. Size and pixels are then both left empty,
        // so GetGlyph can go by the size alone.
        if (sdf && p.w > 0 && p.h > 0) {
            p.pixels.assign(sdf, sdf + static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        } else {
            p.w = p.h = 0;
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        return p;
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file " + path.string();
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), path.filename().string(), error);
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string name,
                                       std::string* error) {
    auto font = std::unique_ptr<Font>(new Font());
    // The bytes move to their final home before stb sees them, because stbtt_InitFont keeps a
    // pointer to them in info.
    font->impl_ = std::make_unique<Impl>();
    font->impl_->data = std::move(data);
    const std::vector<uint8_t>& bytes = font->impl_->data;
    // Fewer than 12 bytes cannot hold a font header, so the lookup is skipped and -1 leads to the
    // error return.
    const int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes.data(), offset)) {
        if (error) *error = "'" + name + "' is not a TrueType font";
        return nullptr;
    }
    font->name_ = std::move(name);
    const stbtt_fontinfo& info = font->impl_->info;
    // The scale for a one-pixel em: with 2048 units per em, an advance of 1024 units at size 20
    // gives 10 pixels.
    font->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent);
    font->descent_ = static_cast<float>(descent);
    font->lineGap_ = static_cast<float>(gap);
    // Zero is a valid advance, so the unknown entries need a negative mark; left at their initial
    // 0 they would be taken as already looked up.
    std::fill(std::begin(font->asciiAdvance_), std::end(font->asciiAdvance_), -1.0f);
    font->atlas_.width = kAtlasWidth;
    font->atlas_.height = kAtlasStartHeight;
    font->atlas_.pixels.assign(static_cast<size_t>(kAtlasWidth) * kAtlasStartHeight, 0);
    return font;
}

float Font::Ascent(float size) const {
    return ascent_ * unitsToEm_ * size;
}
float Font::Descent(float size) const {
    return descent_ * unitsToEm_ * size;
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds the part below the baseline: 1900 - (-500) + 0
    // units at 2000 per em make 24 pixels at size 20.
    return (ascent_ - descent_ + lineGap_) * unitsToEm_ * size;
}

// Cached in font units, so one entry serves every text size. Although const, it writes the caches
// without a lock, so calls on one font must not overlap between threads.
float Font::UnitAdvance(char32_t cp) const {
    if (cp < 128 && asciiAdvance_[cp] >= 0.0f) return asciiAdvance_[cp];
    if (cp >= 128) {
        auto it = otherAdvance_.find(cp);
        if (it != otherAdvance_.end()) return it->second;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &bearing);
    const float a = static_cast<float>(advance);
    if (cp < 128) {
        asciiAdvance_[cp] = a;
    } else {
        otherAdvance_[cp] = a;
    }
    return a;
}

float Font::Advance(char32_t codepoint, float size) const {
    return UnitAdvance(codepoint) * unitsToEm_ * size;
}

// The key holds left in its high 32 bits and right in its low ones, which keeps "AV" apart from
// "VA". Pairs without kerning are stored too, as 0.
float Font::UnitKerning(char32_t left, char32_t right) const {
    // Drawn text asks for every pair every frame; the table lookups are worth keeping.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const auto k = static_cast<float>(stbtt_GetCodepointKernAdvance(
        &impl_->info, static_cast<int>(left), static_cast<int>(right)));
    kerning_.emplace(key, k);
    return k;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return UnitKerning(left, right) * unitsToEm_ * size;
}

// Sums font units and scales once at the end. A prev of 0 means there is no character before this
// one, so the first gets no kerning.
float Font::MeasureWidth(std::string_view utf8, float size) const {
    float units = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, i);
        if (cp == U'\n') break;
        if (prev) units += UnitKerning(prev, cp);
        units += UnitAdvance(cp);
        prev = cp;
    }
    return units * unitsToEm_ * size;
}

// Needs i < s.size(), and moves i by at least one byte, so loops over bad text still end. Example:
// C3 A9 starts with cp = 3, then (3 << 6) | 0x29 gives U+00E9.
char32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // A cut-off or broken sequence gives up only its lead byte; the rest is read afresh. C3 41
        // becomes U+FFFD and then 'A'.
        if (i + static_cast<size_t>(k) >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // Four bytes can encode more than Unicode has: F4 90 80 80 is 0x110000. All four are consumed
    // and read as one U+FFFD.
    return cp <= 0x10FFFF ? cp : 0xFFFD;
}

// Packs cells left to right in rows, each as high as its tallest cell. With shelfX_ at 1000, a
// glyph 40 wide would need 1041 of 1024 pixels, so it opens a new row below. Returns false when
// the glyph is too wide or the atlas cannot grow any further.
bool Font::Reserve(int w, int h, int* x, int* y) {
    if (w + kCellGap > atlas_.width) return false;
    if (shelfX_ + w + kCellGap > atlas_.width) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kCellGap > atlas_.height) {
        if (atlas_.height >= kAtlasMaxHeight) return false;
        // Grow downwards: the baked rows stay where they are, and so do their coordinates.
        atlas_.height *= 2;
        atlas_.pixels.resize(static_cast<size_t>(atlas_.width) * atlas_.height, 0);
    }
    *x = shelfX_;
    *y = shelfY_;
    shelfX_ += w + kCellGap;
    shelfHeight_ = std::max(shelfHeight_, h + kCellGap);
    return true;
}

// Touches only impl_, never glyphs_ or the atlas, which have no lock. The lock is free while Make
// runs, so GetGlyph need not wait for a whole distance field. If two threads make the same glyph,
// emplace keeps the first.
void Font::PrepareGlyphs(std::u32string_view codepoints) {
    for (const char32_t cp : codepoints) {
        {
            std::lock_guard<std::mutex> hold(impl_->lock);
            if (impl_->prepared.count(cp)) continue;
        }
        PreparedGlyph p = impl_->Make(cp);
        std::lock_guard<std::mutex> hold(impl_->lock);
        impl_->prepared.emplace(cp, std::move(p));
    }
}

// Looks in glyphs_, then takes a prepared field, and otherwise makes one on the spot. The returned
// reference outlasts later calls, since unordered_map does not move its elements when it grows.
const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    std::optional<PreparedGlyph> ready;
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        if (auto p = impl_->prepared.find(codepoint); p != impl_->prepared.end()) {
            ready = std::move(p->second);
            impl_->prepared.erase(p);
        }
    }
    const PreparedGlyph p = ready ? std::move(*ready) : impl_->Make(codepoint);
    Glyph g;
    int ax = 0, ay = 0;
    if (p.w > 0 && p.h > 0) {
        if (Reserve(p.w, p.h, &ax, &ay)) {
            for (int row = 0; row < p.h; ++row) {
                // Source rows are p.w bytes apart, atlas rows atlas_.width. A cell at (57, 2)
                // starts at byte 2 * 1024 + 57 = 2105.
                std::memcpy(&atlas_.pixels[static_cast<size_t>(ay + row) * atlas_.width + ax],
                            p.pixels.data() + static_cast<size_t>(row) * p.w,
                            static_cast<size_t>(p.w));
            }
            // Must change with the pixels, or the UI renderer would keep drawing from its old
            // upload.
            ++atlas_.version;
            g.baked = true;
            g.u0 = static_cast<float>(ax);
            g.v0 = static_cast<float>(ay);
            g.u1 = static_cast<float>(ax + p.w);
            g.v1 = static_cast<float>(ay + p.h);
            g.x0 = static_cast<float>(p.xoff);
            g.y0 = static_cast<float>(p.yoff);
            g.width = static_cast<float>(p.w);
            g.height = static_cast<float>(p.h);
        } else if (!atlasFullLogged_) {
            // Logged once per font, however many characters fail to fit.
            atlasFullLogged_ = true;
            Log::Warning("font: the glyph atlas of " + name_ +
                         " is full; further characters are not drawn");
        }
    }
    // Glyphs with nothing to draw are stored as well, so a space or one that found no room is not
    // worked out again on each call.
    return glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace tl
