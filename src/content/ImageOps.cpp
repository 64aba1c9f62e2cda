// ImageOps: anti-aliased shape painting, a blocky LED font and hashed noise.
#include "content/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tl {

namespace {

// Colour writers pass channels through this before scaling by 255, so that the result fits in a
// byte.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// 5x7 glyphs, top row first; '#' is lit. Only what signs and boards need.
struct Glyph {
    char c;
    // Each row needs five characters, because DrawText reads columns 0 to 4 without looking for
    // the end of the string.
    const char* rows[7];
};

// Letters are stored in upper case only; FindGlyph folds lower case before it searches.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
};

// Linear search, with 'g' looked up as 'G'. Returns null for a character not in the table, a space
// included, which DrawText turns into a gap.
const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

constexpr float kGlyphAdvance = 6.0f;  // 5 columns and one of spacing

}  // namespace

// ---- colours --------------------------------------------------------------------------------

glm::vec4 ImageOps::Hex(uint32_t rgb, float alpha) {
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are ignored.
    // 0xff8000 gives about (1, 0.502, 0).
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

glm::vec4 ImageOps::Shade(const glm::vec4& c, float factor) {
    // Alpha is left alone. A factor above 1 brightens until a channel reaches 1, which can shift
    // the hue.
    return {Clamp01(c.x * factor), Clamp01(c.y * factor), Clamp01(c.z * factor), c.w};
}

glm::vec4 ImageOps::Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    // t is not clamped, so values outside 0 to 1 extrapolate past a or b.
    return a + (b - a) * t;
}

// ---- images ---------------------------------------------------------------------------------

ImageData ImageOps::Blank(int width, int height, const glm::vec4& fill) {
    ImageData img;
    // Negative sizes become zero and give an empty image.
    img.width = std::max(width, 0);
    img.height = std::max(height, 0);
    // Four bytes per pixel. The cast comes first so that the whole product is computed in size_t
    // rather than int.
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    const uint8_t px[4] = {static_cast<uint8_t>(std::lround(Clamp01(fill.x) * 255.0f)),
                           static_cast<uint8_t>(std::lround(Clamp01(fill.y) * 255.0f)),
                           static_cast<uint8_t>(std::lround(Clamp01(fill.z) * 255.0f)),
                           static_cast<uint8_t>(std::lround(Clamp01(fill.w) * 255.0f))};
    for (size_t i = 0; i < img.pixels.size(); i += 4) std::memcpy(&img.pixels[i], px, 4);
    return img;
}

// Taken by value and moved, so a caller that moves its image in avoids copying the pixels.
std::shared_ptr<ImageData> ImageOps::Share(ImageData image) {
    return std::make_shared<ImageData>(std::move(image));
}

// Has no range test of its own, so callers must bring x and y inside the image first, as Blend
// does by testing and Sample by wrapping.
glm::vec4 ImageOps::Get(const ImageData& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void ImageOps::Set(ImageData& img, int x, int y, const glm::vec4& c) {
    // Pixels outside the image are dropped silently, which lets shapes hang over the border.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = img.at(x, y);
    // Replaces all four channels, alpha included, without blending. Adding 0.5 before the
    // truncating cast rounds to the nearest byte.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(Clamp01(c[i]) * 255.0f + 0.5f);
}

void ImageOps::Blend(ImageData& img, int x, int y, const glm::vec4& c, float coverage) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    // Coverage scales the colour's own alpha: alpha 0.5 on a half-covered edge pixel paints with
    // 0.25.
    const float a = Clamp01(c.w * coverage);
    if (a <= 0.0f) return;
    if (a >= 1.0f) {  // fully covered: no need to read what is underneath
        Set(img, x, y, glm::vec4(glm::vec3(c), 1.0f));
        return;
    }
    const glm::vec4 d = Get(img, x, y);
    // Premultiplied source-over, written back straight.
    const float outA = a + d.w * (1.0f - a);
    glm::vec3 rgb(0.0f);
    if (outA > 0.0f) rgb = (glm::vec3(c) * a + glm::vec3(d) * d.w * (1.0f - a)) / outA;
    Set(img, x, y, glm::vec4(rgb, outA));
}

