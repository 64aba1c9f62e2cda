// FootballMatchScene: builds "Football_Match".
//
// Sections: set-up | helpers | dressing (stadium, pitch, light) | goals and their ends |
// lines | ball | people | camera | HUD | the scene
//
// The two ends: index 1 is the +z end, index 2 the -z end. In the first half the user's
// team defends end 1 (own keeper near z = +45.76) and attacks end 2, whose goal trigger
// is tagged "Goal_Trigger_Opponent"; the controller swaps tags and links at half-time.
#include "match/FootballMatchScene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "audio/MatchSoundScope.h"
#include "audio/SoundEffectManager.h"
#include "camera/Camera_Script.h"
#include "camera/InGameCameraScript.h"
#include "competitions/FlagScript.h"
#include "content/Balls.h"
#include "content/GoalFrame.h"
#include "content/HumanoidClips.h"
#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "content/Kits.h"
#include "content/MeshBuilder.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "content/Weather.h"
#include "controls/MatchHud.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "footballers/FootballerFactory.h"
#include "footballers/GoalKeeper.h"
#include "footballers/Player.h"
#include "match/Area.h"
#include "match/Ball.h"
#include "match/BallTrigger.h"
#include "match/CameraShake.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/Corner_Script.h"
#include "match/FloorCollider.h"
#include "match/GameModeManager.h"
#include "match/Goal.h"
#include "match/GoalHud.h"
#include "match/GoalIndicator.h"
#include "match/GoalNet_Animate.h"
#include "match/HudScript.h"
#include "match/MatchFormations.h"
#include "match/MyCameraShake.h"
#include "match/MyGoalFX.h"
#include "match/Referee.h"
#include "match/RefereeManagement.h"
#include "match/RefereeTarget.h"
#include "match/ScoreHUD.h"
#include "match/ScorerTimeHUD.h"
#include "match/Side_Script.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "replay/ReplaySceneSetup.h"
#include "tutorial/IntroCutScene.h"

namespace tl {

namespace {

using G = PitchGeometry;
using GameMode = GameModeManager::GameMode;

// The keepers' gloves (bone, collider radius in m): a hand spans about 0.2 m and a glove
// pads it, so the reach runs to a ball whose centre passes within about 0.3 m of the
// fingers. (Forearm pads as well made no difference to the saves over seeded matches.)
// The boots count too: a side dive carries the keeper well past a ball just outside his
// body, which then meets his trailing feet rather than slipping in under them.
constexpr std::pair<const char*, float> kKeeperReach[] = {
    {"mixamorig:LeftHand", 0.17f},
    {"mixamorig:RightHand", 0.17f},
    {"mixamorig:LeftFoot", 0.14f},
    {"mixamorig:RightFoot", 0.14f},
};

constexpr int kGloveLayer = 1;  // physics layers: the gloves meet only the ball
constexpr int kBallLayer = 2;

constexpr float kOwnKeeperZ = 45.76f;  // first-half homes of the two keepers
constexpr float kOpponentKeeperZ = -42.85f;
constexpr float kBallInGoal = 2.0f * BallPhysics::kRadius;  // fully over the line
constexpr int kMainCanvasOrder = 10;

// ---- helpers ------------------------------------------------------------------------------

GameObject* Marker(const std::string& name, const Vec3& at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().setPosition(at);
    return go;
}

BoxCollider* Box(GameObject* go, const Vec3& size, const Vec3& centre = Vec3(0.0f),
                 bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider>();
    b->setSize(size);
    b->setCenter(centre);
    b->setIsTrigger(trigger);
    return b;
}

// A static trigger volume of `size` centred at `at`.
GameObject* TriggerBox(const std::string& name, const Vec3& at, const Vec3& size,
                       Transform* parent = nullptr) {
    GameObject* go = Marker(name, at, parent);
    Box(go, size, Vec3(0.0f), true);
    return go;
}

std::shared_ptr<const MeshData> DiscMesh(float radius, const glm::vec4& colour) {
    MeshBuilder mb;
    mb.color = colour;
    mb.FlatArc(Vec3(0.0f), 0.0f, radius, 0.0f, 6.2831853f, 24);
    return mb.Build();
}

std::shared_ptr<const MeshData> RingMesh(float inner, float outer, const glm::vec4& colour) {
    MeshBuilder mb;
    mb.color = colour;
    mb.FlatArc(Vec3(0.0f), inner, outer, 0.0f, 6.2831853f, 32);
    return mb.Build();
}

// A downward arrow, hovering: the goal indicator.
std::shared_ptr<const MeshData> ArrowMesh() {
    MeshBuilder mb;
    mb.color = glm::vec4(1.0f, 0.85f, 0.1f, 1.0f);
    mb.Cylinder(Vec3(0.0f, 0.9f, 0.0f), Vec3(0.0f, 2.0f, 0.0f), 0.18f, 0.18f, 12);
    mb.Cylinder(Vec3(0.0f, 0.9f, 0.0f), Vec3(0.0f, 0.0f, 0.0f), 0.5f, 0.02f, 12);
    return mb.Build();
}

MeshRenderer* Draw(GameObject* go, std::shared_ptr<const MeshData> mesh, bool unlit = false,
                   bool shadow = true) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.unlit = unlit;
    r->material.castsShadow = shadow;
    return r;
}

std::shared_ptr<const AnimatorController> RefereeController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>("Referee");
        ctl->AddBool("moving");
        ctl->AddFloat("BlendVal");
        const int idle = ctl->AddState("Idle", HumanoidClips::Get("IdleHandsBehind"));
        const int run = ctl->AddBlendState(
            "Moving", "BlendVal",
            {{0.0f, HumanoidClips::Get("Walk")}, {1.0f, HumanoidClips::Get("Run")}}, 0.2f);
        ctl->AddTransition(idle, run, 0.2f).If("moving");
        ctl->AddTransition(run, idle, 0.25f).IfNot("moving");
        return std::shared_ptr<const AnimatorController>(std::move(ctl));
    }();
    return c;
}

