// Weather: falling snow or rain around the camera, as one static mesh drawn in one call.
//
// The flakes (or drops) fill a ring round the camera, kH metres deep from the ground up,
// twice over: the second copy sits one period above the first along the fall. Every frame
// the object only moves: level with the camera, and down the fall by the time since the
// start modulo the period, so the copies take turns and the fall never ends. No particle
// is touched on the CPU, nothing reads the random source, nothing takes part in physics:
// a match looks the same with or without weather and plays exactly the same.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

class Weather : public Component {
public:
    enum class Kind { SNOW, RAIN };

    static constexpr float kH = 24.0f;  // metres of fall between the two copies

    Kind kind = Kind::SNOW;
    float speed = 1.3f;                 // metres of drop per second
    glm::vec3 fall{0.0f, -1.0f, 0.0f};  // the way per metre of drop (wind slants it); as built

    // The mesh of one kind (built once, shared): both copies of the whole ring.
    static std::shared_ptr<const MeshData> Mesh(Kind kind);
    // How many flakes or drops the mesh holds.
    static int ParticleCount(Kind kind);
    // A "Snow" or "Rain" object under `parent`, falling round whatever camera draws.
    static GameObject* Create(Kind kind, Transform* parent = nullptr);

    void LateUpdate() override;
};

}  // namespace tl
