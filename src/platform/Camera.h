// Camera: a perspective view from its object's transform (looking along +z, up +y).
// The renderer draws from the active camera with the highest depth; a scene has one
// tagged "MainCamera" by convention.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};
    int depth = 0;

    // World point -> normalised viewport coordinates (0..1, y up) and distance in front
    // of the camera (negative behind), for the given aspect ratio (width / height).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
};

class Light : public Component {
public:
    // Directional: shines along its object's forward (+z). One is used as the sun.
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};  // sky fill added to every lit surface
    bool castsShadows = true;
};

}  // namespace tl
