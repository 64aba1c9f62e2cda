// UiCanvas: scaling and the list of live canvases.
#include "platform/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Enabled canvases, in the order they were enabled; sorted on demand.
std::vector<UiCanvas*>& Registry() {
    static std::vector<UiCanvas*> canvases;
    return canvases;
}

}  // namespace

UiCanvas* UiCanvas::Create(std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<UiRect>();
    return go->AddComponent<UiCanvas>();
}

void UiCanvas::Awake() {
    if (!GetComponent<UiRect>()) gameObject()->AddComponent<UiRect>();
}

void UiCanvas::OnEnable() {
    Registry().push_back(this);
}

void UiCanvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

float UiCanvas::ScaleFor(glm::vec2 screen) const {
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    const glm::vec2 s = glm::max(screen, glm::vec2(1.0f));
    const float logW = std::log2(s.x / ref.x);
    const float logH = std::log2(s.y / ref.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * t);
}

void UiCanvas::SetScreen(glm::vec2 screenPixels) {
    screen_ = glm::max(screenPixels, glm::vec2(1.0f));
    scaleFactor_ = ScaleFor(screen_);
    size_ = screen_ / scaleFactor_;
}

std::vector<UiCanvas*> UiCanvas::ActiveCanvases() {
    std::vector<UiCanvas*> out;
    ActiveCanvases(out);
    return out;
}

void UiCanvas::ActiveCanvases(std::vector<UiCanvas*>& out) {
    out.clear();
    for (UiCanvas* c : Registry()) {
        // A canvas inside another canvas's tree is laid out as part of that tree.
        const Transform* parent = c->transform().parent();
        bool nested = false;
        for (; parent && !nested; parent = parent->parent()) {
            nested = parent->gameObject()->GetComponent<UiCanvas>() != nullptr;
        }
        if (!nested) out.push_back(c);
    }
    // Ids are unique, so the order is total and a plain sort (which, unlike stable_sort,
    // needs no buffer) gives the one answer.
    std::sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->id() < b->gameObject()->id();
    });
}

}  // namespace tl
