// PenaltyScene: builds "PenaltyScene".
//
// Sections: set-up | helpers | the ends (dressing, goals) | people | ball | HUD | the scene
//
// The two ends of the shootout are each a copy of the match ground (stadium, pitch, goal)
// moved so that its goal line falls on z = -49.5 or +49.5: 99 m apart, further than the
// match pitch is long. The camera only ever looks at one of them, so only that one is
// shown; the goals' colliders and triggers stay in place at both ends all the time.
#include "penalty/PenaltyScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "audio/MatchSoundScope.h"
#include "audio/SoundEffectManager.h"
#include "content/Balls.h"
#include "content/FootballerAnimator.h"
#include "content/GoalFrame.h"
#include "content/GoalkeeperAnimator.h"
#include "content/HumanoidKeeperClips.h"
#include "content/HumanoidModel.h"
#include "content/Kits.h"
#include "content/MeshBuilder.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "economy/GameConstants.h"
#include "footballers/FootballerFactory.h"
#include "footballers/HairManagerScript.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/GoalKeeperJumperPanelty.h"
#include "penalty/GoalKeeperPanelty.h"
#include "penalty/PaneltyGoal.h"
#include "penalty/PaneltyPlayerScript.h"
#include "penalty/PaneltyShootSMB.h"
#include "penalty/PenaltyAimHelp.h"
#include "penalty/paneltyShootListener.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiEventTrigger.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "tutorial/uTutorialManager.h"

