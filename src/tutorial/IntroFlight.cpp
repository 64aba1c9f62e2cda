// IntroFlight: the intro cut scene's camera shots.
#include "tutorial/IntroFlight.h"

#include "camera/InGameCameraScript.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tutorial/CutSceneCamera.h"

namespace tl {

namespace {

// Each shot starts far out and settles in at the camera's distance: a slow push in.
constexpr float kStartSpan[IntroFlight::kShots] = {26.0f, 22.0f, 0.0f};
// Behind the user's team (who attack -z), then from the touch line.
constexpr float kYawExtra[IntroFlight::kShots] = {180.0f, 90.0f, 0.0f};

}  // namespace

void IntroFlight::OnEnable() {
    // The match camera would pull the camera back to its own view every frame.
    if (auto* match = GetComponent<InGameCameraScript>()) match->setEnabled(false);
    StartShot(0);
}

void IntroFlight::OnDisable() {
    if (auto* match = GetComponent<InGameCameraScript>()) match->setEnabled(true);
    if (auto* c = GetComponent<CutSceneCamera1>()) c->setEnabled(false);
    if (auto* c = GetComponent<CutSceneCamera2>()) c->setEnabled(false);
    if (auto* c = GetComponent<CutSceneCamera0>()) c->setEnabled(false);
    shot = -1;
}

void IntroFlight::Update() {
    shotTime += Time::deltaTime();
    if (shotTime >= kShotSeconds) StartShot((shot + 1) % kShots);
}

void IntroFlight::StartShot(int index) {
    shot = index;
    shotTime = 0.0f;
    auto cue = [index](auto* camera, int number) {
        if (!camera) return;
        camera->setEnabled(number == index);
        if (number != index) return;
        camera->wantedRotationExtra = kYawExtra[number];
        camera->timeSpan = kStartSpan[number];
        camera->activenow();
    };
    cue(GetComponent<CutSceneCamera1>(), 0);
    cue(GetComponent<CutSceneCamera2>(), 1);
    cue(GetComponent<CutSceneCamera0>(), 2);
    // The camera over the ball does not turn: it looks straight down, the user's team
    // attacking up the picture.
    if (index == 2) transform().setEulerAngles(Vec3(90.0f, 180.0f, 0.0f));
}

}  // namespace tl