// The net's bulge is a "goal" trigger the net mesh can react to.
std::shared_ptr<const AnimatorController> NetController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>("GoalNet");
        ctl->AddTrigger("goal");
        const int still = ctl->AddState("Still", nullptr);
        const int hit = ctl->AddState("Goal", nullptr);
        ctl->AddAnyStateTransition(hit, 0.0f).Trigger("goal");
        ctl->AddTransition(hit, still, 0.1f).ExitTime(1.0f);
        return std::shared_ptr<const AnimatorController>(std::move(ctl));
    }();
    return c;
}

struct Ends {
    GameObject* goalPosition[3] = {};   // goal aim points, [1] +z, [2] -z
    GameObject* saquePorteria[3] = {};  // goal-kick spots
    GameObject* goalTrigger[3] = {};
    GameObject* cornerTrigger[3] = {};
    GameObject* areaTrigger[3] = {};
    GameObject* netTrigger[3] = {};
    Transform* corner[5] = {};     // "Corner_1".."Corner_4"
    GameObject* freekick[3] = {};  // [1] first half, [2] second half
};

// The goal banner's celebration: "GoalScored" plays it, "SkipGoalScored" cuts it short;
// its events set off the effects on the banner.
std::shared_ptr<const AnimatorController> BannerController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto clip = std::make_shared<AnimationClip>("GoalBanner", 3.0f, false, 1, 2);
        clip->AddEvent(0.05f, "PlayEffects");
        clip->AddEvent(0.06f, "Shake");
        auto ctl = std::make_shared<AnimatorController>("GoalBanner");
        ctl->AddTrigger("GoalScored");
        ctl->AddTrigger("SkipGoalScored");
        const int idle = ctl->AddState("Idle", nullptr);
        const int celebrate = ctl->AddState("Celebrate", clip);
        ctl->AddTransition(idle, celebrate, 0.0f).Trigger("GoalScored");
        ctl->AddTransition(celebrate, idle, 0.0f).Trigger("SkipGoalScored");
        ctl->AddTransition(celebrate, idle, 0.0f).ExitTime(1.0f);
        return std::shared_ptr<const AnimatorController>(std::move(ctl));
    }();
    return c;
}

// ---- dressing -----------------------------------------------------------------------------

void BuildSurroundings(int stadium) {
    const StadiumLighting light = Stadium::Lighting(stadium);
    GameObject* sun = Marker("Sun", Vec3(0.0f));
    sun->transform().setEulerAngles(light.sunEuler);
    auto* l = sun->AddComponent<Light>();
    l->color = light.sunColor;
    l->intensity = light.sunIntensity;
    l->ambient = light.ambient;

    const KitColors& home = Kits::Kit(GameConstants::getUniform());
    const KitColors& away = Kits::Kit(GameConstants::getUniformOpponent());
    Stadium::Create(stadium, home, away);
    Pitch::Create(StadiumManager::matchGround());
    // The weather chosen on the stadium screen: drawn only, it touches nothing in play.
    if (StadiumManager::isSnow) Weather::Create(Weather::Kind::SNOW);
    if (StadiumManager::isRaining) Weather::Create(Weather::Kind::RAIN);

    // The ground the ball bounces on, its top at y = 0.
    GameObject* ground = Marker("Ground", Vec3(G::kCentreX, -0.5f, G::kCentreZ));
    Box(ground,
        Vec3(2.0f * Pitch::kGrassExtentX, 1.0f, G::kLength + 2.0f * Pitch::kGrassBeyondGoalLine))
        ->setMaterial(PhysicsMaterial::Grass());
    ground->AddComponent<FloorCollider>();

    // Advertising boards: the ball stops there; footballers running into them lose it.
    const float boardLength = 2.0f * 42.0f;
    for (int side : {-1, 1}) {
        GameObject* b =
            Marker(side < 0 ? "BoardLeft" : "BoardRight",
                   Vec3(side * Stadium::kBoardX, Stadium::kBoardHeight * 0.5f, G::kCentreZ));
        b->setTag("Scenary");
        Box(b, Vec3(0.3f, Stadium::kBoardHeight, boardLength));
    }
    for (int end : {0, 1}) {
        const float z = G::GoalLineZ(end) + G::Outward(end) * Stadium::kBoardBeyondGoalLine;
        GameObject* b = Marker(end == 0 ? "BoardEnd0" : "BoardEnd1",
                               Vec3(G::kCentreX, Stadium::kBoardHeight * 0.5f, z));
        b->setTag("Scenary");
        Box(b, Vec3(48.0f, Stadium::kBoardHeight, 0.3f));
    }
}

