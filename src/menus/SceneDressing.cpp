/*
 * Holds small visual components that work independently of one another: picture cycles, dances,
 * star reveals, timed removals, a direction marker, background scaling and a frame-rate label. The
 * platform's callbacks drive them. The two picture cycles schedule one delayed call at a time and
 * keep its handle, with 0 meaning none is pending, so stopping a cycle means cancelling that
 * handle. The sprite sheet, the stars and the frame-rate label instead measure time in Update.
 */
#include "menus/SceneDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

namespace {

// The next picture of a cycle on `image` (a list that is not empty).
void ShowNext(const std::vector<std::shared_ptr<const ImageData>>& list, int& index,
              UiImage* image) {
    // The index moves before the picture is set, so a cycle starting at 0 shows entry 1 first. An
    // empty list would make this a remainder by zero, which is why both Next methods check
    // beforehand.
    index = (index + 1) % static_cast<int>(list.size());
    if (image) image->SetSprite(list[static_cast<size_t>(index)]);
}

}  // namespace

// ---- crowd sprite sheet ---------------------------------------------------------------------

glm::vec4 UVScrollForCrowd::CellRect(int cell, int tilesX, int tilesY) {
    if (tilesX <= 0 || tilesY <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = 1.0f / static_cast<float>(tilesX);
    const float h = 1.0f / static_cast<float>(tilesY);
    // Cells run row by row: in a 4 by 4 sheet, cell 6 is column 2 of row 1 and gives {0.5, 0.25,
    // 0.25, 0.25}.
    const int u = cell % tilesX;
    const int v = cell / tilesX;
    // The sheet's offset counts rows up from its bottom; our UV rect counts from its top,
    // which puts cell 0 at the top-left either way.
    return {static_cast<float>(u) * w, static_cast<float>(v) * h, w, h};
}

int UVScrollForCrowd::CellAt(double now) {
    // A sheet without tiles, sprites or speed has nothing to play.
    const int tiles = uvAnimationTileX * uvAnimationTileY;
    if (uvAnimationTileX <= 0 || uvAnimationTileY <= 0 || spriteCount <= 0 ||
        framesPerSecond <= 0.0f) {
        return -1;
    }
    double f = std::floor((now - startTime) * static_cast<double>(framesPerSecond));
    // Past the last sprite the clock itself restarts, so asking for the cell can change startTime.
    // With 16 sprites at 8 a second, 1.3 s gives frame 10, and the first call at 2 s or later
    // starts again at 0.
    if (f >= spriteCount) {
        startTime = now;
        f = 0.0;
    }
    // The lower bound covers a time before startTime; the remainder keeps a spriteCount larger
    // than the grid on real cells, so frame 17 of 16 tiles shows cell 1.
    return static_cast<int>(std::max(0.0, f)) % tiles;
}

void UVScrollForCrowd::Start() {
    startTime = Time::time();
}

void UVScrollForCrowd::Update() {
    const int cell = CellAt(Time::time());
    if (cell < 0 || !spriteSheet) return;
    spriteSheet->uvRect = CellRect(cell, uvAnimationTileX, uvAnimationTileY);
}

// ---- texture and sprite cycles --------------------------------------------------------------

void TextureSwitcher::Start() {
    StartCrowd();
}

void TextureSwitcher::StartCrowd() {
    StopCrowd();  // one cycle at a time
    if (crowd.empty() || DelayInSwitch <= 0.0f) return;
    cycle_ = Invoke(DelayInSwitch, [this] { Next(); });
}

void TextureSwitcher::StopCrowd() {
    if (cycle_) CancelInvoke(cycle_);
    cycle_ = 0;
}

void TextureSwitcher::Next() {
    if (crowd.empty()) return;
    ShowNext(crowd, index, CrowdMat.get());
    // Each step schedules the next and replaces the handle, so StopCrowd always has the latest
    // call to cancel.
    cycle_ = Invoke(DelayInSwitch, [this] { Next(); });
}

void TextureSwitcher::OnDestroy() {
    // The pending call holds a pointer to this component, so it must not outlast it.
    StopCrowd();
}

void SpriteChanger::OnEnable() {
    // Enabling twice must not start two cycles. The index is kept, so the shirts carry on from
    // where they stopped.
    if (cycle_) CancelInvoke(cycle_);
    cycle_ = 0;
    if (shirtsList.empty() || CelebrationSpeed <= 0.0f) return;
    cycle_ = Invoke(CelebrationSpeed, [this] { Next(); });
}

void SpriteChanger::OnDisable() {
    if (cycle_) CancelInvoke(cycle_);
    cycle_ = 0;
}

void SpriteChanger::Next() {
    if (shirtsList.empty()) return;
    ShowNext(shirtsList, index, actualShirt.get());
    cycle_ = Invoke(CelebrationSpeed, [this] { Next(); });
}

// ---- dancers and stars ----------------------------------------------------------------------

void DancingGirlsManager::Awake() {
    // The upper bound is excluded, giving 1 to 3. It is drawn once, so all the children get the
    // same dance.
    danceNumber = Random::Range(1, 4);
    const std::string dance = "dance_" + std::to_string(danceNumber);
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* animator = t.GetChild(i)->gameObject()->GetComponent<Animator>()) {
            animator->Play(dance);
        }
    }
}

