// Camera: a perspective view from its object's transform (looking along +z, up +y, its
// right, +x, on the right of the screen).
// The renderer draws from the active camera with the highest depth; a scene has one
// tagged "MainCamera" by convention.
// Light: a directional light; the first active one (in creation order) is the sun.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};  // the sky colour (sRGB)
    int depth = 0;
    bool skyGradient = true;  // false: a flat clearColor behind everything (menus)

    // World point -> normalised viewport coordinates (0..1, y up) and distance in front
    // of the camera (negative behind), for the given aspect ratio (width / height).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The camera the renderer draws from: active and enabled, highest depth, the earliest
    // created on a tie. nullptr when there is none.
    static Camera* Current();

    // They keep the list Current() picks from: overrides must call them.
    void OnEnable() override;
    void OnDisable() override;
};

class Light : public Component {
public:
    ~Light() override;

    // Directional: shines along its object's forward (+z). One is used as the sun.
    glm::vec3 color{1.0f, 0.97f, 0.92f};  // linear; times intensity
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};  // sky fill added to every lit surface (linear)
    bool castsShadows = true;

    // The sun: the earliest created active and enabled light, or nullptr.
    static Light* Sun();

    // They keep the list Sun() picks from: overrides must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