// ---- goals and their ends -----------------------------------------------------------------

// Posts, crossbar and net of one goal as static colliders, and the net's trigger.
void BuildGoalColliders(int end, GameObject** netTrigger) {
    GameObject* frame = GoalFrame::Create(end);
    const float out = G::Outward(end);
    const float line = G::GoalLineZ(end);
    GameObject* colliders = Marker("GoalColliders" + std::to_string(end), Vec3(0.0f));
    PhysicsMaterial post = PhysicsMaterial::GoalFrame();
    for (int side : {-1, 1}) {
        GameObject* p = Marker("Post", Vec3(side * G::kPostCentreX, G::kGoalTopY * 0.5f, line),
                               &colliders->transform());
        auto* c = p->AddComponent<CapsuleCollider>();
        c->setRadius(G::kPostRadius);
        c->setHeight(G::kGoalTopY);
        c->setMaterial(post);
    }
    GameObject* bar =
        Marker("Crossbar", Vec3(0.0f, G::kCrossbarCentreY, line), &colliders->transform());
    auto* cb = bar->AddComponent<CapsuleCollider>();
    cb->setRadius(G::kPostRadius);
    cb->setHeight(2.0f * G::kPostCentreX + G::kPostDiameter);
    cb->setDirection(CapsuleCollider::X_AXIS);
    cb->setMaterial(post);

    // The net as boxes: back (a slab standing at the bottom depth), roof and two sides.
    const float depth = G::kNetBottomDepth;
    const float w = G::kGoalWidth + 2.0f * G::kPostDiameter;
    auto net = [&](const char* name, const Vec3& centre, const Vec3& size) {
        GameObject* n = Marker(name, centre, &colliders->transform());
        Box(n, size)->setMaterial(PhysicsMaterial::Net());
    };
    net("NetBack", Vec3(0.0f, G::kGoalHeight * 0.5f, line + out * (depth + 0.05f)),
        Vec3(w, G::kGoalHeight, 0.1f));
    net("NetRoof", Vec3(0.0f, G::kGoalTopY + 0.05f, line + out * depth * 0.5f),
        Vec3(w, 0.1f, depth));
    for (int side : {-1, 1}) {
        net("NetSide",
            Vec3(side * (G::kPostCentreX + 0.05f), G::kGoalHeight * 0.5f,
                 line + out * depth * 0.5f),
            Vec3(0.1f, G::kGoalHeight, depth));
    }

    // The net's trigger just in front of the back net: the ball reaching it bulges it.
    GameObject* nt = TriggerBox("GoalNet" + std::to_string(end),
                                Vec3(0.0f, G::kGoalHeight * 0.5f, line + out * (depth - 0.3f)),
                                Vec3(G::kGoalWidth, G::kGoalHeight, 0.4f), &frame->transform());
    auto* anim = nt->AddComponent<Animator>();
    anim->setController(NetController());
    nt->AddComponent<GoalNet_Animate>()->GoalNet = anim;
    *netTrigger = nt;
}

