// EntrancePlayerManager: the walk and the stop.
#include "menus/EntrancePlayerManager.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace tl {

// Moves one figure a step per frame in two legs: along +x until it stands exactly on kTurnX, then
// along z in the direction its tag decides. Start draws one of four walk clips, Update does the
// moving and Face gives the heading on the second leg. Once |z| reaches valZ, Update draws a
// resting pose and clears shouldUpdatePositions, so the pose is drawn once.
void EntrancePlayerManager::Start() {
    animator_ = GetComponent<Animator>();
    if (animator_) animator_->SetFloat("Celeb", static_cast<float>(Random::Range(0, 4)));
}

void EntrancePlayerManager::Face(const Vec3& localPoint) {
    Transform& t = transform();
    const Vec3 to = localPoint - t.localPosition();
    // On top of the target there is no direction to take, so the old heading stays.
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) return;
    // With x first, yaw 0 looks along +z: a gate straight down -z gives 180 degrees.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    t.setLocalEulerAngles({0.0f, yaw, 0.0f});
}

void EntrancePlayerManager::Update() {
    if (!shouldUpdatePositions) return;
    Transform& t = transform();
    Vec3 p = t.localPosition();
    const float step = kSpeed * Time::deltaTime();
    if (std::fabs(p.z) < valZ) {
        if (animator_) {
            animator_->SetBool("walk", true);
            animator_->SetBool("Celebrations", true);
        }
        if (p.x < kTurnX) {
            // The clamp lands exactly on kTurnX, so a long frame cannot overshoot the line.
            p.x = std::fmin(p.x + step, kTurnX);
            t.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        } else if (gameObject()->CompareTag("PlayerTeam1")) {
            p.z -= step;
            if (GameObject* g = gate2.get()) Face(g->transform().localPosition());
        } else if (gameObject()->CompareTag("OponentTeam")) {
            p.z += step;
            if (GameObject* g = gate3.get()) Face(g->transform().localPosition());
        }
        t.setLocalPosition(p);
        return;
    }
    if (animator_) {
        animator_->SetFloat("Blend", static_cast<float>(Random::Range(0, 4)));
        animator_->SetBool("Rest", true);
        animator_->SetBool("Celebrations", false);
    }
    t.setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    shouldUpdatePositions = false;
}

}  // namespace tl
