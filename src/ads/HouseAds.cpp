/*
 * Builds and runs one full-screen ad at a time. Open lays out the canvas, stops the game's time
 * and keeps what is needed to restore it; Update then counts real seconds, drives the countdown
 * and ends clips when their length is up. Closing early and running out both go through Finish,
 * which gives the time back, removes the screen and tells the ad adapter how it ended. The clip
 * has no video file behind it: the player asks for its frames by number and they are painted pixel
 * by pixel.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "ads/Advertising.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/VideoPlayer.h"

namespace tl {
namespace {

constexpr int kAdCanvasOrder = 90;  // over every screen and dialog
constexpr glm::ivec2 kClipSize{320, 180};

struct Poster {
    const char* title;
    const char* line;
    const char* icon;  // a sprite, or "" for a kit picture
    glm::vec4 top;     // the background's colours
    glm::vec4 bottom;
};
// Sized by kPosterCount, so the two change together: a count above the number of rows would still
// compile and leave entries whose texts are null.
constexpr std::array<Poster, HouseAdScreen::kPosterCount> kPosters{{
    {"THE WORLD CUP", "Sixteen nations, four groups, one trophy.\nWin it for 200 coins.",
     "icon_trophy", {0.55f, 0.08f, 0.10f, 1.0f}, {0.12f, 0.02f, 0.05f, 1.0f}},
    {"NEW KITS", "Twelve kits to wear on the pitch.\nFind them in the kit shop.", "",
     {0.05f, 0.30f, 0.55f, 1.0f}, {0.02f, 0.08f, 0.18f, 1.0f}},
    {"THE GYM", "Train stamina, strength and kick.\nEvery step shows in your next match.",
     "icon_plus", {0.10f, 0.40f, 0.18f, 1.0f}, {0.02f, 0.12f, 0.05f, 1.0f}},
    {"PENALTIES", "Five kicks each. Aim, shoot, dive.\nWin the shootout for 40 coins.", "icon_play",
     {0.45f, 0.30f, 0.05f, 1.0f}, {0.15f, 0.08f, 0.01f, 1.0f}},
}};

// The screen that is up, or null. It does not own the screen; Open sets it, and Finish or
// OnDestroy clears it.
HouseAdScreen* gCurrent = nullptr;

// Adding 0.5 before the cast rounds to the nearest step (0.5 gives 128), and the clamp keeps the
// result within a byte.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The clip: a ball rolling across mown grass towards a goal, the light pulsing.
void PaintClipFrame(int frame, ImageData& out) {
    // Depends on the frame number alone, so a frame looks the same whenever it is painted. The 30
    // must match the player's frameRate, or the motion runs at the wrong speed.
    const float t = static_cast<float>(frame) / 30.0f;
    // Runs from -30 to 350 on a 320-wide picture, so the ball, 8 pixels in radius, is out of sight
    // when it wraps. One crossing takes 380 / 90, about 4.2 s.
    const float ballX = std::fmod(t * 90.0f, static_cast<float>(kClipSize.x + 60)) - 30.0f;
    const float ballY = 120.0f + 18.0f * std::sin(t * 3.0f);
    const float pulse = 0.9f + 0.1f * std::sin(t * 2.0f);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = out.at(x, y);
            float r, g, b;
            if (y < 60) {  // sky and stand
                const float s = static_cast<float>(y) / 60.0f;
                r = 0.10f + 0.1f * s;
                g = 0.14f + 0.12f * s;
                b = 0.30f + 0.1f * s;
                if (y > 36 && (x * 7 + y * 13) % 11 == 0) r = g = b = 0.75f;  // the crowd
            } else {
                // The stripes are 32 pixels wide and drift left at 20 pixels a second, against the
                // ball's movement to the right.
                const bool stripe = ((x + static_cast<int>(t * 20.0f)) / 32) % 2 == 0;
                r = 0.12f;
                g = stripe ? 0.52f : 0.46f;
                b = 0.14f;
            }
            if (x > 270 && x < 275 && y > 70 && y < 130) r = g = b = 0.95f;  // the post
            // Painted last, so the ball passes in front of the post. The time term in the patch
            // pattern makes it appear to roll.
            const float dx = static_cast<float>(x) - ballX;
            const float dy = static_cast<float>(y) - ballY;
            if (dx * dx + dy * dy < 64.0f) {
                const bool patch = std::sin(dx * 0.8f + t * 6.0f) * std::sin(dy * 0.8f) > 0.3f;
                r = g = b = patch ? 0.1f : 0.97f;
            }
            p[0] = Byte(r * pulse);
            p[1] = Byte(g * pulse);
            p[2] = Byte(b * pulse);
            p[3] = 255;
        }
    }
}

void Gradient(UiRect* parent, const Poster& poster) {
    // Eight bands from the top colour to the bottom one.
    for (int i = 0; i < 8; ++i) {
        UiRect* band = UiRect::Create("Band" + std::to_string(i), parent);
        const float f0 = static_cast<float>(i) / 8.0f;
        // Anchors count from the bottom, so band 0 spans 0.875 to 1 and band 7 spans 0 to 0.125.
        // The extra unit of height below makes neighbours overlap, leaving no gap between them.
        band->SetAnchors({0.0f, 1.0f - (f0 + 0.125f)}, {1.0f, 1.0f - f0});
        band->sizeDelta = {0.0f, 1.0f};
        MatchScreens::Image(band, "white")->color = poster.top + (poster.bottom - poster.top) * f0;
    }
}

}  // namespace

HouseAdScreen* HouseAdScreen::Current() {
    return gCurrent;
}

// Returns null while another ad is up, so the caller must be ready for no screen.
HouseAdScreen* HouseAdScreen::Open(Kind kind, int poster) {
    if (gCurrent) return nullptr;  // one at a time
    // Poster 5, for example, gives index 1, the kits.
    const Poster& p = kPosters[static_cast<size_t>(std::abs(poster) % kPosterCount)];
    GameObject* root = GameObject::Create(kName);
    // The ad stays up when a scene loads beneath it, which is why the load count is kept below.
    GameObject::DontDestroyOnLoad(root);
    auto* rootRect = root->AddComponent<UiRect>();
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->sortingOrder = kAdCanvasOrder;
    canvas->keyboardNavigation = true;
    auto* self = root->AddComponent<HouseAdScreen>();
    gCurrent = self;
    self->kind = kind;
    // Must be read before the scale is set to 0, or the game would stay frozen after the ad.
    self->heldTimeScale_ = Time::timeScale();
    self->sceneAtOpen_ = SceneManager::LoadCount();
    Time::setTimeScale(0.0f);

    UiRect* back = UiRect::Create("Background", rootRect);
    back->Stretch();
    MatchScreens::Image(back, "white")->color = p.bottom;
    Gradient(back, p);

    UiRect* body = UiRect::Create("Body", rootRect);
    body->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
    MatchScreens::Label(body, "Tag", kind == Kind::Poster ? "TOUCHLINE PRESENTS" : "NOW SHOWING",
                        22.0f, {0.0f, -60.0f}, {800.0f, 30.0f})
        ->color = {1.0f, 0.86f, 0.3f, 1.0f};
    UiText* title = MatchScreens::Label(body, "Title", p.title, 72.0f, {0.0f, -130.0f},
                                        {1100.0f, 90.0f});
    title->fontStyle = FontStyle::BOLD;

    UiRect* picture = UiRect::Create("Picture", body);
    if (kind == Kind::Poster) {
        picture->Place({0.5f, 0.5f}, {0.0f, -30.0f}, {240.0f, 240.0f});
        auto* image = picture->gameObject()->AddComponent<UiImage>();
        if (*p.icon) {
            image->SetSprite(Resources::Find<ImageData>(std::string("Sprites/") + p.icon));
        } else {
            // Uses the number as passed, not the wrapped index, so the kit changes as the poster
            // comes round again: 1 shows kit 2, 5 shows kit 6, 9 shows kit 10.
            image->SetSprite(InstantiateMenuManager::KitPicture(1 + (poster % 11)));
        }
        image->raycastTarget = false;
    } else {
        picture->Place({0.5f, 0.5f}, {0.0f, -30.0f}, {480.0f, 270.0f});
        auto* image = picture->gameObject()->AddComponent<UiImage>();
        image->raycastTarget = false;
        auto* player = picture->gameObject()->AddComponent<VideoPlayer>();
        player->generator = PaintClipFrame;
        player->frameSize = kClipSize;
        player->frameRate = 30.0f;
        // 180 frames for a clip and 300 for a rewarded one, matching the lengths at which Update
        // ends them.
        player->frameCount = static_cast<int>(30.0f * (kind == Kind::Clip ? kClipLength
                                                                          : kRewardLength));
        // The game's time stands at 0 while the ad is up; without this the picture would not move.
        player->ignoreTimeScale = true;
        player->targetImage = image;
        player->Play();
        self->player = player;
    }
    MatchScreens::Label(body, "Line", p.line, 28.0f, {0.0f, -590.0f}, {1100.0f, 80.0f});

    self->countdown =
        MatchScreens::Label(body, "Countdown", "", 26.0f, {0.0f, -662.0f}, {800.0f, 36.0f});
    UiButton* close = MatchScreens::IconButton(body, "Close", "round_red", "icon_close",
                                               {1.0f, 1.0f}, {-60.0f, -60.0f}, 64.0f,
                                               [self] { self->Close(); });
    close->cancelButton = true;
    self->closeButton = close->gameObject();
    // A clip can be skipped only after its first seconds.
    if (kind == Kind::Clip) self->closeButton->SetActive(false);
    return self;
}

void HouseAdScreen::Update() {
    if (finished_) return;
    // Unscaled, because the scaled delta is 0 here and the countdown would never advance.
    shownFor += Time::unscaledDeltaTime();
    switch (kind) {
        case Kind::Poster:
            break;
        case Kind::Clip:
            if (shownFor >= kSkipAfter && closeButton && !closeButton->activeSelf()) {
                closeButton->SetActive(true);
            }
            if (countdown) {
                // Rounding up keeps the text from showing 0 during the wait: 0.2 s in reads 3, 2.5
                // s in reads 1.
                countdown->SetText(shownFor < kSkipAfter
                                       ? "Skip in " + std::to_string(static_cast<int>(
                                                          std::ceil(kSkipAfter - shownFor)))
                                       : "Skip with the X or Escape");
            }
            if (shownFor >= kClipLength) Finish(false);
            break;
        case Kind::Rewarded: {
            const int left = static_cast<int>(std::ceil(kRewardLength - shownFor));
            if (countdown) {
                countdown->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "");
            }
            // The only path that passes true, so a reward needs the full length on screen.
            if (shownFor >= kRewardLength) Finish(true);
            break;
        }
    }
}

void HouseAdScreen::Close() {
    // Holds the waiting time for callers other than the hidden button too.
    if (kind == Kind::Clip && shownFor < kSkipAfter) return;
    Finish(false);
}

// Marks itself finished first, so a second call does nothing and the adapter hears one ending.
// Time is restored and gCurrent cleared before the adapter is called, so its handlers run with the
// game's time back and may open another ad. Without an adapter the screen still goes, but nobody
// is told.
void HouseAdScreen::Finish(bool earned) {
    if (finished_) return;
    finished_ = true;
    GiveTimeBack();
    // The members read below rely on the object staying in memory until this call returns.
    GameObject::Destroy(gameObject());
    if (gCurrent == this) gCurrent = nullptr;
    AdmobAdListener* adapter = AdmobAdListener::instance;
    if (!adapter) return;
    switch (kind) {
        case Kind::Poster:
            adapter->OnStaticClosed();
            break;
        case Kind::Clip:
            adapter->OnVideoClosed();
            break;
        case Kind::Rewarded:
            // Earned goes before closed, since the closing is where the controller decides between
            // paying and reporting a cancel.
            if (earned) adapter->OnRewardEarned();
            adapter->OnRewardedClosed();
            break;
    }
}

void HouseAdScreen::GiveTimeBack() {
    // Time held in this scene is given back as it was. A scene loaded under the ad set its
    // own time (a load starts at 1, and the new scene may have stopped it since, for a
    // dialog or its intro): that is the new scene's, and stays as it is.
    if (SceneManager::LoadCount() == sceneAtOpen_) Time::setTimeScale(heldTimeScale_);
}

// After Finish the time is left alone, as something may have changed it since. Removed any other
// way, the screen restores the time but reports nothing to the adapter.
void HouseAdScreen::OnDestroy() {
    if (!finished_) GiveTimeBack();  // gone with the run
    // Checked against this because a newer ad may already have taken the place.
    if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace tl
