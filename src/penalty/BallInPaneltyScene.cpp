// BallInPaneltyScene: the shootout's ball.
#include "penalty/BallInPaneltyScene.h"

#include "economy/GameConstants.h"
#include "penalty/GoalKeeperPanelty.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace tl {

void BallInPaneltyScene::Awake() {
    share = this;
    rigidBody = GetComponent<Rigidbody>();
}

void BallInPaneltyScene::Start() {
    // A damaged choice shows the first design rather than no ball at all.
    int chosen = GameConstants::selectedBall();
    if (chosen < 0 || chosen >= static_cast<int>(selectedBall.size())) chosen = 0;
    for (size_t i = 0; i < selectedBall.size(); ++i) {
        if (selectedBall[i]) selectedBall[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

void BallInPaneltyScene::OnDestroy() {
    if (share == this) share = nullptr;
}

void BallInPaneltyScene::Hold(const Vec3& at) {
    if (rigidBody) {
        rigidBody->setIsKinematic(true);
        rigidBody->setVelocity(Vec3(0.0f));
        rigidBody->setAngularVelocity(Vec3(0.0f));
    }
    transform().setPosition(at);
    transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void BallInPaneltyScene::Release() {
    if (rigidBody && rigidBody->isKinematic()) rigidBody->setIsKinematic(false);
}

bool BallInPaneltyScene::held() const {
    return rigidBody && rigidBody->isKinematic();
}

Vec3 BallInPaneltyScene::velocity() const {
    return rigidBody ? rigidBody->velocity() : Vec3(0.0f);
}

void BallInPaneltyScene::OnCollisionEnter(const Collision& collision) {
    // The body capsule, or a glove on one of the hand bones.
    if (collision.gameObject && collision.gameObject->GetComponentInParent<GoalKeeperPanelty>()) {
        keeperTouched = true;
    }
}

}  // namespace tl
