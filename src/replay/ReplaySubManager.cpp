// ReplaySubManager: the goal's replay passes, their cameras, the slow-motion ramp and the
// way back to live play.
#include "replay/ReplaySubManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ads/Advertising.h"
#include "economy/GameConstants.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputTypes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiCanvas.h"
#include "replay/ReplayRatingMenu.h"

namespace tl {

namespace {

// How fast the replay cameras turn to the ball, per second of real time: slow motion
// keeps the picture steady, not the camera sluggish.
constexpr float kCameraTurn = 6.0f;

// A press counts as a tap when it is let go, as a click does: a key that skips the replay
// is no longer held when play resumes, so it does not take the kick-off too.
bool AnyPressEndedThisFrame() {
    if (Input::anyKeyUp()) return true;
    for (int b = 0; b < kVirtualButtonCount; ++b) {
        if (Input::GetButtonUp(static_cast<VirtualButton>(b))) return true;
    }
    return false;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void ReplaySubManager::Awake() {
    // A new match: nothing of a replay from an earlier one (a match left mid-replay) remains.
    share = this;
    replayTimes = -1;
    GameConstants::ReplayOff = GameConstants::getGoalReplays() == 1;
}

void ReplaySubManager::Start() {
    for (size_t i = 0; i < cams.size(); ++i) {
        if (!cams[i]) continue;
        camStart_[i] = cams[i]->transform().localPosition();
        camStartRotation_[i] = cams[i]->transform().localRotation();
        cams[i]->SetActive(false);
    }
    Show(go, false);
    Show(ReplayBackSplash, false);
    if (recorder) {
        recorder->AddListener(this, this);
        recorderRef_ = recorder;
    }
}

void ReplaySubManager::OnDestroy() {
    if (ReplayRecorder* r = recorderRef_.get()) r->RemoveListener(this);
    if (share == this) {
        share = nullptr;
        replayTimes = -1;
    }
}

bool ReplaySubManager::HoldsKickOff() {
    return share && (share->due_ || replayTimes >= 0);
}

bool ReplaySubManager::showing() const {
    return go && go->activeSelf();
}

void ReplaySubManager::Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void ReplaySubManager::ShowHud(bool on) {
    if (!HUDUI) return;
    // The HUD is hidden by its canvas: its components (the clock, the controls) keep running.
    if (auto* canvas = HUDUI->GetComponent<UiCanvas>()) {
        canvas->setEnabled(on);
        return;
    }
    Show(HUDUI, on);
}

// ---- the goal -------------------------------------------------------------------------------

void ReplaySubManager::stopRecording() {
    if (recorder && recorder->mode() == ReplayRecorder::Mode::RECORDING) recorder->Stop();
}

void ReplaySubManager::goalScored(const Transform* goalEnd) {
    if (!GameConstants::ReplayOff ||
        GameModeManager::mode == GameModeManager::GameMode::WORLDMAP) {
        return;
    }
    due_ = true;
    if (cameraRig && goalEnd) {
        const float goalZ = goalEnd->position().z;
        const float centreZ = CoreGame::inGame && CoreGame::inGame->center
                                  ? CoreGame::inGame->center->position().z
                                  : 0.0f;
        cameraRig->setPosition(Vec3(0.0f, 0.0f, goalZ));
        cameraRig->setEulerAngles(Vec3(0.0f, centreZ > goalZ ? 0.0f : 180.0f, 0.0f));
    }
    Invoke(kSplashAfter, [this] { Show(ReplayBackSplash, true); });
    Invoke(kReplayAfter, [this] { StartReplay(); });
}

void ReplaySubManager::StartReplay() {
    replayTimes = -1;
    if (!recorder) {
        BackToLive(false);
        return;
    }
    const CoreGame* core = CoreGame::inGame;
    if (!core || core->bFirstHalf != 2) recorder->Play();
    Invoke(kWarmUp, [this] {
        replayTimes = 0;
        // Nothing recorded (a goal straight after a scene start): straight back to play.
        if (!recorder || !recorder->Play(true)) {
            Log::Debug("replay: no recording of the goal; play goes on");
            BackToLive(false);
        }
    });
}

void ReplaySubManager::stopReplay() {
    if (!recorder) return;
    const bool wasShowing = recorder->mode() == ReplayRecorder::Mode::REPLAY;
    recorder->Stop();
    if (wasShowing) BackToLive(false);
}

// ---- the passes -----------------------------------------------------------------------------

void ReplaySubManager::ShowCamera(int index) {
    for (size_t i = 0; i < cams.size(); ++i) {
        if (cams[i]) cams[i]->SetActive(static_cast<int>(i) == index);
    }
}

void ReplaySubManager::replayStarted() {
    ShowHud(false);
    Show(go, true);
    Show(UIContinue, false);
    Show(ReplayBackSplash, false);
    // The live objects are hidden by the recorder, which plays copies.
    for (size_t i = 0; i < cams.size(); ++i) {
        if (!cams[i]) continue;
        cams[i]->transform().setLocalPosition(camStart_[i]);
        cams[i]->transform().setLocalRotation(camStartRotation_[i]);
    }
    switch (replayTimes) {
        case 0:
            Time::setTimeScale(kSlowMotion);
            ShowCamera(0);
            replayTimes = 1;
            recorded = true;
            break;
        case 1:
            Time::setTimeScale(kSlowMotion);
            recorded = true;
            replayTimes = 2;
            ShowCamera(1);
            break;
        case 2:
            recorded = true;
            Time::setTimeScale(kSlowMotion);
            replayTimes = 3;
            ShowCamera(2);
            break;
        default:
            break;
    }
}

void ReplaySubManager::replayStopped() {
    if ((replayTimes == 1 || replayTimes == 2) && recorded) {
        recorded = false;
        if (recorder) {
            recorder->Stop();
            if (!recorder->Play()) BackToLive(false);
        }
        return;
    }
    if (replayTimes == 3 && recorded) {
        Show(go, false);
        ShowHud(true);
        recorded = false;
        if (recorder) recorder->LiveView();
        ShowCamera(-1);
        replayTimes = -1;
        ++played;
        Invoke(0.1f, [this] { wait(); });
    }
}

void ReplaySubManager::wait() {
    BackToLive(false);
    ReplayRatingMenu::OfferOnce();
}

void ReplaySubManager::BackToLive(bool skippedByUser) {
    Show(go, false);
    Show(ReplayBackSplash, false);
    Show(UIContinue, true);
    ShowHud(true);
    if (recorder && recorder->mode() == ReplayRecorder::Mode::REPLAY) recorder->LiveView();
    ShowCamera(-1);
    recorded = false;
    replayTimes = -1;
    tap = 0;
    if (tapTimer_) CancelInvoke(tapTimer_);
    tapTimer_ = 0;
    if (skippedByUser) ++skipped;
    // A skip lands where the end of the third pass does: normal speed, kick-off next step.
    if (due_) {
        due_ = false;
        CancelInvokes();
        waitTimeOne();
        if (CoreGame::inGame) CoreGame::inGame->timeToKickOff = -40.0f;
    }
}

// ---- skipping -------------------------------------------------------------------------------

void ReplaySubManager::OnPointerClick() {
    if (!showing()) return;
    if (tap == 0) {
        tap = 1;
        // Real time: in slow motion 1.5 s of game time would be fifteen.
        tapTimer_ = InvokeRealtime(kTapWindow, [this] { waitOff(); });
        return;
    }
    // The second tap inside the window skips.
    if (AdController::instance) AdController::instance->HideBannerAd();
    BackToLive(true);
}

void ReplaySubManager::waitOff() {
    tapTimer_ = 0;
    tap = 0;
}

void ReplaySubManager::waitTimeOne() {
    Time::setTimeScale(1.0f);
}

// ---- every frame ----------------------------------------------------------------------------

void ReplaySubManager::Update() {
    // The ramp: each pass starts slow and grows in proportion to its own speed. Only while
    // a pass runs, so a pause's 0 and the normal 1 are left alone.
    const float scale = Time::timeScale();
    if (replayTimes >= 1 && scale > 0.0f && scale < 1.0f) {
        Time::setTimeScale(std::min(1.0f, scale + Time::deltaTime()));
    }
    if (showing() && AnyPressEndedThisFrame()) OnPointerClick();
}

void ReplaySubManager::LateUpdate() {
    if (replayTimes < 1 || !recorder) return;
    const GameObject* target = recorder->CopyOf(ball);
    if (!target) return;
    const Vec3 at = target->transform().position();
    const float k = 1.0f - std::exp(-kCameraTurn * Time::unscaledDeltaTime());
    for (size_t i = 0; i < cams.size(); ++i) {
        GameObject* cam = cams[i];
        if (!cam || !cam->activeSelf()) continue;
        Transform& t = cam->transform();
        if (i == 0 && cameraRig) {
            // The broadcast camera runs along the touch line with the ball.
            const Vec3 local = cameraRig->InverseTransformPoint(at);
            Vec3 p = t.localPosition();
            p.z += (std::clamp(local.z, 4.0f, 30.0f) + camStart_[0].z - 14.0f - p.z) * k;
            t.setLocalPosition(p);
        }
        const Vec3 from = t.position();
        if (glm::length(at - from) < 0.5f) continue;
        const Quat was = t.rotation();
        t.LookAt(at);
        t.setRotation(glm::slerp(was, t.rotation(), k));
    }
}

}  // namespace tl