Ends BuildEnds() {
    Ends e;
    for (int index : {1, 2}) {
        const int end = index == 1 ? 1 : 0;  // PitchGeometry's ends: 0 is -z
        const float out = G::Outward(end);
        const float line = G::GoalLineZ(end);
        const std::string n = std::to_string(index);

        // Aim points face into the pitch: attackers read their own place in its frame.
        e.goalPosition[index] = Marker("GoalPosition" + n, Vec3(0.0f, 1.0f, line + out * 0.5f));
        e.goalPosition[index]->transform().setEulerAngles(
            Vec3(0.0f, end == 1 ? 180.0f : 0.0f, 0.0f));
        GameObject* spot = Marker("SaquePorteria" + n, G::GoalKickSpot(end));
        spot->transform().setEulerAngles(Vec3(0.0f, end == 1 ? 180.0f : 0.0f, 0.0f));
        e.saquePorteria[index] = spot;

        // Inside the goal, starting where the whole ball is over the line.
        const float goalDepth = 1.2f;
        e.goalTrigger[index] = TriggerBox(
            "GoalTrigger" + n,
            Vec3(0.0f, G::kGoalHeight * 0.5f, line + out * (kBallInGoal + goalDepth * 0.5f)),
            Vec3(G::kGoalWidth, G::kGoalHeight, goalDepth));

        // The goal line outside the goal: both sides of it and above the crossbar.
        GameObject* gl = Marker("CornerTrigger" + n, Vec3(0.0f, 0.0f, line));
        const float sideWidth = G::kHalfWidth + 4.0f - G::kPostCentreX;
        const float zc = out * (kBallInGoal + 1.0f);
        for (int side : {-1, 1}) {
            Box(gl, Vec3(sideWidth, 8.0f, 2.0f),
                Vec3(side * (G::kPostCentreX + sideWidth * 0.5f), 4.0f, zc), true);
        }
        Box(gl, Vec3(2.0f * G::kPostCentreX + 0.2f, 8.0f, 2.0f),
            Vec3(0.0f, G::kGoalTopY + 4.0f, zc), true);
        e.cornerTrigger[index] = gl;

        e.areaTrigger[index] = TriggerBox(
            "AreaTrigger" + n, Vec3(0.0f, 1.5f, line - out * G::kPenaltyAreaDepth * 0.5f),
            Vec3(2.0f * G::kPenaltyAreaHalfWidth, 3.0f, G::kPenaltyAreaDepth));

        BuildGoalColliders(end, &e.netTrigger[index]);
    }
    // Corner spots: 1 and 2 at the +z end, 3 and 4 at the -z end (-x first).
    int k = 1;
    for (int end : {1, 0}) {
        for (int side : {-1, 1}) {
            e.corner[k] = &Marker("Corner_" + std::to_string(k), G::Corner(end, side))->transform();
            ++k;
        }
    }
    // Free kicks for the user: towards end 2 in the first half, end 1 in the second.
    e.freekick[1] = Marker("FreeKickPosition1", Vec3(0.0f, 0.0f, G::kGoalLineMinZ + 22.0f));
    e.freekick[2] = Marker("FreeKickPosition2", Vec3(0.0f, 0.0f, G::kGoalLineMaxZ - 22.0f));
    return e;
}

// ---- lines --------------------------------------------------------------------------------

void BuildTouchLines(Ball* ball) {
    for (int side : {-1, 1}) {
        const float x = side * (G::kHalfWidth + kBallInGoal + 1.0f);
        GameObject* t = TriggerBox(side < 0 ? "SideTriggerLeft" : "SideTriggerRight",
                                   Vec3(x, 4.0f, G::kCentreZ), Vec3(2.0f, 8.0f, G::kLength));
        t->AddComponent<Side_Script>()->sphere = ball;
    }
}

// ---- ball ---------------------------------------------------------------------------------

Ball* BuildBall(const Vec3& at) {
    GameObject* go = Marker("Ball", at);
    go->setTag("Ball");
    Rigidbody* body = BallPhysics::Setup(*go);
    // The match's impulses (the tackle poke of 25, the keeper's goal kick of 120 forward and
    // 50 up, the spring surfaces) are sized for a ball of about 5 kg: at a real football's
    // 0.43 kg a goal kick would leave at over 250 m/s. Shots and passes set velocities, and
    // bounce, roll and kinematic pushes do not depend on the mass, so the heavier setting
    // only brings the impulses to football speeds. Inertia scales with it to keep the spin.
    constexpr float kMatchBallMass = 5.0f;
    body->setMass(kMatchBallMass);
    body->setInertiaTensor(Vec3(BallPhysics::Inertia() * (kMatchBallMass / BallPhysics::kMass)));
    auto* ball = go->AddComponent<Ball>();
    for (int i = 0; i < Balls::kCount; ++i) {
        GameObject* model = Balls::Create(i, &go->transform());
        ball->selectedBall.push_back(model);
    }
    GameObject* pick = Marker("BallTrigger", at, &go->transform());
    auto* s = pick->AddComponent<SphereCollider>();
    s->setRadius(0.5f);
    s->setIsTrigger(true);
    pick->AddComponent<BallTrigger>()->ball = ball;

    GameObject* shadow = Marker("ShadowBall", Vec3(at.x, -0.1f, at.z));
    shadow->setTag("ShadowBall");
    GameObject* blob = Marker("Blob", Vec3(at.x, 0.02f, at.z), &shadow->transform());
    auto* r = Draw(blob, DiscMesh(0.16f, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f)), true, false);
    r->material.transparent = true;
    r->material.receivesShadow = false;

    GameObject* marker = Marker("PlayerSelected", Vec3(0.0f, 0.0f, 0.0f));
    marker->setTag("PlayerSelected");
    GameObject* ring = Marker("Ring", Vec3(0.0f, 0.03f, 0.0f), &marker->transform());
    auto* rr = Draw(ring, RingMesh(0.55f, 0.75f, glm::vec4(1.0f, 0.9f, 0.15f, 0.9f)), true, false);
    rr->material.transparent = true;
    rr->material.receivesShadow = false;
    return ball;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void FootballMatchScene::PrepareMatchSetUp() {
    if (GameModeManager::mode != GameMode::NONE) return;
    // Straight into a quick match, as the main menu would start one.
    GameModeManager::mode = GameMode::QUICK_MATCH;
    GameConstants::TutorialOnHai = false;
    GameConstants::loadMySelectedTeam();
    ControllerScript::drawQuickMatchOpponent();
}

