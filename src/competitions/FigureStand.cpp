// FigureStand: a footballer in front of the menu camera.
#include "competitions/FigureStand.h"

#include <cmath>

#include <glm/glm.hpp>

#include "competitions/TeamFigures.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"

namespace tl {

FigureStand* FigureStand::Create(const char* name, UiRect* spot, float yaw) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    GameObject* go = GameObject::Create(name, cam ? &cam->transform() : nullptr);
    auto* stand = go->AddComponent<FigureStand>();
    stand->spot = spot;
    stand->yaw = yaw;
    return stand;
}

void FigureStand::Start() {
    Place();
}

void FigureStand::LateUpdate() {
    // After the camera's drift and the layout of the frame before: the spot is where the
    // player sees it.
    Place();
}

void FigureStand::Place() {
    UiRect* rect = spot.get();
    Transform* parent = transform().parent();
    Camera* camera = parent ? parent->gameObject()->GetComponent<Camera>() : nullptr;
    UiService* ui = UiService::Current();
    if (!rect || !rect->hasLayout() || !camera || !ui) return;
    const glm::vec2 screen = ui->screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;

    // Window pixels (y down) to the camera's view at `depth`.
    const UiBounds b = rect->ScreenBounds();
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    const float aspect = screen.x / screen.y;
    const float u = b.center().x / screen.x * 2.0f - 1.0f;
    const float v = 1.0f - b.max.y / screen.y * 2.0f;
    const float metresTall = b.size().y / screen.y * 2.0f * depth * tanHalf;
    transform().setLocalPosition(Vec3(u * depth * tanHalf * aspect, v * depth * tanHalf, depth));
    transform().setLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    transform().setLocalScale(Vec3(metresTall / TeamFigures::kHeight));
}

}  // namespace tl
