// BallInPaneltyScene: the shootout's ball. It remembers who has it (the kicker in turn) and
// who kicked it last, shows only the ball design chosen in the customisation, and notes
// whether a goalkeeper got a hand or a body to the kick in flight.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class GameObject;
class Rigidbody;
struct Collision;

class BallInPaneltyScene : public Component {
public:
    static inline BallInPaneltyScene* share = nullptr;

    GameObject* owner = nullptr;          // the kicker whose turn it is; cleared once scored
    GameObject* lastBallOwner = nullptr;  // the kicker of the last kick
    std::vector<GameObject*> selectedBall;  // one model per ball design
    Rigidbody* rigidBody = nullptr;
    bool keeperTouched = false;  // a goalkeeper touched the ball since the last kick

    // Still and held (kinematic) at `at`: on the spot, waiting for the kick.
    void Hold(const Vec3& at);
    // A free body again (the kick is coming).
    void Release();
    bool held() const;
    Vec3 velocity() const;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;
};

}  // namespace tl
