// ReplaySceneSetup: the replay's objects in the match scene.
#include "replay/ReplaySceneSetup.h"

#include <array>
#include <string>

#include "content/PitchGeometry.h"
#include "match/CoreGame.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/ReplayRecorder.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "replay/ReplaySubManager.h"
#include "replay/ReplayTrigger.h"

namespace tl {

namespace {

using G = PitchGeometry;

// The cameras' places in the stand's frame: origin at the middle of the goal line, +z into
// the pitch, +x to the right looking in. A broadcast view from high on the touch line, the
// view from behind the net, and a low one from beside the post.
struct CameraPlace {
    const char* name;
    Vec3 at;
    Vec3 lookAt;
    float fieldOfView;
};
// The order matters: entry i becomes manager->cams[i], and passes one to three show them in turn.
// Entry 0 is also the one LateUpdate slides along z. Its z of 14 cancels the 14 subtracted there,
// so a ball 20 m into the pitch draws the camera towards z = 20. Change one and the other must
// follow.
constexpr std::array<CameraPlace, 3> kCameras = {{
    {"cam1", Vec3(-30.0f, 11.0f, 14.0f), Vec3(0.0f, 1.0f, 10.0f), 38.0f},
    {"cam2", Vec3(1.5f, 4.2f, -7.5f), Vec3(0.0f, 1.0f, 12.0f), 55.0f},
    {"cam3", Vec3(9.0f, 1.3f, 2.5f), Vec3(-2.0f, 1.2f, 6.0f), 50.0f},
}};

// Tints the plain white sprite. Raycasts are off so that the panels drawn over the tap surface do
// not swallow its taps.
UiImage* Panel(UiRect* rect, const glm::vec4& colour) {
    auto* img = rect->gameObject()->AddComponent<UiImage>();
    img->sprite = Resources::Find<ImageData>("Sprites/white");
    img->color = colour;
    img->raycastTarget = false;
    return img;
}

UiText* Words(UiRect* parent, const char* name, const std::string& value, float size,
              glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    UiRect* r = UiRect::Create(name, parent);
    r->Place(anchor, at, box);
    auto* t = r->gameObject()->AddComponent<UiText>();
    t->text = value;
    t->fontSize = size;
    t->fontStyle = FontStyle::BOLD;
    t->alignment = UiTextAnchor::MIDDLE_CENTER;
    t->outlineWidth = 1.5f;
    return t;
}

// Builds the overlay hidden. The tap surface is created before the bars and the label, as a
// sibling beneath them.
GameObject* BuildOverlay(ReplaySubManager* manager) {
    UiCanvas* canvas = UiCanvas::Create(ReplaySceneSetup::kOverlayName);
    canvas->sortingOrder = ReplaySceneSetup::kOverlayOrder;
    UiRect* root = canvas->GetComponent<UiRect>();

    // The whole screen is the tap surface.
    UiRect* surface = UiRect::Create("TapSurface", root);
    surface->Stretch();
    auto* img = surface->gameObject()->AddComponent<UiImage>();
    img->sprite = Resources::Find<ImageData>("Sprites/white");
    // Fully transparent, but still an image with raycasts left on, which gives the button an area
    // to be pressed.
    img->color = glm::vec4(0.0f);
    auto* tapButton = surface->gameObject()->AddComponent<UiButton>();
    // A neutral tint and scale, so a press gives no visible reaction over the picture.
    tapButton->pressedTint = glm::vec4(1.0f);
    tapButton->pressedScale = 1.0f;
    // One click only counts the first tap; OnPointerClick skips when a second comes within
    // kTapWindow.
    tapButton->onClick.AddListener([manager] { manager->OnPointerClick(); });

    // Broadcast bars, the label and the hint.
    for (bool top : {true, false}) {
        UiRect* bar = UiRect::Create(top ? "BarTop" : "BarBottom", root);
        // Both anchors share one y and the pivot sits on the same edge, so the top bar hangs down
        // 64 from y = 1 and the bottom bar stands up 64 from y = 0. A zero width delta keeps them
        // as wide as the screen.
        bar->SetAnchors(glm::vec2(0.0f, top ? 1.0f : 0.0f), glm::vec2(1.0f, top ? 1.0f : 0.0f));
        bar->pivot = glm::vec2(0.5f, top ? 1.0f : 0.0f);
        bar->sizeDelta = glm::vec2(0.0f, 64.0f);
        Panel(bar, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    }
    UiRect* badge = UiRect::Create("Badge", root);
    badge->Place(glm::vec2(0.0f, 1.0f), glm::vec2(34.0f, -88.0f), glm::vec2(220.0f, 58.0f));
    Panel(badge, glm::vec4(0.78f, 0.08f, 0.1f, 0.92f));
    UiText* label = Words(badge, "ReplayLabel", "REPLAY", 40.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                          {210.0f, 54.0f});
    label->color = glm::vec4(1.0f);
    UiText* hint = Words(root, "SkipHint", ReplaySceneSetup::kSkipHint, 22.0f, {0.5f, 0.0f},
                         {0.0f, 32.0f}, {900.0f, 40.0f});
    hint->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    // Must start off: showing() reads this active flag, so an overlay left on would count as a
    // running replay and take taps.
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

// The splash sorts one above the overlay and has no tap handler of its own. The manager shows it
// kSplashAfter seconds after the goal, and replayStarted or BackToLive hides it again.
GameObject* BuildSplash() {
    UiCanvas* canvas = UiCanvas::Create("ReplayBackSplash");
    canvas->sortingOrder = ReplaySceneSetup::kOverlayOrder + 1;
    UiRect* root = canvas->GetComponent<UiRect>();
    UiRect* band = UiRect::Create("Band", root);
    band->SetAnchors(glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 0.5f));
    band->sizeDelta = glm::vec2(0.0f, 150.0f);
    Panel(band, glm::vec4(0.78f, 0.08f, 0.1f, 0.9f));
    Words(band, "SplashLabel", "REPLAY", 84.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 120.0f});
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

}  // namespace

void ReplaySceneSetup::Build(CoreGame& core, GameObject* ball, GameObject* hud) {
    GameObject* host = GameObject::Create(kObjectName);
    // The recorder first: its step samples come after every footballer's, and it places the
    // copies before the manager aims the cameras at them.
    auto* recorder = host->AddComponent<ReplayRecorder>();
    recorder->Mark(ball);
    // The tags are searched once, here, so whatever should appear in a replay must already exist
    // and carry its tag when Build runs.
    for (const char* tag : {"ShadowBall", "PlayerSelected", "PlayerTeam1", "OponentTeam",
                            "GoalKeeper", "GoalKeeper_Opponent", "Referee"}) {
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) recorder->Mark(go);
    }