// Bilinear sampling that repeats the image in both directions. At u = 0 on a 4 pixel wide image,
// fx is -0.5, so columns 3 and 0 are mixed half and half and the seam stays smooth.
glm::vec4 ImageOps::Sample(const ImageData& img, float u, float v) {
    // An empty image has no pixel to read, and wrap would divide by zero.
    if (img.width <= 0 || img.height <= 0) return glm::vec4(0.0f);
    // The half pixel shift puts pixel centres on whole numbers.
    const float fx = u * img.width - 0.5f;
    const float fy = v * img.height - 0.5f;
    // floor is needed because a plain cast would round -0.5 to 0 and make tx negative.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    // In C++ -1 % 4 is -1; adding n and taking the remainder again gives 3.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const int xa = wrap(x0, img.width), xb = wrap(x0 + 1, img.width);
    const int ya = wrap(y0, img.height), yb = wrap(y0 + 1, img.height);
    const glm::vec4 top = Mix(Get(img, xa, ya), Get(img, xb, ya), tx);
    const glm::vec4 bottom = Mix(Get(img, xa, yb), Get(img, xb, yb), tx);
    return Mix(top, bottom, ty);
}

// Scales src into the rectangle by nearest pixel and blends it over dst, so the source's alpha is
// respected.
void ImageOps::Draw(ImageData& dst, const ImageData& src, float x, float y, float w, float h) {
    if (w <= 0.0f || h <= 0.0f || src.width <= 0) return;
    // The loop covers the pixels the rectangle touches, cut to dst.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(dst.width, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(dst.height, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const float u = (px + 0.5f - x) / w;
            const float v = (py + 0.5f - y) / h;
            // floor and ceil can take in border pixels whose centre lies outside the rectangle;
            // those are skipped.
            if (u < 0.0f || v < 0.0f || u > 1.0f || v > 1.0f) continue;
            // u may be exactly 1, which would index one past the last column.
            const int sx = std::min(src.width - 1, static_cast<int>(u * src.width));
            const int sy = std::min(src.height - 1, static_cast<int>(v * src.height));
            Blend(dst, px, py, Get(src, sx, sy));
        }
    }
}

ImageData ImageOps::Downsample(const ImageData& img, int factor) {
    if (factor <= 1) return img;
    // Integer division drops the remainder: 10 pixels at factor 4 give 2, and the last two columns
    // are not read.
    ImageData out = Blank(img.width / factor, img.height / factor);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Average premultiplied so transparent pixels do not darken the edges.
            glm::vec3 rgb(0.0f);
            float a = 0.0f;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const glm::vec4 c = Get(img, x * factor + sx, y * factor + sy);
                    rgb += glm::vec3(c) * c.w;
                    a += c.w;
                }
            }
            // Colour is divided by the summed alpha, but alpha by the number of samples. One
            // opaque red pixel among three clear ones gives pure red at alpha 0.25.
            Set(out, x, y, glm::vec4(a > 0.0f ? rgb / a : rgb, a / n));
        }
    }
    return out;
}

// Folds each byte in by xor and then multiply, with 64-bit wraparound, so the order of the bytes
// matters as well as their values.
uint64_t ImageOps::Checksum(const ImageData& img) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // The size goes in first, so that a 2x8 and an 8x2 image with the same bytes start from
    // different states.
    for (int shift = 0; shift < 32; shift += 8) {
        mix(static_cast<uint8_t>(img.width >> shift));
        mix(static_cast<uint8_t>(img.height >> shift));
    }
    for (uint8_t b : img.pixels) mix(b);
    return h;
}

// ---- shapes ---------------------------------------------------------------------------------

void ImageOps::FillRect(ImageData& img, float x0, float y0, float x1, float y1,
                        const glm::vec4& color) {
    FillRoundedRect(img, x0, y0, x1, y1, 0.0f, color);
}

void ImageOps::FillRoundedRect(ImageData& img, float x0, float y0, float x1, float y1, float radius,
                               const glm::vec4& color) {
    // Sorting the corners lets callers give them in either order.
    const glm::vec2 lo(std::min(x0, x1), std::min(y0, y1));
    const glm::vec2 hi(std::max(x0, x1), std::max(y0, y1));
    FillSdf(
        img, [&](glm::vec2 p) { return SdBox(p, lo, hi, radius); }, color, lo, hi);
}

void ImageOps::FillCircle(ImageData& img, glm::vec2 centre, float radius, const glm::vec4& color) {
    FillSdf(
        img, [&](glm::vec2 p) { return SdCircle(p, centre, radius); }, color,
        centre - glm::vec2(radius), centre + glm::vec2(radius));
}