void RegisterFootballMatchScene() {
    MatchFormations::RegisterAll();
    SceneManager::Register(FootballMatchScene::kName, [] { FootballMatchScene::Build(); });
}

// ---- the scene ----------------------------------------------------------------------------

void FootballMatchScene::Build() {
    PrepareMatchSetUp();
    MatchFormations::RegisterAll();
    Runtime::Current().BeginBuild();

    // The controller first: everything created after it finds it in its Awake.
    GameObject* cam = Marker("Main Camera", Vec3(1.0f, 7.3f, -17.2f));
    cam->setTag("MainCamera");
    cam->transform().setEulerAngles(Vec3(24.13f, 360.0f, 0.0f));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClip = 0.3f;
    camera->farClip = 1200.0f;
    // The stadium of the stadium screen; its stands, lights and sky are dressing only: the
    // pitch, its colliders and triggers are the same in every stadium.
    const int stadium = StadiumManager::matchStadium();
    camera->clearColor = Stadium::Lighting(stadium).sky;
    camera->skyGradient = Stadium::Lighting(stadium).skyGradient;
    auto* core = cam->AddComponent<CoreGame>();
    cam->AddComponent<Camera_Script>();
    cam->AddComponent<InGameCameraScript>();
    GameObject* shake = Marker("CameraShake", cam->transform().position(), &cam->transform());
    shake->AddComponent<CameraShake>();
    shake->AddComponent<MyCameraShake>();
    // The match holds until the intro cut scene's Play sets isCutSceneEnd and
    // shouldKickOffNow (built with the HUD, below).

    Marker("MatchSounds", Vec3(0.0f))->AddComponent<MatchSoundScope>();

    BuildSurroundings(stadium);
    GameObject* centre = Marker("center", G::CentreMark());
    core->center = &centre->transform();
    core->endPoint = &Marker("endPoint", Vec3(27.0f, 0.0f, G::kCentreZ))->transform();

    Ends ends = BuildEnds();
    Ball* ball = BuildBall(G::CentreMark() + Vec3(1.5f, BallPhysics::kRadius, 0.0f));
    // The keepers' gloves are there for the ball alone: on a layer of their own they skip
    // the contact tests against the goal frame, the nets and everybody's bodies.
    if (auto* c = ball->GetComponent<Collider>()) c->setLayer(kBallLayer);
    Physics::IgnoreLayerCollision(kGloveLayer, 0);
    Physics::IgnoreLayerCollision(kGloveLayer, kGloveLayer);
    core->sphere = ball;
    BuildTouchLines(ball);

    // ---- footballers and keepers ----
    const KitColors& ownKit = Kits::Kit(GameConstants::getUniform());
    const KitColors& otherKit = Kits::Kit(GameConstants::getUniformOpponent());
    const MatchFormations::Slot* own =
        MatchFormations::Slots(MatchFormations::kKickOffPlayerTeamPositions);
    const MatchFormations::Slot* other =
        MatchFormations::Slots(MatchFormations::kKickOffOppnentTeamPositions);
    // The tunnel the teams walk off to, under the main stand on the +x side.
    GameObject* gate = Marker("GroundEntryGate", Vec3(36.0f, 0.0f, G::kCentreZ));
    for (int i = 0; i < MatchFormations::kSlots; ++i) {
        Player* p = FootballerFactory::CreateFootballer("Player" + std::to_string(i + 1), true,
                                                        own[i].position, 180.0f, ownKit);
        p->goalPosition = ends.goalPosition[2];
        p->type = own[i].type;
        p->groundEntryGatePosition = gate;
    }
    for (int i = 0; i < MatchFormations::kSlots; ++i) {
        Player* p = FootballerFactory::CreateFootballer("Opponent" + std::to_string(i + 1), false,
                                                        other[i].position, 0.0f, otherKit);
        p->goalPosition = ends.goalPosition[1];
        p->type = other[i].type;
        p->groundEntryGatePosition = gate;
    }
    auto keeper = [&](const char* name, const char* tag, float z, float yaw, const KitColors& kit,
                      const KitColors& against) {
        return FootballerFactory::CreateGoalkeeper(
            name, tag, Vec3(0.0f, 0.0f, z), yaw, Kits::Goalkeeper(kit, against),
            [&](GameObject& k) {
                auto* gk = k.AddComponent<GoalKeeper>();
                gk->initial_Position = gk->rest_Position = Vec3(0.0f, 0.0f, z);
                gk->capsuleCollider = k.GetComponent<CapsuleCollider>();
                gk->centro_campo = centre;
                gk->ball = ball;
                gk->coreGame = core;
                // A keeper's reach is his arms, not just his body: the hands ride with the
                // clips, so a shot at him, or at a dive's outstretched hands, meets a glove.
                if (auto* anim = k.GetComponent<Animator>()) {
                    for (const auto& [bone, radius] : kKeeperReach) {
                        if (GameObject* b = anim->GetBoneObject(bone)) {
                            auto* glove = b->AddComponent<SphereCollider>();
                            glove->setRadius(radius);
                            glove->setLayer(kGloveLayer);
                        }
                    }
                }
            });
    };
    GameObject* ownKeeper =
        keeper("GoalKeeper", "GoalKeeper", kOwnKeeperZ, 180.0f, ownKit, otherKit);
    GameObject* opponentKeeper = keeper("GoalKeeperOpponent", "GoalKeeper_Opponent",
                                        kOpponentKeeperZ, 0.0f, otherKit, ownKit);
    core->goalKeeperOwn = ownKeeper;
    core->goalKeeperOpponent = opponentKeeper;

    // ---- the ends' components, first-half links ----
    for (int index : {1, 2}) {
        const bool ownEnd = index == 1;
        GameObject* keeperHere = ownEnd ? ownKeeper : opponentKeeper;
        ends.goalTrigger[index]->setTag(ownEnd ? "Goal_Trigger_Own" : "Goal_Trigger_Opponent");
        auto* goal = ends.goalTrigger[index]->AddComponent<Goal>();
        goal->goalKeeper = keeperHere;
        goal->ingame = core;
        goal->ball = ball;

        GameObject* line = ends.cornerTrigger[index];
        line->setTag(ownEnd ? "Corner_own" : "Corner_opponent");
        auto* cs = line->AddComponent<Corner_Script>();
        cs->downPosition = ends.corner[ownEnd ? 1 : 3];
        cs->upPosition = ends.corner[ownEnd ? 2 : 4];
        cs->point_goalkick = &ends.saquePorteria[index]->transform();
        cs->goalKeeper = keeperHere;
        cs->area = ends.areaTrigger[index];
        cs->coreGame = core;
        cs->sphere = ball;

        auto* area = ends.areaTrigger[index]->AddComponent<Area>();
        area->goalkeeper = keeperHere->GetComponent<GoalKeeper>();
        area->ball = ball;
        area->coreGame = core;
    }
    core->goalPosition1 = ends.goalPosition[1];
    core->goalPosition2 = ends.goalPosition[2];
    core->saquePorteria1 = ends.saquePorteria[1];
    core->saquePorteria2 = ends.saquePorteria[2];
    core->cornerTrigger1 = ends.cornerTrigger[1];
    core->cornerTrigger2 = ends.cornerTrigger[2];
    core->goalTrigger1 = ends.goalTrigger[1];
    core->goalTrigger2 = ends.goalTrigger[2];
    core->areaTrigger1 = ends.areaTrigger[1];
    core->areaTrigger2 = ends.areaTrigger[2];
    core->goal_kick_own = &ends.saquePorteria[1]->transform();
    core->goal_kick_opponent = &ends.saquePorteria[2]->transform();
    core->freekickPosition1 = &ends.freekick[1]->transform();
    core->freekickPosition2 = &ends.freekick[2]->transform();

    // ---- goal indicators: one arrow in each goal, only the attacked one lights up ----
    GameObject* indicators = Marker("GoalIndicators", Vec3(0.0f));
    for (int index : {1, 2}) {
        const Vec3 at = ends.goalTrigger[index]->transform().position();
        GameObject* ind =
            Marker("GoalIndicator" + std::to_string(index), at, &indicators->transform());
        auto* s = ind->AddComponent<SphereCollider>();
        s->setRadius(0.3f);
        s->setIsTrigger(true);
        auto* rb = ind->AddComponent<Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        GameObject* arrow = Marker("Arrow", at + Vec3(0.0f, 2.2f, 0.0f), &ind->transform());
        auto* r = Draw(arrow, ArrowMesh(), true, false);
        r->material.emission = 0.6f;
        r->visible = false;
        auto* gi = ind->AddComponent<GoalIndicator>();
        gi->child = arrow;
        gi->core = core;
    }
    indicators->SetActive(false);
    core->goalIndicators = indicators;

    // ---- referee ----
    GameObject* target = Marker("RefereeTarget", G::CentreMark() + Vec3(-9.0f, 0.0f, -5.0f));
    auto* ts = target->AddComponent<SphereCollider>();
    ts->setRadius(0.3f);
    ts->setIsTrigger(true);
    target->AddComponent<RefereeTarget>()->ball = &ball->transform();
    GameObject* ref = Marker("Referee", G::CentreMark() + Vec3(-9.0f, 0.0f, 6.0f));
    ref->setTag("Referee");
    HumanoidModel::Dress(*ref, Kits::Referee(ownKit, otherKit), false);
    auto* refAnim = ref->AddComponent<Animator>();
    refAnim->setSkeleton(HumanoidSkeleton::Get());
    refAnim->setController(RefereeController());
    auto* rs = ref->AddComponent<SphereCollider>();
    rs->setRadius(1.5f);
    rs->setCenter(Vec3(0.0f, 0.9f, 0.0f));
    rs->setIsTrigger(true);
    auto* rrb = ref->AddComponent<Rigidbody>();
    rrb->setIsKinematic(true);
    rrb->setUseGravity(false);
    ref->AddComponent<Referee>()->whistle = Resources::Find<AudioClip>("Sounds/WhistleShort");
    auto* rm = ref->AddComponent<RefereeManagement>();
    rm->ball = ball->gameObject();
    rm->target = target;
    rm->sphere = ball;
    rm->anim = refAnim;
    core->referee = ref;

    // ---- both teams' flags in front of the stands ----
    FlagScript::CreateInMatch();

    // ---- HUD, then the intro cut scene over it ----
    BuildHud(*core);
    IntroCutScene::Build(*core);

    // ---- goal replay: recorder, zones, cameras, overlay ----
    ReplaySceneSetup::Build(*core, ball->gameObject(), GameObject::FindWithTag("HUD"));

    Runtime::Current().EndBuild();
}