namespace tl {

namespace {

using G = PitchGeometry;
using L = paneltyShootListener;
using GameMode = GameModeManager::GameMode;

constexpr float kZ = PenaltyScene::kGoalLineZ;
constexpr float kX = PenaltyScene::kGoalCentreX;
constexpr float kBallInGoal = 2.0f * BallPhysics::kRadius;  // wholly over the line
constexpr int kGloveLayer = 1;  // as in the match: the gloves meet only the ball
constexpr int kBallLayer = 2;
constexpr int kHudSortingOrder = 10;
constexpr float kPi = 3.14159265f;
// Playback rate of the dive clips ("SpeedM"): the penalty keeper is at full stretch 0.72 s
// after he goes.
constexpr float kKeeperDivePace = 0.26f * kKeeperDiveSeconds / 0.72f;

// The keepers' gloves, as the match keeper wears them.
constexpr std::pair<const char*, float> kKeeperReach[] = {
    {"mixamorig:LeftHand", 0.17f},
    {"mixamorig:RightHand", 0.17f},
};

// The two kick spots: each ball kBallToGoalLine in front of its goal line; the user's kicker
// stands where the turn flow puts him (his spot + 0.7 m across) facing the ball at his yaw.
Vec3 UserBall() {
    return {L::kUserBallX, BallPhysics::kRadius, -kZ + PenaltyScene::kBallToGoalLine};
}
Vec3 UserSpot() {
    const Vec3 ball = UserBall();
    const float kickerZ = ball.z + L::kUserBallBehind;
    // Back from the ball against his facing: his facing runs 0.786 towards the goal and
    // 0.618 across, so behind the ball by 1.1 m he stands 0.865 m to its side.
    const float kickerX = ball.x + L::kUserBallBehind * std::tan(glm::radians(L::kUserKickerYaw));
    return {kickerX - L::kUserKickerOffsetX, 0.0f, kickerZ};
}
// The opponents' ball mirrors the user's across the goal's middle, as each camera sees it.
Vec3 OpponentBall() {
    return {2.0f * kX - L::kUserBallX, BallPhysics::kRadius, kZ - PenaltyScene::kBallToGoalLine};
}
Vec3 OpponentSpot() {
    const Vec3 ball = OpponentBall();
    const Vec3 kicker = ball - L::kOpponentBallOffset;
    return {kicker.x - L::kOpponentKickerOffsetX, 0.0f, kicker.z};
}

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

MeshRenderer* Draw(GameObject* go, std::shared_ptr<const MeshData> mesh) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.unlit = true;
    r->material.transparent = true;
    r->material.castsShadow = false;
    r->material.receivesShadow = false;
    return r;
}

// ---- the ends -------------------------------------------------------------------------------

// The match pitch's paint with this end's penalty spot (and the arc about it) moved to the
// shootout's ball spot, `spot` in the pitch's own frame.
std::shared_ptr<const MeshData> EndLines(int end, const Vec3& spot) {
    std::vector<PitchMarking> marks = Pitch::Markings();
    const Vec3 matchSpot = G::PenaltySpot(end);
    const float in = -G::Outward(end);
    const float beyond = G::kPenaltyAreaDepth - std::abs(spot.z - G::GoalLineZ(end));
    for (PitchMarking& m : marks) {
        if (glm::distance(m.centre, matchSpot) > 1e-3f) continue;
        if (m.kind == PitchMarking::Kind::Spot) m.centre = Vec3(spot.x, 0.0f, spot.z);
        if (m.kind == PitchMarking::Kind::Arc && beyond < m.radius) {
            const float half = std::acos(beyond / m.radius);
            const float facing = in > 0.0f ? kPi * 0.5f : -kPi * 0.5f;
            m.centre = Vec3(spot.x, 0.0f, spot.z);
            m.angle0 = facing - half;
            m.angle1 = facing + half;
        }
    }
    return Pitch::LinesMesh(marks);
}

// One end's dressing: the match ground moved so that goal line `end` lies at the shootout's.
GameObject* BuildEnd(const char* name, int end, const Vec3& ballSpot, int ground,
                     const KitColors& home, const KitColors& away) {
    const float line = end == 0 ? -kZ : kZ;
    const Vec3 shift(kX, 0.0f, line - G::GoalLineZ(end));
    GameObject* root = Marker(name, shift);
    Stadium::Create(0, home, away, &root->transform());
    GameObject* pitch = Pitch::Create(ground, &root->transform());
    const Vec3 local = ballSpot - shift;
    for (MeshRenderer* r : pitch->GetComponentsInChildren<MeshRenderer>(true)) {
        if (r->gameObject()->name() == "Lines") r->mesh = EndLines(end, local);
    }
    GoalFrame::Create(end, &root->transform());
    return root;
}

// Posts, crossbar and net of the goal on line `z` (net towards `out`), and its trigger.
GameObject* BuildGoal(const char* name, float z, float out) {
    GameObject* colliders = Marker(std::string(name) + "Colliders", Vec3(kX, 0.0f, z));
    Transform* parent = &colliders->transform();
    for (int side : {-1, 1}) {
        GameObject* p = Marker("Post", Vec3(kX + side * G::kPostCentreX, G::kGoalTopY * 0.5f, z),
                               parent);
        auto* c = p->AddComponent<CapsuleCollider>();
        c->setRadius(G::kPostRadius);
        c->setHeight(G::kGoalTopY);
        c->setMaterial(PhysicsMaterial::GoalFrame());
    }
    GameObject* bar = Marker("Crossbar", Vec3(kX, G::kCrossbarCentreY, z), parent);
    auto* cb = bar->AddComponent<CapsuleCollider>();
    cb->setRadius(G::kPostRadius);
    cb->setHeight(2.0f * G::kPostCentreX + G::kPostDiameter);
    cb->setDirection(CapsuleCollider::X_AXIS);
    cb->setMaterial(PhysicsMaterial::GoalFrame());
    const float depth = G::kNetBottomDepth;
    const float w = G::kGoalWidth + 2.0f * G::kPostDiameter;
    auto net = [&](const char* part, const Vec3& centre, const Vec3& size) {
        Box(Marker(part, centre, parent), size)->setMaterial(PhysicsMaterial::Net());
    };
    net("NetBack", Vec3(kX, G::kGoalHeight * 0.5f, z + out * (depth + 0.05f)),
        Vec3(w, G::kGoalHeight, 0.1f));
    net("NetRoof", Vec3(kX, G::kGoalTopY + 0.05f, z + out * depth * 0.5f), Vec3(w, 0.1f, depth));
    for (int side : {-1, 1}) {
        net("NetSide",
            Vec3(kX + side * (G::kPostCentreX + 0.05f), G::kGoalHeight * 0.5f,
                 z + out * depth * 0.5f),
            Vec3(0.1f, G::kGoalHeight, depth));
    }
    // Inside the goal, from where the whole ball is over the line.
    const float goalDepth = 1.2f;
    GameObject* trigger =
        Marker(name, Vec3(kX, G::kGoalHeight * 0.5f, z + out * (kBallInGoal + goalDepth * 0.5f)));
    Box(trigger, Vec3(G::kGoalWidth, G::kGoalHeight, goalDepth), Vec3(0.0f), true);
    trigger->AddComponent<PaneltyGoal>();
    return trigger;
}

// ---- people -------------------------------------------------------------------------------

GameObject* BuildKicker(const char* name, const char* tag, const Vec3& at, float yaw,
                        const KitColors& kit, BallInPaneltyScene* ball, GameObject* goalAim) {
    GameObject* go = Marker(name, at);
    go->setTag(tag);
    go->transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
    go->AddComponent<HairManagerScript>()->hairs = HumanoidModel::Dress(*go, kit, false);
    Animator* anim = FootballerAnimator::AddTo(*go, FootballerAnimator::PenaltyKicker());
    anim->AddBehaviour<PaneltyShootSMB>(FootballerAnimator::kKick);
    go->AddComponent<AudioSource>();
    auto* script = go->AddComponent<PaneltyPlayerScript>();
    script->animator = anim;
    script->Ball = ball;
    script->goalPosition = goalAim;
    return go;
}

GameObject* BuildKeeper(const char* name, const char* tag, const Vec3& at, float yaw,
                        const KitColors& kit, BallInPaneltyScene* ball, GameObject* goal) {
    return FootballerFactory::CreateGoalkeeper(name, tag, at, yaw, kit, [&](GameObject& k) {
        Animator* anim = k.GetComponent<Animator>();
        if (anim) {
            anim->setController(GoalkeeperAnimator::PenaltyKeeper());
            // The dive clips carry the keeper across; the turn change puts him back.
            anim->applyRootMotion = true;
            // A shootout keeper goes at the kick, and the user's kick takes about 0.7 s to
            // the line: at three quarters of the clip's pace his full stretch comes as the
            // ball does. Measured over twenty seeded shootouts: at full pace he had landed
            // before the ball came and kept out none of the user's kicks on target; at 0.75
            // about one in nine.
            anim->SetFloat("SpeedM", kKeeperDivePace);
            for (const auto& [bone, radius] : kKeeperReach) {
                if (GameObject* b = anim->GetBoneObject(bone)) {
                    auto* glove = b->AddComponent<SphereCollider>();
                    glove->setRadius(radius);
                    glove->setLayer(kGloveLayer);
                }
            }
        }
        auto* keeper = k.AddComponent<GoalKeeperPanelty>();
        keeper->animator = anim;
        keeper->capsuleCollider = k.GetComponent<CapsuleCollider>();
        keeper->Ball = ball;
        keeper->goal = goal;
        GameObject* child = GameObject::Create("GoalKeeperJumperPanelty", &k.transform());
        auto* jumper = child->AddComponent<GoalKeeperJumperPanelty>();
        jumper->goalKeeper = keeper;
        jumper->sphere = ball;
        jumper->ball = ball ? ball->gameObject() : nullptr;
    });
}

// ---- ball ---------------------------------------------------------------------------------

BallInPaneltyScene* BuildBall(const Vec3& at) {
    GameObject* go = Marker("Ball", at);
    go->setTag("Ball");
    BallPhysics::Setup(*go);
    if (auto* c = go->GetComponent<SphereCollider>()) c->setLayer(kBallLayer);
    auto* ball = go->AddComponent<BallInPaneltyScene>();
    for (int i = 0; i < Balls::kCount; ++i) {
        ball->selectedBall.push_back(Balls::Create(i, &go->transform()));
    }
    return ball;
}

}  // namespace