void ImageOps::FillRing(ImageData& img, glm::vec2 centre, float radius, float width,
                        const glm::vec4& color) {
    // The band is centred on the radius: radius 10 and width 4 paint from 8 to 12. The bounds add
    // the full width, more than the half that is needed.
    FillSdf(
        img, [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; },
        color, centre - glm::vec2(radius + width), centre + glm::vec2(radius + width));
}

void ImageOps::FillPolygon(ImageData& img, const std::vector<glm::vec2>& points,
                           const glm::vec4& color) {
    // Fewer than three points enclose no area, and SdPolygon needs at least one to read v[0].
    if (points.size() < 3) return;
    glm::vec2 lo(points[0]), hi(points[0]);
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    FillSdf(
        img, [&](glm::vec2 p) { return SdPolygon(p, points); }, color, lo, hi);
}

// Points alternate between the outer and inner radius, starting with an outer one. Five points
// make ten vertices, 36 degrees apart.
std::vector<glm::vec2> ImageOps::StarPoints(glm::vec2 centre, float outer, float inner, int points,
                                            float rotation) {
    std::vector<glm::vec2> pts;
    const int n = std::max(points, 2) * 2;
    for (int i = 0; i < n; ++i) {
        const float a = rotation + static_cast<float>(i) * 3.14159265f * 2.0f / n;
        const float r = (i % 2 == 0) ? outer : inner;
        // Image y grows downwards, so minus cosine puts the first tip straight up at rotation 0,
        // and growing angles turn clockwise.
        pts.emplace_back(centre.x + std::sin(a) * r, centre.y - std::cos(a) * r);
    }
    return pts;
}

void ImageOps::FillStar(ImageData& img, glm::vec2 centre, float outer, float inner, int points,
                        float rotation, const glm::vec4& color) {
    FillPolygon(img, StarPoints(centre, outer, inner, points, rotation), color);
}

void ImageOps::FillCrescent(ImageData& img, glm::vec2 c, float r, glm::vec2 c2, float r2,
                            const glm::vec4& color) {
    // The max with a negated distance cuts the second circle out of the first. Cutting cannot
    // enlarge a shape, so the first circle's bounds are enough.
    FillSdf(
        img, [&](glm::vec2 p) { return std::max(SdCircle(p, c, r), -SdCircle(p, c2, r2)); }, color,
        c - glm::vec2(r), c + glm::vec2(r));
}

void ImageOps::StrokeLine(ImageData& img, glm::vec2 a, glm::vec2 b, float width,
                          const glm::vec4& color) {
    // The distance is measured to the segment, so the ends come out round and reach h beyond a and
    // b; the bounds are widened to match.
    const float h = width * 0.5f;
    FillSdf(
        img, [&](glm::vec2 p) { return SdSegment(p, a, b, h); }, color, glm::min(a, b) - h,
        glm::max(a, b) + h);
}

void ImageOps::VerticalGradient(ImageData& img, const glm::vec4& a, const glm::vec4& b) {
    for (int y = 0; y < img.height; ++y) {
        // The first row gets exactly a and the last exactly b. A one-row image takes a, avoiding a
        // division by zero.
        const float t = img.height > 1 ? static_cast<float>(y) / (img.height - 1) : 0.0f;
        const glm::vec4 c = Mix(a, b, t);
        for (int x = 0; x < img.width; ++x) Set(img, x, y, c);
    }
}

void ImageOps::Vignette(ImageData& img, float strength) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float dx = (x + 0.5f) / img.width * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / img.height * 2.0f - 1.0f;
            // The clamped term is 0 at the centre, about 0.5 in the middle of an edge and close to
            // 1 in a corner. Strength 0.4 thus leaves about 0.8 of the brightness at the edge's
            // middle and 0.6 in the corners.
            const float f = 1.0f - strength * Clamp01((dx * dx + dy * dy) * 0.5f);
            glm::vec4 c = Get(img, x, y);
            Set(img, x, y, glm::vec4(glm::vec3(c) * f, c.w));
        }
    }
}

// ---- signed distances -----------------------------------------------------------------------

float ImageOps::SdCircle(glm::vec2 p, glm::vec2 c, float r) {
    // Negative inside, zero on the outline and positive outside, the convention the other
    // distances here share.
    return glm::length(p - c) - r;
}

