// MatchView: the ball and the user's footballer as the match camera shows them.
#include "controls/MatchView.h"

#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"

namespace tl {
namespace {

// The controls a thumb rests on, as the match HUD names them.
constexpr const char* kControlNames[] = {"Joystick", "ShootPower", "Pass", "Sprint", "PowerButton"};

// A footballer is seen by his middle; the ball by its centre.
constexpr float kBodyHeight = 0.9f;

}  // namespace

// Without a UI service the 1280 x 720 default stands, about 1.78. A height of 0 gives 16:9 instead
// of a division by zero.
float MatchView::ScreenAspect() {
    glm::vec2 s(1280.0f, 720.0f);
    if (UiService* ui = UiService::Current()) s = ui->screenSize();
    return s.y > 0.0f ? s.x / s.y : 16.0f / 9.0f;
}

// The depth test is needed because a point behind the camera can still project to x and y within
// 0..1. Picture edges count as inside, the clip planes do not. Only this single point is tested,
// so something standing in front of it makes no difference.
bool MatchView::InView(const Camera& camera, const Vec3& world, float aspect) {
    const Vec3 v = camera.WorldToViewportPoint(world, aspect);
    return v.z > camera.nearClip && v.z < camera.farClip && v.x >= 0.0f && v.x <= 1.0f &&
           v.y >= 0.0f && v.y <= 1.0f;
}

// The default branch keeps a newly added state out of the counts until it is listed here.
bool MatchView::InPlay(InGameState s) {
    switch (s) {
        case InGameState::PLAYING:
        case InGameState::KICK_OFF:
        case InGameState::CORNER:
        case InGameState::CORNER_CHASING:
        case InGameState::CORNER_DOING:
        case InGameState::CORNER_DOING_2:
        case InGameState::CORNER_DONE:
        case InGameState::GOAL_KICK:
        case InGameState::GOAL_KICK_RUNNING:
        case InGameState::GOAL_KICK_KICKING:
        case InGameState::THROW_IN:
        case InGameState::THROW_IN_CHASING:
        case InGameState::THROW_IN_DOING:
        case InGameState::THROW_IN_DONE:
        case InGameState::FREE_KICK:
        case InGameState::PANELTY_KICK:
            return true;
        default:
            return false;
    }
}

// Inactive objects are searched too, so a control hidden at this moment is still tracked when it
// is shown later. A name that is not found leaves a null entry, which UnderControls skips.
// kControls must match the length of kControlNames.
void ViewMeter::FindControls() {
    core_ = nullptr;
    for (int i = 0; i < kControls; ++i) {
        GameObject* go = GameObject::FindIncludingInactive(kControlNames[i]);
        controls_[static_cast<size_t>(i)] = go ? go->GetComponent<UiRect>() : nullptr;
    }
}

// Viewport y runs upwards and UI y downwards, hence the flip: on a 1280 x 720 screen, viewport
// (0.25, 0.25) becomes pixel (320, 540).
bool ViewMeter::UnderControls(const Camera& camera, const Vec3& world) {
    UiService* ui = UiService::Current();
    if (!ui) return false;
    const glm::vec2 screen = ui->screenSize();
    const Vec3 v = camera.WorldToViewportPoint(world, screen.x / screen.y);
    if (v.z <= 0.0f) return false;
    const glm::vec2 at(v.x * screen.x, (1.0f - v.y) * screen.y);  // y down, as the UI
    for (const Ref<UiRect>& r : controls_) {
        UiRect* rect = r.get();
        // A control that is hidden or not yet laid out covers nothing, so both are ruled out
        // before the hit test.
        if (rect && rect->gameObject()->activeInHierarchy() && rect->hasLayout() &&
            rect->ContainsScreenPoint(at)) {
            return true;
        }
    }
    return false;
}

void ViewMeter::Sample(const CoreGame& core, const Ball& ball) {
    if (!MatchView::InPlay(core.state)) return;
    const Camera* camera = core.GetComponent<Camera>();
    if (!camera) return;
    // The lookup by name runs once per match object, not every frame.
    if (core_.get() != &core) {
        FindControls();
        core_ = &core;
    }
    const float aspect = MatchView::ScreenAspect();
    const Vec3 b = ball.transform().position();
    ++frames_;
    bool under = false;
    if (MatchView::InView(*camera, b, aspect)) {
        ++ballInView_;
        under = UnderControls(*camera, b);
    }
    // With no footballer under input the frame still counts for the ball, so the player has a
    // frame count of his own.
    if (const GameObject* me = ball.inputPlayer) {
        ++playerFrames_;
        const Vec3 p = me->transform().position() + Vec3(0.0f, kBodyHeight, 0.0f);
        if (MatchView::InView(*camera, p, aspect)) {
            ++playerInView_;
            under = under || UnderControls(*camera, p);
        }
    }
    // One flag for both, so a frame with ball and footballer covered adds 1, not 2.
    if (under) ++underControls_;
}

// The cast comes before the division, so 45 of 60 gives 0.75 and not an integer 0.
double ViewMeter::ballInViewShare() const {
    return frames_ > 0 ? static_cast<double>(ballInView_) / frames_ : 1.0;
}

double ViewMeter::playerInViewShare() const {
    return playerFrames_ > 0 ? static_cast<double>(playerInView_) / playerFrames_ : 1.0;
}

}  // namespace tl
