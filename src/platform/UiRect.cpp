// UiRect: anchored layout and the conversions between window pixels and element space.
#include "platform/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"

namespace tl {
namespace {

// Resolves anchors, pivot and size into a matrix for each element, and uses it to convert points
// between window pixels and the element's own units. The root takes the canvas size and an
// identity matrix; an element below it is placed in its parent's rect and multiplies its own
// matrix onto the parent's, so parents must be laid out first. The conversions read the stored
// results, so a changed anchor or size shows in them only after the next layout. Layout also
// writes the position to the Transform and picks up edits made there.
constexpr float kMovedEpsilon = 1e-4f;  // canvas units a Transform edit must move to count

// Scales first, then rotates, then moves. Layout passes the pivot's position as the move, so that
// is where the element's local origin lands and what it turns and scales about.
glm::mat3 Affine(glm::vec2 translate, float radians, glm::vec2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Columns: x axis, y axis, translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f),
                     glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(translate, 1.0f));
}

float ZRotation(const Transform& t) {
    const Quat& q = t.localRotation();
    // A turn about z alone stores sine and cosine of half the angle, hence the doubling: at 90
    // degrees z and w are equal, atan2 gives 45, and twice that is 90. A tilted element takes the
    // slower Euler route.
    if (q.x == 0.0f && q.y == 0.0f) return 2.0f * std::atan2(q.z, q.w);
    return glm::radians(t.localEulerAngles().z);
}

}  // namespace

UiRect* UiRect::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<UiRect>();
}

UiRect* UiRect::Create(std::string name, UiRect* parent) {
    // The conditional has type Transform*, so this reaches the overload above and not itself, even
    // for a null parent.
    return Create(std::move(name), parent ? &parent->transform() : nullptr);
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(-(left + right), -(bottom + top));
    // The min corner lands at anchorMin + (left, bottom) whatever the pivot.
    anchoredPosition = glm::vec2(left * (1.0f - pivot.x) - right * pivot.x,
                                 bottom * (1.0f - pivot.y) - top * pivot.y);
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // One point serves as both anchors and pivot, so (1, 1) holds the element's top right corner
    // at an offset from the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::SetAsLastSibling() {
    Transform* parent = transform().parent();
    if (!parent || parent->children().back() == &transform()) return;
    // Re-parenting appends: off and back on keeps the local pose.
    transform().SetParent(nullptr, false);
    // The false argument on both calls is what keeps the local pose; the layout would take a
    // changed local position for an edit.
    transform().SetParent(parent, false);
}

void UiRect::LayoutAsRoot(UiCanvas* canvas) {
    canvas_ = canvas;
    pivot = glm::vec2(0.0f);
    size_ = canvas->size();
    toCanvas_ = glm::mat3(1.0f);
    fromCanvas_ = glm::mat3(1.0f);
    invertible_ = true;
    // The root's transform maps canvas units to window pixels, so every element's
    // transform().position() comes out in pixels.
    const float s = canvas->scaleFactor();
    transform().setLocalPosition(Vec3(0.0f, 0.0f, transform().localPosition().z));
    transform().setLocalScale(Vec3(s, s, 1.0f));
    // If this element is later laid out under a parent, the position set here must not pass for an
    // edit.
    wroteLocal_ = false;
}

void UiRect::Layout(const UiBounds& parentRect, const glm::mat3& parentToCanvas, UiCanvas* canvas) {
    canvas_ = canvas;
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 aMin = parentRect.min + anchorMin * parentSize;
    const glm::vec2 aMax = parentRect.min + anchorMax * parentSize;
    const glm::vec2 anchorRef = aMin + (aMax - aMin) * pivot;

    // A position written through the Transform since the last layout moves the element.
    Transform& t = transform();
    const glm::vec2 local(t.localPosition().x, t.localPosition().y);
    // If the last layout wrote x = 50 and the Transform now says 58, anchoredPosition.x grows by
    // 8. On the first layout there is nothing to compare with, so the Transform's own x and y are
    // overwritten.
    if (wroteLocal_ && (std::abs(local.x - writtenLocal_.x) > kMovedEpsilon ||
                        std::abs(local.y - writtenLocal_.y) > kMovedEpsilon)) {
        anchoredPosition += local - writtenLocal_;
    }

    laidOutPosition_ = anchoredPosition;
    // Insets larger than the parent end in a size of zero, not a negative one.
    size_ = glm::max(aMax - aMin + sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotPos = anchorRef + anchoredPosition;
    const glm::vec2 scale = glm::vec2(t.localScale().x, t.localScale().y) * visualScale;
    toCanvas_ = parentToCanvas * Affine(pivotPos, ZRotation(t), scale);
    const float det = glm::determinant(toCanvas_);
    // A scale of zero flattens the matrix and leaves no inverse. The identity stands in for it,
    // and ScreenToLocal reports failure by this flag.
    invertible_ = std::abs(det) > 1e-12f;
    fromCanvas_ = invertible_ ? glm::inverse(toCanvas_) : glm::mat3(1.0f);

    if (local != pivotPos || !wroteLocal_) {
        t.setLocalPosition(Vec3(pivotPos, t.localPosition().z));
    }
    // The baseline that the next layout compares the Transform with.
    writtenLocal_ = pivotPos;
    wroteLocal_ = true;
}

glm::vec2 UiRect::LocalToScreen(glm::vec2 local) const {
    if (!canvas_) return glm::vec2(0.0f);
    const glm::vec3 c = toCanvas_ * glm::vec3(local, 1.0f);
    const float s = canvas_->scaleFactor();
    // Window y runs down and canvas y up: at scale 2 in a window 600 high, canvas point (100, 50)
    // becomes (200, 500).
    return {c.x * s, canvas_->screenSize().y - c.y * s};
}

bool UiRect::ScreenToLocal(glm::vec2 screen, glm::vec2* local) const {
    // Fails before the first layout too, and leaves *local unwritten.
    if (!canvas_ || !invertible_) return false;
    const float s = canvas_->scaleFactor();
    const glm::vec2 c(screen.x / s, (canvas_->screenSize().y - screen.y) / s);
    const glm::vec3 l = fromCanvas_ * glm::vec3(c, 1.0f);
    if (local) *local = glm::vec2(l);
    return true;
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
    const UiBounds r = rect();
    // Goes round the outline from the local min corner, so neighbours in the array share an edge.
    return {LocalToScreen(r.min), LocalToScreen({r.min.x, r.max.y}), LocalToScreen(r.max),
            LocalToScreen({r.max.x, r.min.y})};
}

UiBounds UiRect::ScreenBounds() const {
    const auto corners = ScreenCorners();
    // Starts from a real corner, since a box starting at zero would always take in the window's
    // origin. For a turned element the result is the upright box around it.
    UiBounds b{corners[0], corners[0]};
    for (const glm::vec2& p : corners) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

UiBounds UiRect::BoundsIn(const UiRect& other) const {
    const UiBounds r = rect();
    // Read from the right: own units to canvas units, then into the other's units. Both elements
    // need a layout in the same canvas for this to mean anything.
    const glm::mat3 m = other.fromCanvas_ * toCanvas_;
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    UiBounds b{glm::vec2(m * glm::vec3(r.min, 1.0f)), glm::vec2(m * glm::vec3(r.min, 1.0f))};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec3(c, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool UiRect::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // Testing in local space makes a turned element hit by its true shape and not its screen box.
    // When the conversion fails, local is never read.
    return ScreenToLocal(screen, &local) && rect().Contains(local);
}

}  // namespace tl
