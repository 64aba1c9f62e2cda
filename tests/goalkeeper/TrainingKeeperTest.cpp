// A training goalkeeper's hand reach (IKTutorial with its IkTrigger volumes), on the game's
// own keeper model with physics and animation running: the ball inside the right-hand
// volume brings the right hand's weight up by 0.01 a frame towards the target, the ball
// gone takes it down by 0.1 a frame, the other hand stays put, and only the ball counts.
// Also the entrance cut scene's timing (StartingCutscene).
#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Kits.h"
#include "footballers/FootballerFactory.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "support/TestRuntime.h"
#include "tutorial/IKTutorial.h"
#include "tutorial/IkTrigger.h"
#include "tutorial/StartingCutscene.h"

namespace tl::test {
namespace {

class TrainingKeeper : public ::testing::Test {
protected:
    TrainingKeeper() {
        static const bool content = [] {
            ContentLibrary::RegisterAll();
            return true;
        }();
        (void)content;
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
        keeper = FootballerFactory::CreateGoalkeeper("TrainingKeeper", "GoalKeeper", Vec3(0.0f),
                                                     0.0f, Kits::Kit(1));
        gk = keeper->AddComponent<IKTutorial>();
        gk->rightHandWeight = 1.0f;  // the scene's rotation weights
        gk->leftHandWeight = 1.0f;
        // The two volumes in front of him, one each side.
        for (const bool right : {true, false}) {
            GameObject* v = GameObject::Create(right ? "RightReach" : "LeftReach");
            v->transform().setPosition(Vec3(right ? 1.0f : -1.0f, 1.2f, 1.0f));
            auto* box = v->AddComponent<BoxCollider>();
            box->setSize(Vec3(1.2f, 1.6f, 1.2f));
            box->setIsTrigger(true);
            auto* trigger = v->AddComponent<IkTrigger>();
            trigger->gk = gk;
            trigger->isRight = right;
            trigger->isLeft = !right;
        }
        ball = Body("Ball", "Ball", Vec3(0.0f, 1.2f, 8.0f));
        gk->targetPosition = ball;
        t.Frames(1);
    }
    ~TrainingKeeper() override {
        t.runtime().RemoveService(&animation);
        t.runtime().RemoveService(&world);
    }

    GameObject* Body(const char* name, const char* tag, const Vec3& at) {
        GameObject* go = GameObject::Create(name);
        go->setTag(tag);
        go->transform().setPosition(at);
        go->AddComponent<SphereCollider>()->setRadius(0.11f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        return go;
    }

    TestRuntime t;
    PhysicsWorld world;
    AnimationSystem animation;
    GameObject* keeper = nullptr;
    IKTutorial* gk = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(TrainingKeeper, TheHandBySideOfTheBallReachesForIt) {
    Animator* anim = gk->anim;
    ASSERT_NE(anim, nullptr);
    t.Frames(10);
    EXPECT_EQ(gk->rightHandPositionWeight, 0.0f);

    ball->transform().setPosition(Vec3(1.0f, 1.2f, 1.0f));  // by his right hand
    auto handGap = [&] {
        return glm::length(anim->GetBoneWorldPosition("mixamorig:RightHand") -
                           ball->transform().position());
    };
    const float restingGap = handGap();
    t.Frames(3);
    ASSERT_TRUE(gk->checkForRightHand);
    EXPECT_FALSE(gk->checkForLeftHand);
    const float before = gk->rightHandPositionWeight;
    t.Frames(30);
    EXPECT_NEAR(gk->rightHandPositionWeight - before, 0.30f, 1e-4f);
    EXPECT_EQ(gk->leftHandPositionWeight, 0.0f);
    // What the pose is asked for: that weight, towards the ball.
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::RightHand),
                    gk->rightHandPositionWeight);
    EXPECT_FLOAT_EQ(anim->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(anim->GetIKPosition(AvatarIKGoal::RightHand), ball->transform().position());
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::RightFoot), gk->rightHandWeight);
    t.Frames(100);
    EXPECT_EQ(gk->rightHandPositionWeight, 1.0f);  // never past full
    EXPECT_LT(handGap(), restingGap - 0.4f);  // the glove goes for the ball, as far as he reaches

    ball->transform().setPosition(Vec3(0.0f, 1.2f, 8.0f));  // gone
    t.Frames(3);
    EXPECT_FALSE(gk->checkForRightHand);
    t.Frames(12);
    EXPECT_EQ(gk->rightHandPositionWeight, 0.0f);  // 0.1 a frame, never below 0
}

TEST_F(TrainingKeeper, OnlyTheBallMakesHimReach) {
    GameObject* other = Body("Cone", "Untagged", Vec3(-1.0f, 1.2f, 1.0f));
    t.Frames(20);
    EXPECT_FALSE(gk->checkForLeftHand);
    EXPECT_EQ(gk->leftHandPositionWeight, 0.0f);
    ball->transform().setPosition(Vec3(-1.0f, 1.2f, 1.0f));
    t.Frames(20);
    EXPECT_TRUE(gk->checkForLeftHand);
    EXPECT_GT(gk->leftHandPositionWeight, 0.0f);
    EXPECT_EQ(gk->rightHandPositionWeight, 0.0f);
    (void)other;
}

// The entrance cut scene: the blur comes up 4.4 s in and the main menu 1 s after.
TEST(EntranceCutScene, BlurThenTheMainMenu) {
    TestRuntime t;
    SceneManager::Register("MainMenuScene", [] { GameObject::Create("MenuMarker"); });
    GameObject* blur = GameObject::Create("Blur");
    GameObject::Create("EntranceScene")->AddComponent<StartingCutscene>()->blur = blur;
    t.Frames(1);
    EXPECT_FALSE(blur->activeSelf());
    t.Seconds(StartingCutscene::kBlurAfter - 0.1f);
    EXPECT_FALSE(blur->activeSelf());
    t.Seconds(0.2f);
    EXPECT_TRUE(blur->activeSelf());
    EXPECT_EQ(GameObject::Find("MenuMarker"), nullptr);
    t.Seconds(StartingCutscene::kMenuAfter);
    t.Frames(2);
    EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
}

}  // namespace
}  // namespace tl::test
