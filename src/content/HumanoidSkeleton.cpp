// HumanoidSkeleton: bone layout of the footballer body.
#include "content/HumanoidSkeleton.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace tl {

namespace {

// The order of the AddBone calls has to follow the HumanoidBone enum. The spine bones name their
// parents by enum constant, while the limbs use the index AddBone returned, so a bone inserted or
// moved here without the same change in the enum would hang children on the wrong parent and upset
// Mirror and the IK chains.
std::shared_ptr<Skeleton> Build() {
    using K = HumanoidSkeleton;
    auto s = std::make_shared<Skeleton>();
    // Hips at the pelvis; the spine chain reaches the neck at 1.50 m, the head pivot 1.60 m.
    s->AddBone("mixamorig:Hips", -1, Vec3(0.0f, K::kHipsHeight, 0.0f));
    s->AddBone("mixamorig:Spine", kHips, Vec3(0.0f, 0.10f, 0.0f));
    s->AddBone("mixamorig:Spine1", kSpine, Vec3(0.0f, 0.12f, 0.0f));
    s->AddBone("mixamorig:Spine2", kSpine1, Vec3(0.0f, 0.12f, 0.0f));
    s->AddBone("mixamorig:Neck", kSpine2, Vec3(0.0f, 0.18f, 0.0f));
    s->AddBone("mixamorig:Head", kNeck, Vec3(0.0f, 0.10f, 0.01f));
    // A hand's object points +y along the fingers and +z out of the palm (palms face the
    // thighs at rest), so a prop hung at (0, 0.15, 0.15) under it sits in the grip.
    const Quat handFrame[2] = {
        glm::quat_cast(glm::mat3(Vec3(0, 0, 1), Vec3(0, -1, 0), Vec3(1, 0, 0))),    // left
        glm::quat_cast(glm::mat3(Vec3(0, 0, -1), Vec3(0, -1, 0), Vec3(-1, 0, 0))),  // right
    };
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const char* name = side == 0 ? "Left" : "Right";
        const int shoulder = s->AddBone(std::string("mixamorig:") + name + "Shoulder", kSpine2,
                                        Vec3(0.04f * x, 0.13f, -0.01f));
        const int arm = s->AddBone(std::string("mixamorig:") + name + "Arm", shoulder,
                                   Vec3(0.14f * x, 0.0f, 0.0f));
        const int fore = s->AddBone(std::string("mixamorig:") + name + "ForeArm", arm,
                                    Vec3(0.0f, -K::kUpperArm, 0.0f));
        // The hand carries a rest rotation besides its offset. The matrix columns are its axes:
        // for the left hand +z maps to +x, which from x = -0.18 points in towards the body.
        s->AddBone(std::string("mixamorig:") + name + "Hand", fore, Vec3(0.0f, -K::kForeArm, 0.0f),
                   handFrame[side]);
    }
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const char* name = side == 0 ? "Left" : "Right";
        // The leg offsets add up to the ankle height: 0.98 - 0.06 - 0.43 - 0.41 = 0.08 m, equal to
        // kAnkleHeight. Changing one length alone lifts the feet off the ground or sinks them.
        const int up = s->AddBone(std::string("mixamorig:") + name + "UpLeg", kHips,
                                  Vec3(0.09f * x, -0.06f, 0.0f));
        const int leg =
            s->AddBone(std::string("mixamorig:") + name + "Leg", up, Vec3(0.0f, -K::kThigh, 0.0f));
        const int foot =
            s->AddBone(std::string("mixamorig:") + name + "Foot", leg, Vec3(0.0f, -K::kShin, 0.0f));
        s->AddBone(std::string("mixamorig:") + name + "ToeBase", foot, Vec3(0.0f, -0.055f, 0.13f));
    }
    // Knees bend forward, elbows backward.
    s->SetIKChain(AvatarIKGoal::LeftFoot, kLeftUpLeg, kLeftLeg, kLeftFoot, Vec3(0, 0, 1));
    s->SetIKChain(AvatarIKGoal::RightFoot, kRightUpLeg, kRightLeg, kRightFoot, Vec3(0, 0, 1));
    s->SetIKChain(AvatarIKGoal::LeftHand, kLeftArm, kLeftForeArm, kLeftHand, Vec3(0, 0, -1));
    s->SetIKChain(AvatarIKGoal::RightHand, kRightArm, kRightForeArm, kRightHand, Vec3(0, 0, -1));
    return s;
}

}  // namespace

std::shared_ptr<const Skeleton> HumanoidSkeleton::Get() {
    // Built on the first call and kept for the whole run; the language makes this initialisation
    // happen once even when threads race to it.
    static const std::shared_ptr<const Skeleton> skeleton = Build();
    return skeleton;
}

// Each limb is a block of four consecutive indices with its twin right after it, hence the step of
// 4: kLeftArm is 7 and kRightArm is 11. Adding a bone to a limb means changing these steps.
int HumanoidSkeleton::Mirror(int bone) {
    if (bone >= kLeftShoulder && bone <= kLeftHand) return bone + 4;
    if (bone >= kRightShoulder && bone <= kRightHand) return bone - 4;
    if (bone >= kLeftUpLeg && bone <= kLeftToeBase) return bone + 4;
    if (bone >= kRightUpLeg && bone <= kRightToeBase) return bone - 4;
    return bone;
}

Animator* HumanoidSkeleton::AddAnimator(GameObject& go,
                                        std::shared_ptr<const AnimatorController> controller) {
    auto* a = go.AddComponent<Animator>();
    // Taking the skeleton from Get() gives animators added here the same bone indices.
    a->setSkeleton(Get());
    a->setController(std::move(controller));
    return a;
}

}  // namespace tl