// ---- HUD ----------------------------------------------------------------------------------

void FootballMatchScene::BuildHud(CoreGame& core) {
    UiCanvas* canvas = UiCanvas::Create("HUD");
    canvas->sortingOrder = kMainCanvasOrder;
    canvas->gameObject()->setTag("HUD");
    UiRect* root = canvas->GetComponent<UiRect>();

    auto text = [](UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, float fontSize, const std::string& value) {
        UiRect* r = UiRect::Create(name, parent);
        r->Place(anchor, pos, size);
        auto* t = r->gameObject()->AddComponent<UiText>();
        t->text = value;
        t->fontSize = fontSize;
        t->fontStyle = FontStyle::BOLD;
        t->alignment = UiTextAnchor::MIDDLE_CENTER;
        t->outlineWidth = 1.5f;
        return t;
    };
    auto panel = [](UiRect* parent, const char* name, const glm::vec4& colour) {
        UiRect* r = UiRect::Create(name, parent);
        r->Stretch();
        auto* img = r->gameObject()->AddComponent<UiImage>();
        img->sprite = Resources::Find<ImageData>("Sprites/white");
        img->color = colour;
        img->raycastTarget = false;
        return img;
    };

    // The in-match interface: the controls add their joystick and buttons under it.
    UiRect* gameplay = UiRect::Create("GameplayHud", root);
    gameplay->Stretch();
    core.gameplayHud = gameplay->gameObject();

    // Score and clock bar, top left.
    UiRect* bar = UiRect::Create("ScorerBarAndTime", gameplay);
    bar->Place(glm::vec2(0.0f, 1.0f), glm::vec2(24.0f, -20.0f), glm::vec2(420.0f, 54.0f));
    panel(bar, "Back", glm::vec4(0.04f, 0.08f, 0.18f, 0.85f));
    UiText* t1 = text(bar, "Team1Name", {0, 0.5f}, {12, 2}, {72, 44}, 26, "");
    t1->gameObject()->AddComponent<HudScript>();
    UiText* own = text(bar, "OwnScore", {0, 0.5f}, {92, 2}, {44, 44}, 30, "0");
    text(bar, "Dash", {0, 0.5f}, {136, 2}, {20, 44}, 26, "-");
    UiText* opp = text(bar, "OpponentScore", {0, 0.5f}, {156, 2}, {44, 44}, 30, "0");
    UiText* t2 = text(bar, "Team2Name", {0, 0.5f}, {204, 2}, {72, 44}, 26, "");
    t2->gameObject()->AddComponent<HudScript>();
    UiText* clock = text(bar, "Clock", {0, 0.5f}, {300, 2}, {108, 44}, 28, "00:00");
    clock->color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f);
    auto* timer = clock->gameObject()->AddComponent<ScorerTimeHUD>();
    timer->thisText = clock;
    timer->inGame = &core;
    UiRect* progress = UiRect::Create("TimeSlider", bar);
    progress->SetAnchors(glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f));
    progress->pivot = glm::vec2(0.5f, 0.0f);
    progress->sizeDelta = glm::vec2(0.0f, 5.0f);
    auto* fill = progress->gameObject()->AddComponent<UiImage>();
    fill->sprite = Resources::Find<ImageData>("Sprites/white");
    fill->color = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
    fill->type = UiImageType::FILLED;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    timer->timeSlider = fill;
    auto* score = bar->gameObject()->AddComponent<ScoreHUD>();
    score->inGame = &core;
    score->ownScore = own;
    score->opponentScore = opp;
    core.scorerBarAndTime = bar->gameObject();

    // Goal banner, across the middle of the screen.
    UiRect* banner = UiRect::Create("GoalHud", root);
    banner->Place(glm::vec2(0.5f, 0.62f), glm::vec2(0.0f), glm::vec2(640.0f, 160.0f));
    panel(banner, "Back", glm::vec4(0.03f, 0.06f, 0.16f, 0.88f));
    UiText* goalText = text(banner, "GoalLabel", {0.5f, 1.0f}, {0, -10}, {400, 64}, 56, "GOAL!");
    goalText->gameObject()->setTag("GoalLabel");
    goalText->color = glm::vec4(1.0f, 0.85f, 0.2f, 1.0f);
    UiRect* flagRect = UiRect::Create("CountryFlag", banner);
    flagRect->Place(glm::vec2(0.0f, 0.0f), glm::vec2(28.0f, 24.0f), glm::vec2(96.0f, 60.0f));
    auto* flag = flagRect->gameObject()->AddComponent<UiImage>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    UiText* country = text(banner, "CountryName", {0.5f, 0.0f}, {-30, 30}, {320, 50}, 34, "");
    UiText* goals = text(banner, "TotalGoals", {1.0f, 0.0f}, {-120, 30}, {60, 50}, 40, "");
    UiRect* dialRect = UiRect::Create("BallDial", banner);
    dialRect->Place(glm::vec2(1.0f, 0.0f), glm::vec2(-24.0f, 22.0f), glm::vec2(64.0f, 64.0f));
    auto* dial = dialRect->gameObject()->AddComponent<UiImage>();
    dial->sprite = Resources::Find<ImageData>("Balls/0");
    dial->type = UiImageType::FILLED;
    dial->fillMethod = UiFillMethod::RADIAL_360;
    dial->fillAmount = 0.0f;
    dial->raycastTarget = false;
    UiRect* confetti = UiRect::Create("Confetti", banner);
    confetti->Stretch(-40.0f, -40.0f, -40.0f, -40.0f);
    static constexpr std::array<glm::vec4, 4> kConfetti = {
        glm::vec4(1.0f, 0.3f, 0.3f, 1.0f), glm::vec4(0.3f, 0.8f, 1.0f, 1.0f),
        glm::vec4(1.0f, 0.9f, 0.2f, 1.0f), glm::vec4(0.4f, 1.0f, 0.4f, 1.0f)};
    for (int i = 0; i < 24; ++i) {
        UiRect* bit = UiRect::Create("Bit", confetti);
        const float fx = static_cast<float>((i * 37) % 100) / 100.0f;
        const float fy = static_cast<float>((i * 61 + 13) % 100) / 100.0f;
        bit->Place(glm::vec2(fx, fy), glm::vec2(0.0f), glm::vec2(10.0f, 6.0f));
        bit->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, static_cast<float>(i * 47 % 180)));
        auto* img = bit->gameObject()->AddComponent<UiImage>();
        img->sprite = Resources::Find<ImageData>("Sprites/white");
        img->color = kConfetti[static_cast<size_t>(i) % kConfetti.size()];
        img->raycastTarget = false;
    }
    confetti->gameObject()->SetActive(false);
    auto* gh = banner->gameObject()->AddComponent<GoalHud>();
    gh->countryNameLabel = country;
    gh->totalGoalsLabel = goals;
    gh->countryFlag = flag;
    gh->ball = dial;
    gh->confetti = confetti->gameObject();
    auto* fx = banner->gameObject()->AddComponent<MyGoalFX>();
    fx->VFx.push_back(confetti->gameObject());
    auto* celebration = banner->gameObject()->AddComponent<Animator>();
    celebration->setController(BannerController());
    gh->Celebration = celebration;
    banner->gameObject()->SetActive(false);
    core.goalHud = banner->gameObject();

    for (GameObject* g : {core.goalTrigger1, core.goalTrigger2}) {
        if (auto* goal = g ? g->GetComponent<Goal>() : nullptr) {
            goal->goalHud = core.goalHud;
            goal->gameplayHud = core.gameplayHud;
            goal->goalLabel = goalText->gameObject();
        }
    }

    // The in-match controls go under the gameplay part (hidden with it during the goal
    // banner); their listener object, tagged "HudButtonListener", stays up all match.
    MatchHud::Build(gameplay, &root->transform(), &core);
}

}  // namespace tl