// ---- HUD ----------------------------------------------------------------------------------

namespace {

struct Hud {
    UiRect* root = nullptr;
};

UiImage* Image(UiRect* rect, const char* sprite, float border = 0.0f) {
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(Resources::Find<ImageData>(std::string("Sprites/") + sprite));
    if (border > 0.0f) {
        image->type = UiImageType::SLICED;
        image->border = glm::vec4(border);
    }
    image->raycastTarget = false;
    return image;
}

UiText* Text(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
             float fontSize, const std::string& value,
             UiTextAnchor align = UiTextAnchor::MIDDLE_CENTER) {
    UiRect* r = UiRect::Create(name, parent);
    r->Place(anchor, at, size);
    auto* t = r->gameObject()->AddComponent<UiText>();
    t->text = value;
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::BOLD;
    t->alignment = align;
    t->outlineWidth = 1.5f;
    t->bestFit = true;
    t->minFontSize = fontSize * 0.6f;
    return t;
}

UiRect* Panel(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
              const glm::vec4& colour) {
    UiRect* r = UiRect::Create(name, parent);
    r->Place(anchor, at, size);
    r->pivot = glm::vec2(0.5f);
    Image(r, "panel", 24.0f)->color = colour;
    return r;
}

// A full-screen area that takes the pointer's press and drags.
UiEventTrigger* TouchArea(UiRect* parent, const char* name) {
    UiRect* r = UiRect::Create(name, parent);
    r->Stretch();
    auto* img = r->gameObject()->AddComponent<UiImage>();
    img->SetSprite(Resources::Find<ImageData>("Sprites/white"));
    img->color = glm::vec4(0.0f);  // invisible, but it takes the pointer
    img->raycastTarget = true;
    return r->gameObject()->AddComponent<UiEventTrigger>();
}

const glm::vec4 kPanelColour{0.05f, 0.09f, 0.2f, 0.82f};
const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

void BuildHud(L& flow) {
    UiCanvas* canvas = UiCanvas::Create("PenaltyHud");
    canvas->sortingOrder = kHudSortingOrder;
    canvas->gameObject()->setTag("HUD");
    UiRect* root = canvas->GetComponent<UiRect>();
    flow.HideCanvas = canvas->gameObject();

    // The input areas first: everything else on the HUD lies over them.
    UiEventTrigger* kick = TouchArea(root, "InputPanel");
    kick->onPointerDown.AddListener([&flow](const UiPointerEvent& e) { flow.KickerPointerDown(e.position); });
    kick->onDrag.AddListener([&flow](const UiPointerEvent& e) { flow.KickerDrag(e.position); });
    kick->onPointerUp.AddListener([&flow](const UiPointerEvent& e) { flow.KickerPointerUp(!e.cancelled); });
    flow.InputPanel = kick->gameObject();
    UiRect* kickButton = UiRect::Create("KickButton", kick->gameObject()->GetComponent<UiRect>());
    kickButton->Place(glm::vec2(1.0f, 0.0f), glm::vec2(-36.0f, 36.0f), glm::vec2(128.0f));
    kickButton->pivot = glm::vec2(1.0f, 0.0f);
    Image(kickButton, "round_red")->raycastTarget = true;
    Text(kickButton, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 50.0f}, 30.0f, "KICK");
    kickButton->gameObject()->AddComponent<UiButton>()->onClick.AddListener([&flow] { flow.UserKick(); });
    flow.InputPanel->SetActive(false);