void StarWonController::Start() {
    starsToSpawn = std::clamp(starsToSpawn, 0, 3);
    for (GameObject* star : starFX) {
        if (star) star->SetActive(false);
    }
    currentStar = 0;
    currentDelay = delay;
    isEnd = false;
}

void StarWonController::Update() {
    if (isEnd) return;
    currentDelay -= Time::deltaTime();
    if (currentDelay > 0.0f) return;
    // The end is noticed one delay after the last star: with three stars and 0.4 s they appear at
    // about 0.4, 0.8 and 1.2 s, and isEnd follows at about 1.6 s.
    if (currentStar >= starsToSpawn || currentStar >= static_cast<int>(starFX.size())) {
        isEnd = true;
        return;
    }
    if (GameObject* star = starFX[static_cast<size_t>(currentStar)]) star->SetActive(true);
    ++currentStar;
    currentDelay = delay;
}

// ---- timed removals -------------------------------------------------------------------------

void DestroyMe::Awake() {
    GameObject* go = gameObject();
    InvokeRealtime(kSeconds, [go] { GameObject::Destroy(go); });
}

void DestroySelf::Start() {
    GameObject* go = gameObject();
    // Only deactivated, unlike the other two timed components, so the object still exists
    // afterwards.
    Invoke(kSeconds, [go] { go->SetActive(false); });
}

void DestroyEffects::Start() {
    GameObject* go = gameObject();
    Invoke(kSeconds, [go] { GameObject::Destroy(go); });
}

// ---- direction marker -----------------------------------------------------------------------

void RotateSelector::Start() {
    coreGame = CoreGame::inGame;
}

void RotateSelector::FixedUpdate() {
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!coreGame || !coreGame->sphere) return;
    const Ball& ball = *coreGame->sphere;
    // With the stick centred the target would be the marker's own position, which gives no
    // direction; the last one is kept.
    if (ball.fHorizontal == 0.0f && ball.fVertical == 0.0f) return;
    const Transform& frame = coreGame->transform();
    Vec3 target = transform().position() + frame.forward() * ball.fVertical +
                  frame.right() * ball.fHorizontal;
    // Levelled to the marker's own height, so that it turns without tilting.
    target.y = transform().position().y;
    transform().LookAt(target);
    transform().Rotate({90.0f, 180.0f, 0.0f});
}

// ---- background stretch ---------------------------------------------------------------------

glm::vec2 AutoStretchSprite::CoverScale(float cameraSize, glm::vec2 screen, glm::vec2 sprite,
                                        bool keepAspect) {
    if (sprite.x <= 0.0f || sprite.y <= 0.0f || screen.y <= 0.0f) return {1.0f, 1.0f};
    // The view is 2 * cameraSize high, and as wide as the screen's shape makes it. Size 5 on 1280
    // x 720 with a 10 x 10 sprite gives about {1.78, 1}; keeping the aspect uses 1.78 for both, so
    // the height overflows and no gap is left.
    glm::vec2 s{2.0f * cameraSize / screen.y * screen.x / sprite.x, 2.0f * cameraSize / sprite.y};
    if (keepAspect) s = glm::vec2(std::max(s.x, s.y));  // cover, proportions kept
    return s;
}

void AutoStretchSprite::Start() {
    Stretch();
}

void AutoStretchSprite::FixedUpdate() {
    if (ExecuteOnUpdate) Stretch();
}

void AutoStretchSprite::Stretch() {
    const glm::vec2 s = CoverScale(cameraSize, screenSize, spriteSize, KeepAspectRatio);
    transform().setLocalScale({s.x, s.y, transform().localScale().z});
}

void MeshSelectionScript::SelectMesh(std::shared_ptr<const MeshData> me) {
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = std::move(me);
}

// ---- frame rate -----------------------------------------------------------------------------

std::string FPSTest::Text(float fps) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS = %.2f", static_cast<double>(fps));
    return text;
}

void FPSTest::Start() {
    // The frame rate is the display's (vsync) and, headless, the fixed step's: it is only
    // shown here, never set.
    timeleft = updateInterval;
}

void FPSTest::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    timeleft -= dt;
    // Sums a rate for each frame and averages later: 30 frames at 1/60 s add 60 each, and 1800 /
    // 30 shows 60. At time scale 0.5 the same frames show 30.
    accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    fpsRate = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    if (label) label->SetText(Text(fpsRate));
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

}  // namespace tl
