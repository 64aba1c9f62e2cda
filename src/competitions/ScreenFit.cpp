// ScreenFit: a screen's content kept whole on any window.
#include "competitions/ScreenFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"

namespace tl {

float ScreenFit::ScaleFor(glm::vec2 available, glm::vec2 design) {
    if (design.x <= 0.0f || design.y <= 0.0f || available.x <= 0.0f || available.y <= 0.0f) {
        return 1.0f;
    }
    return std::min({1.0f, available.x / design.x, available.y / design.y});
}

void ScreenFit::Start() {
    // Right for the first picture, before any frame has laid the screen out.
    if (UiService* ui = UiService::Current()) ui->UpdateLayout();
    Fit();
    if (UiService* ui = UiService::Current()) ui->UpdateLayout();
}

void ScreenFit::LateUpdate() {
    Fit();  // a resized window: the next layout uses it
}

void ScreenFit::Fit() {
    Transform* parent = transform().parent();
    UiRect* area = parent ? parent->gameObject()->GetComponent<UiRect>() : nullptr;
    if (!area || !area->hasLayout()) return;
    const float scale = ScaleFor(area->size(), designSize);
    transform().setLocalScale(Vec3(scale, scale, 1.0f));
}

}  // namespace tl
