// InGameCameraScript: the match camera's views, its markers and the view button.
#include "camera/InGameCameraScript.h"

#include <algorithm>
#include <string>

#include "camera/CameraMath.h"
#include "controls/MatchView.h"
#include "economy/GameConstants.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/InGameState.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiText.h"

namespace tl {

namespace {

using S = InGameState;

struct MarkerSpec {
    Vec3 position;
    Vec3 lookAt;  // where the marker faces
};

// The match pitch's markers. The pitch runs from z = -43 to z = +46 with its centre at
// z = 1.5; the camera side is +x.
constexpr MarkerSpec kMarkers[InGameCameraScript::kMarkerCount] = {
    {{1.0f, 7.3f, -17.2f}, {1.0f, 0.0f, -0.8f}},  // 0 kick-off, behind the centre circle
    {{30.0f, 15.0f, 1.5f}, {0.0f, 0.0f, 1.5f}},   // 1 "Side-Line"
    {{-10.0f, 3.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},  // 2 goal framing (moved to the scorer)
    // Behind each corner flag, looking between the flag and the goal, so both the taker
    // with the ball and the box are in the widened picture.
    {{-36.0f, 7.0f, 54.0f}, {-20.0f, 0.0f, 43.0f}},    // 3 behind "Corner_1"
    {{36.0f, 7.0f, 54.0f}, {20.0f, 0.0f, 43.0f}},      // 4 behind "Corner_2"
    {{-36.0f, 7.0f, -51.0f}, {-20.0f, 0.0f, -40.0f}},  // 5 behind "Corner_3"
    {{36.0f, 7.0f, -51.0f}, {20.0f, 0.0f, -40.0f}},    // 6 behind "Corner_4"
    // "TV" stands 16 m to the side of the ball; this high, the user's footballer a dozen
    // metres from a loose ball stays in the picture and the near side of play is drawn
    // above the controls in the bottom corners rather than under them.
    {{16.0f, 22.0f, 1.5f}, {0.0f, 0.0f, 1.5f}},  // 7 "TV"
    {{0.0f, 9.0f, -21.5f}, {0.0f, 0.0f, 1.5f}},  // 8 "Goal-Goal"
    {{34.0f, 20.0f, 1.5f}, {0.0f, 0.0f, 1.5f}},  // 9 the celebration, wide and high
};

bool LooseBall(const Ball* b) {
    return b && !b->owner;
}

}  // namespace

const char* InGameCameraScript::ViewName(int view) {
    switch (view) {
        case kTV:
            return "TV";
        case kGoalGoal:
            return "Goal-Goal";
        case kSideLine:
            return "Side-Line";
        default:
            return "";
    }
}

std::vector<Transform*> InGameCameraScript::MakeDefaultMarkers() {
    GameObject* root = GameObject::Create("CameraPositions");
    std::vector<Transform*> out;
    out.reserve(kMarkerCount);
    for (int i = 0; i < kMarkerCount; ++i) {
        GameObject* m = GameObject::Create("CamPosition" + std::to_string(i), &root->transform());
        m->transform().setPosition(kMarkers[i].position);
        m->transform().LookAt(kMarkers[i].lookAt);
        out.push_back(&m->transform());
    }
    return out;
}

void InGameCameraScript::changeCameraState() {
    switch (playingCondition) {
        case kSideLine:
            playingCondition = kTV;
            break;
        case kTV:
            playingCondition = kGoalGoal;
            break;
        case kGoalGoal:
            playingCondition = kSideLine;
            break;
        default:
            break;
    }
    SetLabel(playingCondition);
}

void InGameCameraScript::SetLabel(int view) {
    label_ = ViewName(view);
    if (playingConditionLabel) playingConditionLabel->SetText(label_);
}

void InGameCameraScript::Awake() {
    myTransform = &transform();
    if (camPositions.size() < static_cast<size_t>(kMarkerCount))
        camPositions = MakeDefaultMarkers();
}

void InGameCameraScript::Start() {
    camera_ = GetComponent<Camera>();
    if (!core) core = GetComponent<CoreGame>();
    if (!core) core = CoreGame::inGame;
    ball_ = core && core->sphere ? core->sphere : Ball::share;
    if (!target && ball_) target = ball_->shadowBall ? ball_->shadowBall : &ball_->transform();
    if (!core) Log::Warning("InGameCameraScript: no match controller; the camera stays put");
    SetLabel(playingCondition);
}

Transform* InGameCameraScript::Marker(int index) const {
    return index < static_cast<int>(camPositions.size()) ? camPositions[static_cast<size_t>(index)]
                                                         : nullptr;
}

void InGameCameraScript::MoveTowards(const Vec3& point, float t) {
    const Vec3 p = myTransform->position();
    myTransform->setPosition(p + (point - p) * std::clamp(t, 0.0f, 1.0f));
}

void InGameCameraScript::TurnTowards(const Quat& rotation, float t) {
    myTransform->setRotation(
        glm::slerp(myTransform->rotation(), rotation, std::clamp(t, 0.0f, 1.0f)));
}

void InGameCameraScript::LookAtPlay() {
    if (!ball_) return;
    if (ball_->owner) {
        myTransform->LookAt(ball_->owner->transform().position());
    } else {
        myTransform->LookAt(ball_->transform().position());
    }
}

void InGameCameraScript::Playing(float tvOffset, bool onlyLook) {
    const Vec3 t = target ? target->position()
                          : (ball_ ? ball_->transform().position() : myTransform->position());
    Transform* m = Marker(playingCondition);
    const bool moves = m && (!onlyLook || playingCondition == kTV);
    if (moves) {
        Vec3 p = m->position();
        switch (playingCondition) {
            case kGoalGoal:
                p.x = t.x;
                p.z = CameraMath::Lerp(p.z, t.z - 23.0f, 0.7f);
                break;
            case kTV:
                p.x = std::clamp(t.x + tvOffset, 0.0f, 42.0f);
                p.z = CameraMath::Lerp(p.z, t.z, 0.7f);
                break;
            case kSideLine:
                p.x = std::clamp(t.x + 30.0f, 0.0f, 46.0f);
                p.z = CameraMath::Lerp(p.z, t.z, 0.7f);
                break;
            default:
                break;
        }
        m->setPosition(p);
        MoveTowards(p, tIme);
    }
    LookAtPlay();
}

float InGameCameraScript::UserFootballerEdge() const {
    if (!camera_ || !ball_ || !ball_->inputPlayer) return 1.0f;
    const Vec3 p = ball_->inputPlayer->transform().position() + Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 v = camera_->WorldToViewportPoint(p, MatchView::ScreenAspect());
    if (v.z <= camera_->nearClip) return -1.0f;
    return std::min({v.x, 1.0f - v.x, v.y, 1.0f - v.y});
}

void InGameCameraScript::Update() {
    if (Input::GetButtonDown("Camera")) changeCameraState();
    if (!core || !myTransform) return;
    const float dt = Time::deltaTime();
    tIme = isImediateLerp ? 1.0f : 2.0f * dt;

    switch (core->state) {
        case S::PLAYING:
            if (camera_) {
                // Wider while the user's footballer is off the picture's edge, back in once
                // he is well inside it: the ball and the man he steers both stay in view.
                const float edge = UserFootballerEdge();
                if (edge < 0.0f && camera_->fieldOfView < kZoomedOut) {
                    camera_->fieldOfView += 0.5f;
                } else if (edge > 0.12f && camera_->fieldOfView > kZoomedIn) {
                    camera_->fieldOfView -= 0.5f;
                }
            }
            Playing(16.0f, false);
            break;
        case S::PREPARE_TO_KICK_OFF:
        case S::TRAINING_MODE:
            isImediateLerp = false;
            if (ball_ && ball_->shadowBall) target = ball_->shadowBall;
            if (Transform* m = Marker(0)) {
                MoveTowards(m->position(), tIme);
                TurnTowards(m->rotation(), tIme);
            }
            break;
        case S::GOAL: {
            if (core->lastFootballer) target = &core->lastFootballer->transform();
            Transform* m = Marker(2);
            if (m && target) {
                if (m->parent() != target) m->SetParent(target);
                m->setPosition(target->position() + Vec3(-10.0f, 3.0f, -1.0f));
                myTransform->setPosition(
                    CameraMath::Slerp(myTransform->position(), m->position(), tIme));
                myTransform->setEulerAngles(Vec3(9.3f, 80.0f, 0.0f));
                isImediateLerp = true;
            }
            break;
        }
        case S::CORNER_CHASING: {
            if (camera_ && camera_->fieldOfView < kZoomedOut) camera_->fieldOfView += 0.5f;
            // A free kick is taken where the foul was, not from a corner: the camera stands
            // behind the taker and looks at the ball.
            if (GameConstants::FreeKickInfo && core->candidateToThrowIn && ball_) {
                const Transform& t = core->candidateToThrowIn->transform();
                MoveTowards(t.position() - t.forward() * 9.0f + Vec3(0.0f, 4.0f, 0.0f), tIme);
                myTransform->LookAt(ball_->transform().position());
                break;
            }
            int index = -1;
            if (core->cornerSource) {
                const std::string& name = core->cornerSource->gameObject()->name();
                if (name == "Corner_1")
                    index = 3;
                else if (name == "Corner_2")
                    index = 4;
                else if (name == "Corner_3")
                    index = 5;
                else if (name == "Corner_4")
                    index = 6;
            }
            if (Transform* m = index >= 0 ? Marker(index) : nullptr) {
                MoveTowards(m->position(), tIme);
                TurnTowards(m->rotation(), tIme);
            }
            if (LooseBall(ball_)) myTransform->LookAt(ball_->transform().position());
            break;
        }
        case S::GOAL_KICK_KICKING:
            if (camera_ && camera_->fieldOfView > kZoomedIn) camera_->fieldOfView -= 0.5f;
            Playing(25.0f, true);
            break;
        case S::THROW_IN_CHASING: {
            if (Transform* m = Marker(2); m && target && m->parent() != target)
                m->SetParent(target);
            if (target) MoveTowards(target->position(), 4.0f * dt);
            if (GameObject* thrower = core->candidateToThrowIn) {
                const Transform& t = thrower->transform();
                MoveTowards(t.position() - t.forward() * 10.0f + t.up() * 3.0f, tIme);
                TurnTowards(t.rotation(), tIme);
            }
            break;
        }
        case S::GOAL_CELEBRATION_DELAY:
            if (Transform* m = Marker(9)) {
                MoveTowards(m->position(), 0.2f * dt);
                TurnTowards(m->rotation(), 0.2f * dt);
            }
            break;
        default:
            break;
    }
}

}  // namespace tl
