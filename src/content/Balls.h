// Balls: the ball designs of the ball screen (the "selectedBall" setting, 0..kCount-1). Each
// design is a panel pattern painted on the sphere (classic pentagons, swirls, stars, ...),
// kept as a longitude/latitude texture for the shared ball mesh and as a shaded picture for
// the screen. Registered as "BallTextures/" + n and "Balls/" + n.
#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

class Balls {
public:
    Balls() = delete;

    static constexpr int kCount = 6;
    static constexpr float kRadius = 0.11f;  // a size-5 ball

    static std::string_view Name(int design);  // "Classic", "Swirl", ...
    // Colour of `design` in the direction `dir` from the ball's centre (ball frame, unit).
    static glm::vec3 PanelColour(int design, const glm::vec3& dir);
    // Texture for Mesh(): u around the ball's y axis, v from its north pole.
    static std::shared_ptr<ImageData> Texture(int design);
    // The ball screen's picture: shaded, with a soft shadow, on a transparent background.
    static std::shared_ptr<ImageData> Picture(int design);
    // A sphere of kRadius centred on its origin, textured by Texture().
    static std::shared_ptr<const MeshData> Mesh();
    // A ball model object "BallModel" + design (mesh and material only; physics is the match's).
    static GameObject* Create(int design, Transform* parent = nullptr);
    static void RegisterAll();
};

}  // namespace tl
