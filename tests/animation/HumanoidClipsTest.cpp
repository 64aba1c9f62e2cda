// The humanoid clips look like football: feet on the ground when walking, arms against
// legs, a kicking foot that swings through the ball at the event, hands over the head at
// the throw, dives that leave the ground sideways, and baked clips that match their keys.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/HumanoidClips.h"
#include "content/HumanoidKeeperClips.h"
#include "content/HumanoidSkeleton.h"

namespace tl {
namespace {

const HumanoidKeyedClip& Keys(const char* name) {
    const HumanoidKeyedClip* s = HumanoidClips::Keys(name);
    EXPECT_NE(s, nullptr) << name;
    static const HumanoidKeyedClip empty;
    return s ? *s : empty;
}

Vec3 At(const HumanoidKeyedClip& s, float t, int bone) {
    return s.PoseAt(t).BonePosition(bone);
}

float EventTime(const HumanoidKeyedClip& s, const char* event) {
    for (const auto& e : s.events) {
        if (e.second == event) return e.first;
    }
    ADD_FAILURE() << s.name << " has no " << event;
    return 0.0f;
}

TEST(HumanoidClips, AllBakeWithUniqueNamesAndSaneLengths) {
    std::set<std::string> seen;
    for (const std::string& n : HumanoidClips::Names()) {
        EXPECT_TRUE(seen.insert(n).second) << n;
        auto clip = HumanoidClips::Get(n);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->boneCount(), kHumanoidBoneCount);
        EXPECT_GT(clip->length(), 0.3f) << n;
        EXPECT_LT(clip->length(), 6.0f) << n;
        for (const AnimationEvent& e : clip->events()) {
            EXPECT_GT(e.normalizedTime, 0.0f) << n;
            EXPECT_LT(e.normalizedTime, 1.0f) << n;
        }
    }
    EXPECT_GE(seen.size(), 45u);
    EXPECT_EQ(HumanoidClips::Get("NoSuchClip"), nullptr);
}

TEST(HumanoidClips, BakedFramesFollowTheKeys) {
    for (const char* n : {"Run", "Shot", "KeeperDiveLeftHigh"}) {
        const HumanoidKeyedClip& s = Keys(n);
        auto clip = HumanoidClips::Get(n);
        for (float t : {0.1f, 0.37f, 0.5f, 0.83f}) {
            const HumanoidPose p = s.PoseAt(t);
            for (int b : {kHips, kRightUpLeg, kLeftArm}) {
                const Quat want = Transform::EulerToQuat(p[b]);
                EXPECT_GT(std::fabs(glm::dot(clip->SampleRotation(t, b), want)), 0.998f)
                    << n << " t=" << t << " bone " << b;
            }
            EXPECT_NEAR(glm::length(clip->SampleRootOffset(t) - p.hips), 0.0f, 0.02f) << n;
        }
    }
}

TEST(HumanoidClips, LoopsJoinUp) {
    for (const std::string& n : HumanoidClips::Names()) {
        auto clip = HumanoidClips::Get(n);
        if (!clip->loop()) continue;
        for (int b = 0; b < kHumanoidBoneCount; ++b) {
            EXPECT_GT(
                std::fabs(glm::dot(clip->SampleRotation(0.0f, b), clip->SampleRotation(1.0f, b))),
                0.9999f)
                << n << " bone " << b;
        }
    }
}

TEST(HumanoidClips, GaitsKeepFeetDownAndSwingArmsAgainstLegs) {
    struct Case {
        const char* name;
        bool flight;
    };
    for (const Case& c : {Case{"Walk", false}, Case{"WalkOn", false}, Case{"KeeperWalk", false},
                          Case{"Run", true}, Case{"Sprint", true}, Case{"KeeperRun", true}}) {
        SCOPED_TRACE(c.name);
        const HumanoidKeyedClip& s = Keys(c.name);
        float highest = -1.0f;
        for (int i = 0; i < 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            const float clearance = s.PoseAt(t).FootClearance();
            EXPECT_GT(clearance, -0.02f) << "t=" << t;  // never through the ground
            if (!c.flight) {
                EXPECT_LT(clearance, 0.02f) << "t=" << t;
            }
            highest = std::fmax(highest, clearance);
        }
        if (c.flight) {
            EXPECT_GT(highest, 0.04f);  // both feet off the ground between steps
        }
        for (float t : {0.0f, 0.5f}) {
            // With one foot ahead, the hand on that side is behind the other hand.
            const float feet = At(s, t, kRightFoot).z - At(s, t, kLeftFoot).z;
            const float hands = At(s, t, kRightHand).z - At(s, t, kLeftHand).z;
            EXPECT_GT(std::fabs(feet), 0.25f) << "t=" << t;
            EXPECT_LT(feet * hands, 0.0f) << "t=" << t;
        }
    }
    // The planted foot slides back under a forward walk, forward under a backpedal.
    for (const char* n : {"Walk", "Backpedal"}) {
        const HumanoidKeyedClip& s = Keys(n);
        int backwards = 0;
        for (int i = 0; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            const bool right = At(s, t, kRightFoot).y < At(s, t, kLeftFoot).y;
            const int foot = right ? kRightFoot : kLeftFoot;
            if (At(s, t + 0.01f, foot).z < At(s, t - 0.01f, foot).z) ++backwards;
        }
        if (std::string(n) == "Walk") {
            EXPECT_GE(backwards, 16);
        } else {
            EXPECT_LE(backwards, 4);
        }
    }
}

TEST(HumanoidClips, KicksSwingTheRightFootThroughTheBallAtTheEvent) {
    struct Case {
        const char* clip;
        const char* event;
    };
    for (const Case& c :
         {Case{"Pass", "_eventPass"}, Case{"Shot", "_eventShoot"}, Case{"PowerShot", "_eventShoot"},
          Case{"CornerKick", "_eventCornerKick"}, Case{"PenaltyKick", "_eventShoot"},
          Case{"KeeperGoalKick1", "GoalKeeperKickEvent"},
          Case{"KeeperGoalKick2", "GoalKeeperKickEvent2"}}) {
        SCOPED_TRACE(c.clip);
        const HumanoidKeyedClip& s = Keys(c.clip);
        const float t = EventTime(s, c.event);
        const float dt = 0.02f / s.length;  // 20 ms either side
        const Vec3 toe = At(s, t, kRightToeBase);
        const Vec3 hips = At(s, t, kHips);
        const float speed =
            (At(s, t + dt, kRightToeBase).z - At(s, t - dt, kRightToeBase).z) / (2.0f * 0.02f);
        EXPECT_LT(toe.y, 0.22f);                         // down at the ball
        EXPECT_GT(s.PoseAt(t).FootClearance(), -0.01f);  // but not through the turf
        EXPECT_GT(toe.z, hips.z + 0.05f);                // in front of the body
        EXPECT_GT(speed, 3.0f);                          // still driving forward, m/s
        // The backswing before contact took the foot behind the body and up.
        float lowestZ = 1.0f;
        for (float u = 0.0f; u < t; u += 0.01f) {
            lowestZ = std::fmin(lowestZ, At(s, u, kRightFoot).z - At(s, u, kHips).z);
        }
        EXPECT_LT(lowestZ, -0.2f);
        // The standing left foot is planted at contact.
        EXPECT_LT(At(s, t, kLeftFoot).y, 0.15f);
    }
}

TEST(HumanoidClips, ThrowInReleasesFromAboveTheHead) {
    const HumanoidKeyedClip& s = Keys("ThrowIn");
    const float t = EventTime(s, "_eventThrow");
    const float head = At(s, t, kHead).y;
    EXPECT_GT(At(s, t, kRightHand).y, head + 0.15f);
    EXPECT_GT(At(s, t, kLeftHand).y, head + 0.15f);
    EXPECT_GT(At(s, t, kRightHand).z,
              At(s, 0.25f, kRightHand).z + 0.2f);   // from behind to in front
    EXPECT_LT(s.PoseAt(t).FootClearance(), 0.02f);  // both feet on the ground
}

TEST(HumanoidClips, SlideTackleGoesDownAndComesUp) {
    const HumanoidKeyedClip& s = Keys("SlideTackle");
    const float t = EventTime(s, "_eventTackle");
    EXPECT_LT(At(s, t, kHips).y, 0.4f);                           // on the ground
    EXPECT_GT(At(s, t, kRightFoot).z, At(s, t, kHips).z + 0.6f);  // boot out in front
    EXPECT_NEAR(At(s, 1.0f, kHips).y, HumanoidSkeleton::kHipsHeight, 0.08f);
}

TEST(HumanoidClips, DivesLeaveTheGroundSidewaysAndCarryRootMotion) {
    for (const char* n :
         {"KeeperDiveLeftLow", "KeeperDiveLeftHigh", "KeeperDiveRightLow", "KeeperDiveRightHigh"}) {
        SCOPED_TRACE(n);
        const HumanoidKeyedClip& s = Keys(n);
        const float side = std::string(n).find("Left") != std::string::npos ? -1.0f : 1.0f;
        float airborne = -1.0f;
        float head = 0.0f;
        for (float t = 0.2f; t < 0.4f; t += 0.01f) {
            const HumanoidPose p = s.PoseAt(t);
            airborne = std::fmax(airborne, p.FootClearance());
            head = std::fmax(head, side * p.BonePosition(kHead).x);
        }
        EXPECT_GT(airborne, 0.2f);  // both feet well off the ground in flight
        EXPECT_GT(head, 1.2f);      // head first towards the ball's side
        const Vec3 end = s.PoseAt(1.0f).hips;
        EXPECT_NEAR(end.x * side, kKeeperDiveReach, 0.05f);
        auto clip = HumanoidClips::Get(n);
        ASSERT_TRUE(clip->hasRootMotion());
        EXPECT_NEAR(clip->SampleRootMotion(1.0f).x * side, kKeeperDiveReach, 0.05f);
        EXPECT_NEAR(clip->SampleRootMotion(0.0f).x, 0.0f, 1e-5f);
        EXPECT_GT(EventTime(s, "_eventHitGround"), 0.3f);
    }
    // The high dive flies higher than the low one.
    float low = 0.0f, high = 0.0f;
    for (float t = 0.2f; t < 0.5f; t += 0.01f) {
        low = std::fmax(low, At(Keys("KeeperDiveLeftLow"), t, kHips).y);
        high = std::fmax(high, At(Keys("KeeperDiveLeftHigh"), t, kHips).y);
    }
    EXPECT_GT(high, low + 0.4f);
}

TEST(HumanoidClips, MirroredClipsAreMirrorImages) {
    const HumanoidKeyedClip& l = Keys("KeeperDiveLeftHigh");
    const HumanoidKeyedClip& r = Keys("KeeperDiveRightHigh");
    for (float t : {0.2f, 0.4f, 0.7f}) {
        const Vec3 a = At(l, t, kLeftHand);
        const Vec3 b = At(r, t, kRightHand);
        EXPECT_NEAR(a.x, -b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
}

TEST(HumanoidClips, CelebrationsDiffer) {
    // Seven distinct celebrations: the hands end up in clearly different places.
    std::vector<Vec3> hands;
    for (int i = 0; i < 7; ++i) {
        const HumanoidKeyedClip& s = Keys(("Celebration" + std::to_string(i)).c_str());
        hands.push_back(At(s, 0.1f, kRightHand) + At(s, 0.1f, kLeftHand) * 2.0f +
                        At(s, 0.1f, kHips));
    }
    for (size_t i = 0; i < hands.size(); ++i) {
        for (size_t j = i + 1; j < hands.size(); ++j) {
            EXPECT_GT(glm::length(hands[i] - hands[j]), 0.05f) << i << " vs " << j;
        }
    }
}

}  // namespace
}  // namespace tl
