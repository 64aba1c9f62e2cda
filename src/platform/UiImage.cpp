// UiImage: the geometry of simple, sliced and filled pictures.
#include "platform/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiDrawList.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Turns one image component into quads or a triangle fan in element units and appends them to a
// draw list. BuildGeometry sets the texture first, because the list applies it to the geometry
// that follows, then fits the rect to the picture's aspect if asked and picks the simple, sliced
// or filled path. The simple and filled paths get texture coordinates through UvMap, while the
// sliced path computes its own grid. Awake and OnDestroy keep the rect's image_ pointer in step
// with this component's lifetime.
constexpr float kPi = 3.14159265358979f;

// The texture coordinate of a point of the rect, for a sprite whose used part is uvRect.
struct UvMap {
    glm::vec2 pMin, pMax;
    glm::vec4 uv;
    glm::vec2 operator()(glm::vec2 p) const {
        // The floor keeps the division finite for a rect without width or height.
        const glm::vec2 f = (p - pMin) / glm::max(pMax - pMin, glm::vec2(1e-6f));
        // Rect y grows up, image rows grow down.
        return {uv.x + f.x * uv.z, uv.y + (1.0f - f.y) * uv.w};
    }
};

}  // namespace

// Leaves the border, spriteVersion and the rect's size alone; SetNativeSize reads both values set
// here, so call it afterwards.
void UiImage::SetSprite(std::shared_ptr<const ImageData> image, glm::vec4 uv) {
    sprite = std::move(image);
    uvRect = uv;
}

void UiImage::SetNativeSize() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect || !sprite) return;
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    // With the anchors together the parent's size drops out and sizeDelta is the whole size: a 200
    // x 100 sprite with a uvRect width of 0.5 at 2 pixels per unit gives 50 x 50.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = glm::vec2(sprite->width * uvRect.z, sprite->height * uvRect.w) / ppu;
}

void UiImage::Awake() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) rect = gameObject()->AddComponent<UiRect>();
    // The first image on an object claims the slot; a later one does not replace it.
    if (!rect->image_) rect->image_ = this;
}

void UiImage::OnDestroy() {
    // Only the image that holds the slot clears it, so destroying a second image leaves the first
    // in place.
    if (UiRect* rect = GetComponent<UiRect>(); rect && rect->image_ == this) rect->image_ = nullptr;
}

void UiImage::BuildGeometry(UiDrawList& list, const UiRect& rect, const glm::vec4& tint) const {
    const glm::vec4 c = color * tint;
    // Returns before SetTexture, so an invisible image leaves the list's state untouched as well.
    if (c.w <= 0.0f) return;
    UiTexture tex;
    tex.image = sprite;
    tex.version = spriteVersion;
    list.SetTexture(tex);

    const UiBounds r = rect.rect();
    glm::vec2 pMin = r.min, pMax = r.max;
    if (preserveAspect && sprite && type != UiImageType::SLICED && sprite->height > 0) {
        const float spriteAspect =
            (sprite->width * uvRect.z) / std::max(1e-6f, sprite->height * uvRect.w);
        const glm::vec2 size = pMax - pMin;
        glm::vec2 fit = size;
        // A square sprite in a 200 x 100 rect has 2 > 1, so the width shrinks to 100 and 50 units
        // stay free on each side. In a rect narrower than the picture the height shrinks instead.
        if (size.x / std::max(size.y, 1e-6f) > spriteAspect) {
            fit.x = size.y * spriteAspect;
        } else {
            fit.y = size.x / spriteAspect;
        }
        const glm::vec2 center = (pMin + pMax) * 0.5f;
        pMin = center - fit * 0.5f;
        pMax = center + fit * 0.5f;
    }
    switch (type) {
        case UiImageType::SIMPLE: {
            const UvMap uv{pMin, pMax, uvRect};
            list.Quad(pMin, pMax, uv(pMin), uv(pMax), c);
            break;
        }
        case UiImageType::SLICED:
            BuildSliced(list, pMin, pMax, c);
            break;
        case UiImageType::FILLED:
            BuildFilled(list, pMin, pMax, c);
            break;
    }
}