float ImageOps::SdBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius) {
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    // A radius larger than half the shorter side would turn the inner box inside out, so it is
    // capped there.
    const float r = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    // The first term measures points outside the shrunken box, the second points inside it; taking
    // r off grows the box back with round corners. For a box from 0 to 10 with radius 0, (13, 14)
    // gives 5 and the centre gives -5.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float ImageOps::SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping h keeps the nearest point between a and b. When both ends coincide it stays at a,
    // and the line becomes a dot.
    const float h = len2 > 0.0f ? Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

float ImageOps::SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    const size_t n = v.size();
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float len2 = glm::dot(e, e);
        // Vector from the nearest point of the edge to p; a repeated vertex gives a zero-length
        // edge and is treated as a point.
        const glm::vec2 b = w - e * (len2 > 0.0f ? Clamp01(glm::dot(w, e) / len2) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge that crosses p's row on one side of p flips the sign, so an odd number of
        // crossings means inside, for either winding and for concave outlines. Pairing >= with <
        // keeps a vertex lying exactly on the row from counting twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// ---- text -----------------------------------------------------------------------------------

float ImageOps::TextWidth(std::string_view text, float cell) {
    if (text.empty()) return 0.0f;
    // The spacing after the last character is left out: three characters take 3 * 6 - 1 = 17
    // cells. Characters without a glyph count too, as DrawText also advances for them.
    return (static_cast<float>(text.size()) * kGlyphAdvance - 1.0f) * cell;
}

void ImageOps::DrawText(ImageData& img, std::string_view text, float x, float y, float cell,
                        const glm::vec4& color) {
    // Lit font pixels are merged per row into runs so letters read as solid strokes.
    float penX = x;
    for (char ch : text) {
        if (const Glyph* g = FindGlyph(ch)) {
            for (int row = 0; row < 7; ++row) {
                int col = 0;
                while (col < 5) {
                    if (g->rows[row][col] != '#') {
                        ++col;
                        continue;
                    }
                    // Finds the end of the lit run: "####." gives one bar from column 0 to 4
                    // instead of four squares with rounded corners.
                    int end = col;
                    while (end < 5 && g->rows[row][end] == '#') ++end;
                    const float x0 = penX + col * cell, x1 = penX + end * cell;
                    const float y0 = y + row * cell, y1 = y0 + cell;
                    // Growing each bar by 0.02 of a cell makes neighbouring rows overlap slightly,
                    // so no seam shows between them.
                    FillRoundedRect(img, x0 - 0.02f * cell, y0 - 0.02f * cell, x1 + 0.02f * cell,
                                    y1 + 0.02f * cell, cell * 0.18f, color);
                    col = end;
                }
            }
        }
        // Outside the glyph test on purpose: spaces and unknown characters still move the pen, in
        // step with TextWidth.
        penX += kGlyphAdvance * cell;
    }
}

void ImageOps::DrawTextCentred(ImageData& img, std::string_view text, glm::vec2 centre, float cell,
                               const glm::vec4& color) {
    // 3.5 cells is half of the seven rows.
    DrawText(img, text, centre.x - TextWidth(text, cell) * 0.5f, centre.y - 3.5f * cell, cell,
             color);
}

// ---- noise ----------------------------------------------------------------------------------

uint32_t ImageOps::Hash(int x, int y, uint32_t seed) {
    // The casts to unsigned make negative coordinates wrap in a defined way. The same inputs give
    // the same result on each run, and all zeros hash to 0.
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float ImageOps::Hash01(int x, int y, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the
    // result stays below 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

float ImageOps::ValueNoise(float x, float y, int period, uint32_t seed) {
    const int p = std::max(period, 1);
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    float tx = x - xi, ty = y - yi;
    // Eases the fraction so that the slope is zero at the lattice lines, where linear mixing would
    // show creases; 0.25 becomes about 0.156.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    // Wrapping the lattice makes the noise repeat after p units, also for negative coordinates:
    // with period 4, column -1 reads column 3.
    auto lattice = [&](int i, int j) { return Hash01(((i % p) + p) % p, ((j % p) + p) % p, seed); };
    const float a = lattice(xi, yi), b = lattice(xi + 1, yi);
    const float c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float ImageOps::FractalNoise(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    float scale = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the scale, so each octave still repeats over the same span of x
        // and y and the sum tiles. The seed offset gives each octave its own pattern.
        sum +=
            ValueNoise(x * scale, y * scale, period * static_cast<int>(scale), seed + o * 7919u) *
            weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the weights used keeps the range of a single octave: three octaves total 0.5 +
    // 0.25 + 0.125 = 0.875. Without octaves the result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace tl