    UiEventTrigger* keep = TouchArea(root, "GoalkeeperInputPanel");
    keep->onPointerDown.AddListener([&flow](const UiPointerEvent& e) { flow.KeeperPointerDown(e.position); });
    keep->onDrag.AddListener([&flow](const UiPointerEvent& e) { flow.KeeperDrag(e.position); });
    flow.GoalkeeperInputPanel = keep->gameObject();
    flow.GoalkeeperInputPanel->SetActive(false);

    // Score board, top centre: a row per side, flag, name, five kick icons, goals.
    UiRect* board = Panel(root, "ScoreBoard", {0.5f, 1.0f}, {0.0f, -70.0f}, {640.0f, 116.0f},
                          kPanelColour);
    const std::string names[2] = {ControllerScript::displayName(ControllerScript::team1Name),
                                  ControllerScript::displayName(ControllerScript::team2Name)};
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 26.0f : -26.0f;
        UiRect* flagRect = UiRect::Create(row == 0 ? "MyFlag" : "AiFlag", board);
        flagRect->Place({0.5f, 0.5f}, {-282.0f, y}, {54.0f, 36.0f});
        flagRect->pivot = glm::vec2(0.5f);
        auto* flag = flagRect->gameObject()->AddComponent<UiImage>();
        flag->preserveAspect = true;
        flag->raycastTarget = false;
        flag->color.w = 0.0f;  // clear until the flag is set
        (row == 0 ? flow.myFlag : flow.aiFlag) = flag;
        UiText* name = Text(board, row == 0 ? "Team1Name" : "Team2Name", {0.5f, 0.5f},
                            {-170.0f, y}, {150.0f, 40.0f}, 24.0f, names[row], UiTextAnchor::MIDDLE_LEFT);
        name->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
        std::array<UiImage*, 5>& icons = row == 0 ? flow.Score : flow.ScoreOponent;
        for (int i = 0; i < 5; ++i) {
            UiRect* slot = UiRect::Create("Kick" + std::to_string(i + 1), board);
            slot->Place({0.5f, 0.5f}, {-40.0f + 46.0f * i, y}, {34.0f, 34.0f});
            slot->pivot = glm::vec2(0.5f);
            UiImage* icon = Image(slot, "round_grey");
            icon->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
            icons[static_cast<size_t>(i)] = icon;
        }
        UiText* goals = Text(board, row == 0 ? "Team1Score" : "Team2Score", {0.5f, 0.5f},
                             {268.0f, y}, {60.0f, 44.0f}, 34.0f, "0");
        goals->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
        goals->color = kGold;
        (row == 0 ? flow.Team1Score : flow.Team2Score) = goals;
    }
    flow.success = Resources::Find<ImageData>("Sprites/round_green");
    flow.fail = Resources::Find<ImageData>("Sprites/round_red");

    // Whose turn it is, under the board.
    auto banner = [&](const char* name, const std::string& text) {
        UiRect* r = Panel(root, name, {0.5f, 1.0f}, {0.0f, -154.0f}, {340.0f, 40.0f}, kPanelColour);
        Text(r, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 36.0f}, 24.0f, text);
        r->gameObject()->SetActive(false);
        return r->gameObject();
    };
    flow.myTurn = banner("MyTurn", "YOUR KICK");
    flow.aiTurn = banner("AiTurn", "YOU'RE IN GOAL");

    // Goal and miss, big in the upper middle.
    auto burst = [&](const char* name, const char* text, const glm::vec4& colour) {
        UiText* t = Text(root, name, {0.5f, 1.0f}, {0.0f, -236.0f}, {700.0f, 110.0f}, 92.0f, text);
        t->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
        t->color = colour;
        t->outlineWidth = 4.0f;
        t->gameObject()->SetActive(false);
        return t;
    };
    flow.GoalFx = burst("GoalFx", "GOAL!", kGold)->gameObject();
    UiText* loss = burst("LossFx", "SAVED!", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    flow.LossFx = loss->gameObject();
    flow.lossLabel = loss;

    // The controls line at the foot of the screen.
    UiRect* strip = Panel(root, "HintStrip", {0.5f, 0.0f}, {0.0f, 40.0f}, {860.0f, 46.0f},
                          glm::vec4(0.02f, 0.04f, 0.1f, 0.78f));
    flow.hintLabel = Text(strip, "Hint", {0.5f, 0.5f}, {0.0f, 0.0f}, {830.0f, 40.0f}, 22.0f, "");
    flow.hintLabel->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
    flow.hintLabel->outlineWidth = 0.0f;
    strip->gameObject()->SetActive(false);

    // The swipe tutorial's card, and the keeper's.
    auto card = [&](const char* name, const std::string& title, const std::string& message,
                    UiText** messageOut) {
        UiRect* r = Panel(root, name, {0.5f, 0.0f}, {0.0f, 140.0f}, {700.0f, 96.0f},
                          glm::vec4(0.08f, 0.14f, 0.3f, 0.9f));
        UiText* t = Text(r, "Title", {0.5f, 1.0f}, {0.0f, -24.0f}, {640.0f, 32.0f}, 24.0f, title);
        t->color = kGold;
        t->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
        UiText* m = Text(r, "Message", {0.5f, 0.0f}, {0.0f, 28.0f}, {660.0f, 32.0f}, 21.0f, message);
        m->gameObject()->GetComponent<UiRect>()->pivot = glm::vec2(0.5f);
        m->outlineWidth = 0.0f;
        if (messageOut) *messageOut = m;
        r->gameObject()->SetActive(false);
        return r->gameObject();
    };
    flow.tutorialScene = card("TutorialScene", "HOW TO SHOOT", "", &flow.tutorialMessage);
    flow.TutorialManager = uTutorialManager::Build(flow.tutorialScene->GetComponent<UiRect>());
    flow.GoalkeeperTutorial = card("GoalkeeperTutorial", "YOU'RE THE KEEPER NOW",
                                   "Drag left or right before the kick to choose your dive",
                                   nullptr);

    // Pause, top right, over everything else.
    UiRect* pause = UiRect::Create("PauseButton", root);
    pause->Place(glm::vec2(1.0f), glm::vec2(-24.0f), glm::vec2(64.0f));
    pause->pivot = glm::vec2(1.0f);
    Image(pause, "round_grey")->raycastTarget = true;
    UiRect* icon = UiRect::Create("Icon", pause);
    icon->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    Image(icon, "icon_pause");
    pause->gameObject()->AddComponent<UiButton>()->onClick.AddListener(
        [&flow] { flow.pauseButtonClicked(); });

    canvas->gameObject()->SetActive(false);  // shown when the shootout starts
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void PenaltyScene::PrepareSetUp() {
    if (GameModeManager::mode != GameMode::PENALTY) {
        // As the main menu's penalty entry starts one.
        GameModeManager::mode = GameMode::PENALTY;
        GameConstants::loadMySelectedTeam();
        ControllerScript::drawQuickMatchOpponent();
        return;
    }
    if (ControllerScript::team1Name.empty()) GameConstants::loadMySelectedTeam();
    if (ControllerScript::team2Name.empty()) ControllerScript::drawQuickMatchOpponent();
}

void RegisterPenaltyScene() {
    SceneManager::Register(PenaltyScene::kName, [] { PenaltyScene::Build(); });
}

// ---- the scene ----------------------------------------------------------------------------

void PenaltyScene::Build() {
    PrepareSetUp();
    Runtime::Current().BeginBuild();

    // The sound hooks first: everything after finds them when it wakes.
    Marker("MatchSounds", Vec3(0.0f))->AddComponent<MatchSoundScope>();

    const StadiumLighting light = Stadium::Lighting(0);
    GameObject* cam = Marker("PenaltyCamera", L::kUserTurnCamera);
    cam->setTag("MainCamera");
    cam->transform().setEulerAngles(L::kUserTurnCameraEuler);
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->nearClip = 0.3f;
    camera->farClip = 1200.0f;
    camera->clearColor = light.sky;
    camera->skyGradient = light.skyGradient;
    GameObject* sun = Marker("Sun", Vec3(0.0f));
    sun->transform().setEulerAngles(light.sunEuler);
    auto* l = sun->AddComponent<Light>();
    l->color = light.sunColor;
    l->intensity = light.sunIntensity;
    l->ambient = light.ambient;

    // The flow's listener, filled in as the scene is built (it wakes once the scene is whole).
    auto* flow = Marker("PenaltyShootout", Vec3(0.0f))->AddComponent<L>();
    flow->PenaltyCamera = cam;

    const int userKit = GameConstants::getUniform();
    flow->opponentMat = L::DrawOpponentKit(userKit);
    const KitColors& home = Kits::Kit(userKit);
    const KitColors& away = Kits::Kit(flow->opponentMat);

    // ---- the ground and the two ends ----
    GameObject* ground = Marker("Ground", Vec3(kX, -0.5f, 0.0f));
    Box(ground, Vec3(2.0f * Pitch::kGrassExtentX, 1.0f, 2.0f * (kZ + Pitch::kGrassBeyondGoalLine)))
        ->setMaterial(PhysicsMaterial::Grass());
    const int pitch = GameConstants::getGround();
    flow->userEnd = BuildEnd("UserEnd", 0, UserBall(), pitch, home, away);
    flow->opponentEnd = BuildEnd("OpponentEnd", 1, OpponentBall(), pitch, home, away);
    flow->opponentEnd->SetActive(false);
    GameObject* userGoal = BuildGoal("GoalUser", -kZ, -1.0f);          // the user kicks here
    GameObject* opponentGoal = BuildGoal("GoalOpponent", kZ, 1.0f);   // ... the opponents here
    GameObject* userAim = Marker("GoalPositionUser", Vec3(kX, 1.0f, -kZ));
    GameObject* opponentAim = Marker("GoalPositionOpponent", Vec3(kX, 1.0f, kZ));
    Physics::IgnoreLayerCollision(kGloveLayer, 0);
    Physics::IgnoreLayerCollision(kGloveLayer, kGloveLayer);

    // ---- spots, ball, kickers, keepers ----
    flow->PaneltyKickPosition = Marker("PaneltyKickPosition", UserSpot());
    flow->PaneltyKickPositionOpponent = Marker("PaneltyKickPositionOpponent", OpponentSpot());
    flow->WaitingforPaneltyPlayer = Marker("WaitingforPaneltyPlayer", UserSpot() + Vec3(4.0f, 0, 3.0f));
    flow->WaitingforPaneltyOppoent =
        Marker("WaitingforPaneltyOppoent", OpponentSpot() + Vec3(-4.0f, 0, -3.0f));
    BallInPaneltyScene* ball = BuildBall(UserBall());
    flow->sphere = ball;
    BuildKicker("PenaltyKicker", FootballerFactory::kUserTeamTag,
                UserSpot() + Vec3(L::kUserKickerOffsetX, 0.0f, 0.0f), L::kUserKickerYaw, home, ball,
                userAim);
    BuildKicker("PenaltyKickerOpponent", FootballerFactory::kOpponentTag,
                OpponentSpot() + Vec3(L::kOpponentKickerOffsetX, 0.0f, 0.0f), L::kOpponentKickerYaw,
                away, ball, opponentAim);
    flow->GoalKeeperOwn = BuildKeeper("GoalKeeper", "GoalKeeper", L::kOwnKeeperSpot,
                                      L::kOwnKeeperYaw, Kits::Goalkeeper(home, away), ball,
                                      opponentGoal);
    flow->GoalKeeperOpponent =
        BuildKeeper("GoalKeeperOpponent", "GoalKeeper_Opponent", L::kOpponentKeeperSpot, 0.0f,
                    Kits::Goalkeeper(away, home), ball, userGoal);
    userGoal->GetComponent<PaneltyGoal>()->goalKeeper = flow->GoalKeeperOpponent;
    opponentGoal->GetComponent<PaneltyGoal>()->goalKeeper = flow->GoalKeeperOwn;

    // The user's spot lights up while it is the user's kick.
    MeshBuilder ring;
    ring.color = glm::vec4(1.0f, 0.95f, 0.6f, 0.75f);
    ring.FlatArc(Vec3(0.0f), 0.32f, 0.42f, 0.0f, 2.0f * kPi, 40);
    GameObject* ready = Marker("ReadyFx", Vec3(UserBall().x, 0.02f, UserBall().z));
    Draw(ready, ring.Build())->material.emission = 0.5f;
    ready->SetActive(false);
    flow->ReadyFx = ready;

    PenaltyAimHelp::Create();
    BuildHud(*flow);

    Runtime::Current().EndBuild();
}

}  // namespace tl