    for (int end : {0, 1}) {
        const float line = G::GoalLineZ(end);
        const float out = G::Outward(end);
        GameObject* zone = GameObject::Create("ReplayZone" + std::to_string(end));
        // Taking out as the unit step off the pitch, the centre moves by (3 - 21) / 2 = -9 m, that
        // is 9 m infield. The box is 24 m deep, 12 m each way, so it reaches 21 m in front of the
        // line and 3 m behind it. Half the height as y puts its floor at 0.
        zone->transform().setPosition(
            Vec3(0.0f, kZoneHeight * 0.5f, line + out * (kZoneBehind - kZoneDepth) * 0.5f));
        auto* trigger = zone->AddComponent<ReplayTrigger>();
        trigger->recorder = recorder;
        trigger->ball = ball;
        trigger->size = Vec3(kZoneWidth, kZoneHeight, kZoneDepth + kZoneBehind);
    }

    auto* manager = host->AddComponent<ReplaySubManager>();
    // Awake reads none of these fields, but Start hooks the listener to the recorder and stores
    // the cameras' places, so they must be filled in before it runs.
    manager->recorder = recorder;
    manager->ball = ball;
    manager->HUDUI = hud;
    GameObject* rig = GameObject::Create("ReplayCameras");
    // goalScored moves this rig to the goal that was scored in and turns it to face the centre, so
    // one set of local places serves both ends.
    manager->cameraRig = &rig->transform();
    for (size_t i = 0; i < kCameras.size(); ++i) {
        const CameraPlace& place = kCameras[i];
        GameObject* cam = GameObject::Create(place.name, &rig->transform());
        cam->transform().setLocalPosition(place.at);
        // LookAt takes a world point. It can be given the stand's coordinates only because the rig
        // has not been moved or turned yet.
        cam->transform().LookAt(place.lookAt);
        auto* c = cam->AddComponent<Camera>();
        c->fieldOfView = place.fieldOfView;
        c->depth = 10;  // over the match camera while it is on
        // The background is copied from the match camera so that a cut to the replay keeps the
        // same sky; without that camera the defaults stay.
        if (core.GetComponent<Camera>()) {
            c->clearColor = core.GetComponent<Camera>()->clearColor;
            c->skyGradient = core.GetComponent<Camera>()->skyGradient;
        }
        manager->cams[i] = cam;
        // Off until ShowCamera picks it, since at depth 10 it would cover the match view.
        cam->SetActive(false);
    }
    // The overlay's tap handler captures the manager, so the manager has to be created first.
    manager->go = BuildOverlay(manager);
    manager->ReplayBackSplash = BuildSplash();
}

}  // namespace tl
