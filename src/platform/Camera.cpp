// Camera: view and projection maths (shared by the renderer and by game code that asks
// where something is on screen), and the lists of active cameras and lights.
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"

namespace tl {

namespace {
// Scenes hold a handful of cameras and lights: plain lists are enough.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    const glm::vec3 r = glm::normalize(t.right());
    const glm::vec3 u = glm::normalize(t.up());
    const glm::vec3 f = glm::normalize(t.forward());
    // Our frame shows +x to the right of a view along +z with +y up (a left-handed
    // picture), so the camera's right goes to the screen's right; GL's view space looks
    // down -z. This mirrors the picture relative to glm::lookAt, which is why the renderer
    // takes clockwise triangles as front faces.
    glm::mat4 view(1.0f);
    view[0][0] = r.x;
    view[1][0] = r.y;
    view[2][0] = r.z;
    view[0][1] = u.x;
    view[1][1] = u.y;
    view[2][1] = u.z;
    view[0][2] = -f.x;
    view[1][2] = -f.y;
    view[2][2] = -f.z;
    view[3][0] = -glm::dot(r, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = glm::dot(f, eye);
    return view;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                            farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Camera* Camera::Current() {
    Camera* best = nullptr;
    for (Camera* c : Cameras()) {
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->gameObject()->id() < best->gameObject()->id())) {
            best = c;
        }
    }
    return best;
}

void Camera::OnEnable() {
    AddOnce(Cameras(), this);
}
void Camera::OnDisable() {
    Remove(Cameras(), this);
}
Camera::~Camera() {
    Remove(Cameras(), this);
}

Light* Light::Sun() {
    Light* best = nullptr;
    for (Light* l : Lights()) {
        if (!best || l->gameObject()->id() < best->gameObject()->id()) best = l;
    }
    return best;
}

void Light::OnEnable() {
    AddOnce(Lights(), this);
}
void Light::OnDisable() {
    Remove(Lights(), this);
}
Light::~Light() {
    Remove(Lights(), this);
}

}  // namespace tl
