// IntroFlight: the main camera's flight over the pitch before kick-off. It runs the intro
// cut scene's cameras in turn, a few seconds each, round and round until Play switches it
// off; then the match camera (held off meanwhile) takes over from wherever the flight
// left the camera.
#pragma once

#include "platform/Component.h"

namespace tl {

class IntroFlight : public Component {
public:
    static constexpr float kShotSeconds = 4.0f;  // each camera's share of the flight
    static constexpr int kShots = 3;

    int shot = -1;          // the camera flying now: 0 behind the user's team, 1 from the
                            // side, 2 over the ball
    float shotTime = 0.0f;  // seconds into it

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartShot(int index);
};

}  // namespace tl