void UiImage::BuildSliced(UiDrawList& list, glm::vec2 pMin, glm::vec2 pMax,
                          const glm::vec4& c) const {
    // Without borders one quad is enough, and the size checks protect the divisions by w and h
    // below.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || border == glm::vec4(0.0f)) {
        const UvMap uv{pMin, pMax, uvRect};
        list.Quad(pMin, pMax, uv(pMin), uv(pMax), c);
        return;
    }
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    // Borders in element units, shrunk together when the rect is smaller than both.
    glm::vec4 b = border / ppu;  // left, bottom, right, top
    const glm::vec2 size = pMax - pMin;
    // Left and right borders of 30 each in a rect 40 wide scale by 40 / 60 to 20 each, leaving a
    // middle column of zero width. The division runs only when the sum exceeds the size, so it is
    // never by zero.
    const float sx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const std::array<float, 4> xs{pMin.x, pMin.x + b.x, pMax.x - b.z, pMax.x};
    const std::array<float, 4> ys{pMin.y, pMin.y + b.y, pMax.y - b.w, pMax.y};
    // Texture coordinates of the same lines: the borders keep their pixels.
    const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    // Border pixels are divided by the whole image's size because uvRect is in fractions of the
    // whole image. The unshrunk border is used, so a squeezed corner still shows all its pixels.
    const std::array<float, 4> us{uvRect.x, uvRect.x + border.x / w,
                                  uvRect.x + uvRect.z - border.z / w, uvRect.x + uvRect.z};
    const float vBottom = uvRect.y + uvRect.w;
    // Runs from the bottom row up, since ys rises while image rows go down; index j must mean the
    // same line in both arrays.
    const std::array<float, 4> vs{vBottom, vBottom - border.y / h, uvRect.y + border.w / h,
                                  uvRect.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            list.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                      {us[i + 1], vs[j + 1]}, c);
        }
    }
}

void UiImage::BuildFilled(UiDrawList& list, glm::vec2 pMin, glm::vec2 pMax,
                          const glm::vec4& c) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    const UvMap uv{pMin, pMax, uvRect};
    if (fillMethod == UiFillMethod::HORIZONTAL) {
        glm::vec2 a = pMin, b = pMax;
        // The map still covers the full rect, so a fill of 0.25 from the left shows the picture's
        // left quarter instead of squeezing the whole picture into it.
        const float w = (pMax.x - pMin.x) * f;
        if (fillOrigin == UiFillOrigin::RIGHT) {
            a.x = pMax.x - w;
        } else {
            b.x = pMin.x + w;
        }
        list.Quad(a, b, uv(a), uv(b), c);
        return;
    }
    if (fillMethod == UiFillMethod::VERTICAL) {
        glm::vec2 a = pMin, b = pMax;
        const float h = (pMax.y - pMin.y) * f;
        if (fillOrigin == UiFillOrigin::TOP) {
            a.y = pMax.y - h;
        } else {
            b.y = pMin.y + h;
        }
        list.Quad(a, b, uv(a), uv(b), c);
        return;
    }
    // A full turn is the plain rect, so the fan below only handles fractions strictly between 0
    // and 1.
    if (f >= 1.0f) {
        list.Quad(pMin, pMax, uv(pMin), uv(pMax), c);
        return;
    }
    // Radial: a fan from the centre sweeping fill x 360 degrees, with the angle measured in
    // the rect's own square (so an eighth reaches a corner whatever its shape). Its outer
    // edge runs along the border, with a point at every corner the sweep passes.
    const glm::vec2 center = (pMin + pMax) * 0.5f;
    const glm::vec2 half = (pMax - pMin) * 0.5f;
    float start = 0.0f;
    switch (fillOrigin) {
        case UiFillOrigin::RIGHT:
            start = 0.0f;
            break;
        case UiFillOrigin::TOP:
            start = 0.5f * kPi;
            break;
        case UiFillOrigin::LEFT:
            start = kPi;
            break;
        case UiFillOrigin::BOTTOM:
            start = 1.5f * kPi;
            break;
    }
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 2.0f * kPi;
    auto boundary = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // At 45 degrees d is about (0.707, 0.707) and d / m is (1, 1), the corner. The larger
        // component is never below about 0.707, so the division holds for every angle.
        const float m = std::max(std::abs(d.x), std::abs(d.y));  // onto the unit square
        return center + d / m * half;
    };
    // The corners sit at odd eighths of a turn: how far along the sweep each one lies.
    std::array<float, 4> along{};
    for (int k = 0; k < 4; ++k) {
        const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
        // fmod keeps the sign of its first argument, hence the added turn below. Clockwise from
        // the top, the corner at 45 degrees lies 45 along, and the one at 135 gives -45, which
        // becomes 315.
        float a = std::fmod((corner - start) * dir, 2.0f * kPi);
        if (a < 0.0f) a += 2.0f * kPi;
        along[static_cast<size_t>(k)] = a;
    }
    std::sort(along.begin(), along.end());
    // Room for the centre, the start, four corners and the end.
    std::array<glm::vec2, 7> pts{};
    int n = 0;
    pts[n++] = center;
    pts[n++] = boundary(start);
    for (float a : along) {
        // The sort above puts the corners in sweep order, which the fan needs for its outline. A
        // quarter fill clockwise from the top passes only the top right corner, so it has four
        // points: centre, top middle, corner, right middle.
        if (a > 0.0f && a < sweep) pts[n++] = boundary(start + dir * a);
    }
    pts[n++] = boundary(start + dir * sweep);
    std::array<glm::vec2, 7> uvs{};
    for (int i = 0; i < n; ++i) uvs[i] = uv(pts[i]);
    list.Fan(pts.data(), uvs.data(), n, c);
}

}  // namespace tl
