// PreviewScene: stadium, pitch, goals, lights, camera and 22 idle footballers.
#include "content/PreviewScene.h"

#include <array>
#include <memory>

#include "content/Balls.h"
#include "content/GoalFrame.h"
#include "content/HumanoidClips.h"
#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "content/Kits.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tl {

namespace {

using G = PitchGeometry;

// One looping idle per kind of figure, so the preview breathes where an animation
// service runs (and stands in the bind pose where none does).
std::shared_ptr<const AnimatorController> IdleController(const char* clip) {
    auto c = std::make_shared<AnimatorController>(std::string("Preview") + clip);
    // Figure starts the animation by this state name, so the two must match. It also tests the
    // clip stored here before it adds an animator.
    c->AddState("Idle", HumanoidClips::Get(clip));
    return c;
}

// Places the figure, dresses it, turns on one hair style and starts the idle. `hair` may be any
// number, as it wraps round the styles that Dress returns, and with no styles the step is skipped.
// `phase` is handed to Play so that figures sharing a clip don't move in step.
void Figure(const char* name, const KitColors& kit, bool keeper, int hair, const glm::vec3& at,
            float yaw, const std::shared_ptr<const AnimatorController>& idle, float phase) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    go->transform().setEulerAngles({0.0f, yaw, 0.0f});
    std::vector<GameObject*> hairs = HumanoidModel::Dress(*go, kit, keeper);
    if (!hairs.empty()) hairs[static_cast<size_t>(hair) % hairs.size()]->SetActive(true);
    if (idle && idle->stateCount() > 0 && idle->state(0).clip) {
        auto* anim = go->AddComponent<Animator>();
        // The skeleton and controller go in before Play, which names a state of that controller.
        anim->setSkeleton(HumanoidSkeleton::Get());
        anim->setController(idle);
        anim->Play("Idle", phase);
    }
}

// Takes the kit by value, so the colours written here stay with one figure and the team's shared
// kit is untouched.
KitColors WithPerson(KitColors kit, int i) {
    static const std::array<glm::vec3, 5> skins = {
        glm::vec3(0.93f, 0.76f, 0.62f), glm::vec3(0.80f, 0.62f, 0.48f),
        glm::vec3(0.62f, 0.44f, 0.31f), glm::vec3(0.42f, 0.28f, 0.19f),
        glm::vec3(0.86f, 0.68f, 0.54f)};
    static const std::array<glm::vec3, 4> hairs = {
        glm::vec3(0.10f, 0.07f, 0.05f), glm::vec3(0.30f, 0.19f, 0.10f),
        glm::vec3(0.62f, 0.46f, 0.24f), glm::vec3(0.05f, 0.05f, 0.05f)};
    kit.skin = skins[static_cast<size_t>(i) % skins.size()];
    // The 5 skins and 4 hair colours cycle at different lengths, so a pairing comes back only
    // after 20 numbers. For i = 2 this gives skin 2 and hair 17 % 4 = 1.
    kit.hair = hairs[static_cast<size_t>(i * 7 + 3) % hairs.size()];
    return kit;
}

}  // namespace

void BuildPreviewScene() {
    BuildPreviewSceneWith(PreviewOptions{});
}

