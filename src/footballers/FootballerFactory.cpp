// FootballerFactory: the footballer and goalkeeper objects of a match.
#include "footballers/FootballerFactory.h"

#include "content/FootballerAnimator.h"
#include "content/GoalkeeperAnimator.h"
#include "content/HumanoidModel.h"
#include "footballers/ActionSMB.h"
#include "footballers/CelebrationSMB.h"
#include "footballers/HairManagerScript.h"
#include "footballers/IdleSMB.h"
#include "footballers/MoveSMB.h"
#include "footballers/Player.h"
#include "footballers/SimpleSMB.h"
#include "footballers/ThrowSmb.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/BallPhysics.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"

namespace tl {

namespace {

// Everything a figure of either kind has: model, hair, body, bones.
GameObject* MakeFigure(const std::string& name, const std::string& tag, const Vec3& position,
                       float yaw, const KitColors& kit, bool keeper, Animator** animatorOut) {
    // `animatorOut` is written without a check and must not be null. Both callers open a
    // BuildBatch first, so components added here do not wake before the caller has finished the
    // figure.
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform().setPosition(position);
    go->transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));

    std::vector<GameObject*> hair = HumanoidModel::Dress(*go, kit, keeper);
    go->AddComponent<HairManagerScript>()->hairs = std::move(hair);

    Animator* animator = keeper ? GoalkeeperAnimator::AddTo(*go) : FootballerAnimator::AddTo(*go);
    // The bone objects exist from the start, so throw-in and header code can hang onto them.
    animator->GetBoneObject("mixamorig:Head");
    animator->GetBoneObject("RightHand");

    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->setRadius(FootballerFactory::kCapsuleRadius);
    capsule->setHeight(FootballerFactory::kCapsuleHeight);
    // The centre is raised by half the height, which puts the lower end of the capsule at the
    // object's origin, at the feet.
    capsule->setCenter(Vec3(0.0f, FootballerFactory::kCapsuleHeight * 0.5f, 0.0f));
    auto* body = go->AddComponent<Rigidbody>();
    // A kinematic body is moved by the game's code and not by forces, so gravity is off as well.
    body->setIsKinematic(true);
    body->setUseGravity(false);
    body->setFreezeRotation(true);

    go->AddComponent<AudioSource>();
    *animatorOut = animator;
    return go;
}

// Keeps the objects of one figure in one build batch: their Awake runs once it is whole.
struct BuildBatch {
    // With no current runtime the pair does nothing. The pointer is kept so that the end goes to
    // the same runtime as the beginning.
    BuildBatch() : runtime(Runtime::CurrentOrNull()) {
        if (runtime) runtime->BeginBuild();
    }
    // Runs on every way out of the creating function, so a batch cannot stay open after an early
    // return.
    ~BuildBatch() {
        if (runtime) runtime->EndBuild();
    }
    // A copy would end the same batch a second time, so copying is ruled out.
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
    Runtime* runtime;
};

}  // namespace

Player* FootballerFactory::CreateFootballer(const std::string& name, bool userTeam,
                                            const Vec3& position, float yaw, const KitColors& kit) {
    // Opened before the first object is made. Player is added well before its animator, ball node,
    // collider and bones are assigned below, and the batch holds back its Awake until they are
    // set.
    BuildBatch batch;
    Animator* animator = nullptr;
    GameObject* go = MakeFigure(name, userTeam ? kUserTeamTag : kOpponentTag, position, yaw, kit,
                                false, &animator);
    AttachStateHooks(*animator);

    GameObject* node = GameObject::Create("nodeBall", &go->transform());
    // One ball radius above the origin, so that a ball centred here just touches the ground, and a
    // fixed distance ahead. As a child's local position it turns with the footballer.
    node->transform().setLocalPosition(Vec3(0.0f, BallPhysics::kRadius, kNodeBallForward));

    auto* player = go->AddComponent<Player>();
    player->Name = name;
    // Only opponents get this speed; the user's footballers keep the default of Player.
    if (!userTeam) player->playerAttackSpeed = kOpponentAttackSpeed;
    player->animator = animator;
    player->nodeBall = node;
    player->capsuleCollider = go->GetComponent<CapsuleCollider>();
    player->headTransform = animator->GetBoneObject("mixamorig:Head");
    // Both fields point to the same bone object.
    player->hand_bone = player->bone = animator->GetBoneObject("RightHand");
    player->passSound = Resources::Find<AudioClip>("Sounds/Pass");
    player->kickSound = Resources::Find<AudioClip>("Sounds/Kick");
    return player;
}

GameObject* FootballerFactory::CreateGoalkeeper(
    const std::string& name, const std::string& tag, const Vec3& position, float yaw,
    const KitColors& kit, const std::function<void(GameObject&)>& addComponents) {
    BuildBatch batch;
    Animator* animator = nullptr;
    GameObject* go = MakeFigure(name, tag, position, yaw, kit, true, &animator);
    // Called while the batch is still open, so what the caller adds wakes together with the rest
    // of the figure. An empty function is allowed. No Player and no state hooks are added here.
    if (addComponents) addComponents(*go);
    return go;
}

void FootballerFactory::AttachStateHooks(Animator& animator) {
    animator.AddBehaviour<IdleSMB>(FootballerAnimator::kIdle);
    animator.AddBehaviour<MoveSMB>(FootballerAnimator::kMove);
    animator.AddBehaviour<ActionSMB>(FootballerAnimator::kAction);
    // The action state carries two hooks, ActionSMB and this one.
    animator.AddBehaviour<ThrowSmb>(FootballerAnimator::kAction);
    // The same class serves two states. With false it drops "celebration" near the end of the clip
    // and sets "Happy"; with true, on the happy state, it clears "Happy" again.
    animator.AddBehaviour<CelebrationSMB>(FootballerAnimator::kCelebration, false);
    animator.AddBehaviour<CelebrationSMB>(FootballerAnimator::kHappy, true);
    animator.AddBehaviour<SimpleSMB>(FootballerAnimator::kBack);
}

}  // namespace tl