void BuildPreviewSceneWith(const PreviewOptions& o) {
    const KitColors& home = Kits::Kit(o.homeKit);
    // Equal kit numbers would dress both teams alike, so the away side then takes the next kit.
    // The last number, kCount, wraps to 1 because kits count from 1.
    const KitColors& away =
        Kits::Kit(o.awayKit == o.homeKit ? o.homeKit % Kits::kCount + 1 : o.awayKit);
    const StadiumLighting light = Stadium::Lighting(o.stadium);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles(light.sunEuler);
    auto* l = sun->AddComponent<Light>();
    l->color = light.sunColor;
    l->intensity = light.sunIntensity;
    l->ambient = light.ambient;
    l->castsShadows = true;

    // The broadcast view from high above the +x touch line, towards the -z goal, so the
    // first picture has a goal mouth, the centre circle and both teams in it.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    // x = 38 is 9 m outside the touch line at +29, and z comes to -0.5, just on the home side of
    // the centre mark.
    cam->transform().setPosition({38.0f, 22.0f, G::kCentreZ - 2.0f});
    // The aim is worked out from where the camera stands, so the position has to be set first.
    cam->transform().LookAt({-2.0f, 0.0f, G::kCentreZ - 22.0f});
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 50.0f;
    c->nearClip = 0.5f;
    c->farClip = 1200.0f;
    c->clearColor = light.sky;
    c->skyGradient = light.skyGradient;

    Stadium::Create(o.stadium, home, away);
    Pitch::Create(o.ground);
    GoalFrame::Create(0);
    GoalFrame::Create(1);

    GameObject* ball = Balls::Create(o.ball);
    // The centre mark lies on the ground, so the ball is raised by its radius to rest on the
    // grass. The offset puts it at x = 0.6, z = 1.9.
    ball->transform().setPosition(G::CentreMark() + glm::vec3(0.6f, Balls::kRadius, 0.4f));

    // Two teams lined up for the kick-off, 4-4-2, the home side in the -z half.
    static const std::shared_ptr<const AnimatorController> outfieldIdle =
        IdleController("IdleBounce");
    // Like the other idles here, this is static: made in the first build, then shared by the
    // figures and by later builds.
    static const std::shared_ptr<const AnimatorController> relaxedIdle =
        IdleController("IdleRelaxed");
    static const std::shared_ptr<const AnimatorController> keeperIdle =
        IdleController("KeeperIdle");
    static const std::shared_ptr<const AnimatorController> refIdle =
        IdleController("IdleHandsBehind");
    // Positions relative to the centre mark as the home side sees them: x across the pitch, y
    // along it, negative towards its own goal. All y values are negative, which keeps both teams
    // in their own halves.
    const std::array<glm::vec2, 10> shape = {{{-20, -28},
                                              {-7, -30},
                                              {7, -30},
                                              {20, -28},
                                              {-22, -14},
                                              {-8, -16},
                                              {8, -16},
                                              {22, -14},
                                              {-6, -2.5f},
                                              {9, -4}}};
    for (int team = 0; team < 2; ++team) {
        const KitColors& kit = team == 0 ? home : away;
        const KitColors& other = team == 0 ? away : home;
        const float dir = team == 0 ? 1.0f : -1.0f;  // towards the goal it attacks
        const float yaw = team == 0 ? 0.0f : 180.0f;
        for (size_t i = 0; i < shape.size(); ++i) {
            // Multiplying both axes by dir turns the shape half round about the centre mark, so a
            // left back stays on his team's left. {-20, -28} becomes (-20, -26.5) for the home
            // side and (20, 29.5) for the away side.
            const glm::vec3 at(shape[i].x * dir, 0.0f, G::kCentreZ + shape[i].y * dir);
            // Home players get 0 to 9 and away players 11 to 20, so looks and idle phases vary
            // across both teams.
            const int n = static_cast<int>(i) + team * 11;
            // The yaw varies by -12, 0 or +12 degrees. The index is cast to int before 1 is taken
            // off, since an unsigned 0 - 1 would wrap to a huge number.
            Figure(team == 0 ? "HomePlayer" : "AwayPlayer", WithPerson(kit, n), false, n, at,
                   yaw + (static_cast<int>(i) % 3 - 1) * 12.0f,
                   i % 2 == 0 ? outfieldIdle : relaxedIdle, 0.13f * static_cast<float>(n % 7));
        }
        const int end = team == 0 ? 0 : 1;
        // Subtracting the outward direction moves the keeper 1.2 m into the pitch: z = -41.8 for
        // the home end, 44.8 for the away end.
        const glm::vec3 goal = G::GoalCentre(end) - glm::vec3(0, 0, G::Outward(end) * 1.2f);
        Figure(team == 0 ? "HomeKeeper" : "AwayKeeper",
               WithPerson(Kits::Goalkeeper(kit, other), team), true, 4 + team, goal, yaw,
               keeperIdle, 0.3f * team);
    }
    // From 9 m across and 7 m along from the centre mark, a yaw of about 232 degrees looks
    // straight at it, so 235 faces the kick-off.
    Figure("Referee", WithPerson(Kits::Referee(home, away), 2), false, 1,
           {9.0f, 0.0f, G::kCentreZ + 7.0f}, 235.0f, refIdle, 0.0f);
}

}  // namespace tl
