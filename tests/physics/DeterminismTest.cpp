// Determinism: a match-like scene (pitch, goal frames, nets, pitch triggers, chasing
// footballers, a ball kicked about with random spin) stepped 10 000 times gives a
// bit-identical state on every run with the same seed, also after another scene ran in
// the same physics world first.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "PhysicsScene.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

namespace tl::test {
namespace {

// Builds a football scene in code, runs it for a fixed number of steps and boils the end state
// down to one hash, which the test compares between runs. While it runs, the random draws come
// from the chasers and the kicker, so both the motion and the position in the random sequence must
// repeat exactly. Probes on the colliders log contacts and trigger events, and these go into the
// hash along with positions, rotations and velocities. Hashes are only compared with each other in
// the same process, never with a stored value.
constexpr int kSteps = 10000;

// Runs at the ball every step, with a little seeded wandering, as footballers do.
class Chaser : public Component {
public:
    float speed = 4.0f;
    void FixedUpdate() override {
        GameObject* ball = GameObject::FindWithTag("Ball");
        if (!ball) return;
        Vec3 to = ball->transform().position() - transform().position();
        to.y = 0.0f;
        // Drawn before the distance check below, so a chaser uses one random number a step even
        // when it stands still at the ball.
        to.x += Random::Range(-1.0f, 1.0f);
        const float d = glm::length(to);
        // Keeps the division by d away from zero and stops overshooting: the fastest chaser, at
        // 5.7 m/s, covers 0.114 m in a 0.02 s step.
        if (d < 0.2f) return;
        Vec3 p = transform().position() + to / d * speed * Time::kFixedDeltaTime;
        // Stays 2 m inside the edge of the 80 by 120 pitch box, so nobody walks off it.
        p.x = glm::clamp(p.x, -38.0f, 38.0f);
        p.z = glm::clamp(p.z, -58.0f, 58.0f);
        transform().setPosition(p);
        transform().setForward(to);
    }
};

// Kicks the ball towards the middle every two seconds with random power, lift and spin.
class Kicker : public Component {
public:
    int step = 0;
    void FixedUpdate() override {
        // Counts before testing, so the first kick comes on step 100 and a full run has 100 of
        // them.
        if (++step % 100 != 0) return;
        auto* rb = GetComponent<Rigidbody>();
        Vec3 dir = -transform().position();
        dir.y = 0.0f;
        // Near the centre the direction is close to zero and can't be normalized; z = 1 guarantees
        // a usable length. This extra draw depends on where the ball is, so the smallest drift in
        // position also shifts every later random number.
        if (glm::length(dir) < 1.0f) dir = Vec3(Random::Range(-1.0f, 1.0f), 0.0f, 1.0f);
        dir = glm::normalize(dir);
        const float power = Random::Range(8.0f, 30.0f);
        rb->setVelocity(dir * power + Vec3(0.0f, Random::Range(0.0f, 8.0f), 0.0f));
        rb->AddTorque(Vec3(Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f),
                           Random::Range(-1000.0f, 1000.0f)));
    }
};

// No Rigidbody is added, so the box is scenery that stays put. Triggers get a probe too, which
// puts their events into the hash.
GameObject* StaticBox(const char* name, const Vec3& at, const Vec3& size, bool trigger,
                      const PhysicsMaterial& material = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    box->setMaterial(material);
    go->AddComponent<PhysicsProbe>();
    return go;
}

// back is the direction out of the pitch, +1 or -1, and mirrors everything behind the line. For z
// = 52.5 and back = 1 the net's back stands at 54.5, while the area reaches from 36.5 to the line
// at 52.5.
void BuildGoal(float z, float back) {
    const PhysicsMaterial frame = PhysicsMaterial::GoalFrame();
    const PhysicsMaterial net = PhysicsMaterial::Net();
    StaticBox("PostL", Vec3(-3.72f, 1.22f, z), Vec3(0.12f, 2.44f, 0.12f), false, frame);
    StaticBox("PostR", Vec3(3.72f, 1.22f, z), Vec3(0.12f, 2.44f, 0.12f), false, frame);
    // 7.56 wide to end flush with the posts' outer faces: 3.72 + 0.06 on each side.
    StaticBox("Bar", Vec3(0.0f, 2.44f, z), Vec3(7.56f, 0.12f, 0.12f), false, frame);
    StaticBox("NetBack", Vec3(0.0f, 1.22f, z + back * 2.0f), Vec3(7.5f, 2.44f, 0.05f), false, net);
    StaticBox("NetTop", Vec3(0.0f, 2.44f, z + back), Vec3(7.5f, 0.05f, 2.0f), false, net);
    StaticBox("Goal", Vec3(0.0f, 1.2f, z + back), Vec3(7.3f, 2.3f, 1.8f), true);
    StaticBox("GoalLine", Vec3(0.0f, 1.0f, z + back * 1.5f), Vec3(80.0f, 3.0f, 2.0f), true);
    StaticBox("Area", Vec3(0.0f, 1.0f, z - back * 8.0f), Vec3(40.0f, 2.0f, 16.0f), true);
}

void BuildMatch() {
    // Centred half a metre down, so the top surface lies at y = 0, where the players' feet are.
    GameObject* pitch = StaticBox("Pitch", Vec3(0.0f, -0.5f, 0.0f), Vec3(80.0f, 1.0f, 120.0f),
                                  false, PhysicsMaterial::Grass());
    (void)pitch;
    BuildGoal(52.5f, 1.0f);
    BuildGoal(-52.5f, -1.0f);
    StaticBox("SideL", Vec3(-35.0f, 1.0f, 0.0f), Vec3(2.0f, 3.0f, 110.0f), true);
    StaticBox("SideR", Vec3(35.0f, 1.0f, 0.0f), Vec3(2.0f, 3.0f, 110.0f), true);
    StaticBox("Board", Vec3(0.0f, 0.5f, 57.0f), Vec3(60.0f, 1.0f, 0.3f), false);

    GameObject* ball = GameObject::Create("Ball");
    ball->setTag("Ball");
    ball->transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    BallPhysics::Setup(*ball);
    ball->AddComponent<PhysicsProbe>();
    ball->AddComponent<Kicker>();
    // A child of the ball, so the trigger sphere travels with it.
    GameObject* pickUp = GameObject::Create("PickUp", &ball->transform());
    auto* sphere = pickUp->AddComponent<SphereCollider>();
    sphere->setRadius(0.8f);
    sphere->setIsTrigger(true);
    pickUp->AddComponent<PhysicsProbe>();

    GameObject* crate = GameObject::Create("Crate");
    crate->transform().setPosition(Vec3(6.0f, 0.5f, 6.0f));
    crate->AddComponent<BoxCollider>()->setSize(Vec3(1.0f));
    crate->AddComponent<Rigidbody>()->setMass(5.0f);
    crate->AddComponent<PhysicsProbe>();

    for (int i = 0; i < 10; ++i) {
        GameObject* p = GameObject::Create("Player");
        // Two rows facing each other across the middle: i = 3 starts at x = -8, z = 15.
        p->transform().setPosition(
            Vec3(-20.0f + 4.0f * static_cast<float>(i), 0.0f, i % 2 ? 15.0f : -15.0f));
        p->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        // Half the height up, so the capsule's bottom is at the transform's own position.
        capsule->setCenter(Vec3(0.0f, 0.9f, 0.0f));
        p->AddComponent<PhysicsProbe>();
        p->AddComponent<Chaser>()->speed = 3.0f + 0.3f * static_cast<float>(i);
    }
}

// A warm-up scene with bodies but no random draws, to leave Bullet in a used state.
void BuildWarmup() {
    StaticBox("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f), false);
    for (int i = 0; i < 5; ++i) {
        GameObject* b = GameObject::Create("Drop");
        b->transform().setPosition(
            Vec3(0.3f * static_cast<float>(i), 1.0f + static_cast<float>(i), 0.0f));
        BallPhysics::Setup(*b);
    }
}

// Mixes in raw bytes one at a time, xor then multiply, with unsigned wrap-around, so order counts
// and a single differing bit matters: even 0.0 and -0.0 hash differently. Add only types without
// padding, whose bytes would be indeterminate.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Add(const Vec3& v) { Bytes(&v, sizeof v); }
    void Add(const Quat& q) { Bytes(&q, sizeof q); }
    void Add(int v) { Bytes(&v, sizeof v); }
};

struct Outcome {
    uint64_t hash;
    int events;
};

Outcome RunMatch(uint64_t seed, bool warmupFirst) {
    SceneManager::ClearRegistry();
    SceneManager::Register("Warmup", BuildWarmup);
    SceneManager::Register("Match", BuildMatch);
    // Declared before the runtime, which is handed its address, so it is destroyed after it.
    PhysicsWorld world;
    TestRuntime t(seed);
    t.runtime().AddService(&world);
    if (warmupFirst) {
        // Runs under the same runtime and seed as the match; a random draw in here would start the
        // match further along the sequence.
        SceneManager::LoadScene("Warmup");
        t.Frames(61, Time::kFixedDeltaTime);
    }
    SceneManager::LoadScene("Match");
    t.Frames(kSteps, Time::kFixedDeltaTime);

    Hasher hash;
    int events = 0;
    const std::vector<GameObject*> all = t.runtime().AllObjects();
    // Objects by their place in creation order: ids run on across scenes.
    auto indexOf = [&](const GameObject* go) {
        return static_cast<int>(std::find(all.begin(), all.end(), go) - all.begin());
    };
    for (GameObject* go : all) {
        hash.Add(go->transform().position());
        hash.Add(go->transform().rotation());
        if (auto* rb = go->GetComponent<Rigidbody>()) {
            hash.Add(rb->velocity());
            hash.Add(rb->angularVelocity());
        }
        if (auto* probe = go->GetComponent<PhysicsProbe>()) {
            for (const auto& e : probe->events) {
                // Only the first letter of the event's name is hashed, so kinds sharing a letter
                // look alike here.
                hash.Add(static_cast<int>(e.what[0]));
                hash.Add(indexOf(e.other->gameObject()));
            }
            events += static_cast<int>(probe->events.size());
        }
    }
    SceneManager::ClearRegistry();
    return {hash.h, events};
}

TEST(PhysicsDeterminism, SameSeedSameStateAfterTenThousandSteps) {
    const Outcome first = RunMatch(7, false);
    // Without this an empty or motionless scene would pass the comparisons below.
    EXPECT_GT(first.events, 200) << "the scene should be busy";
    const Outcome second = RunMatch(7, false);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.events, second.events);
    const Outcome afterWarmup = RunMatch(7, true);
    EXPECT_EQ(first.hash, afterWarmup.hash) << "a fresh Bullet world for every scene";
    EXPECT_EQ(first.events, afterWarmup.events);
    // The counter-check: a hash that ignored the state would match for every seed.
    EXPECT_NE(RunMatch(8, false).hash, first.hash) << "the hash sees the state";
}

}  // namespace
}  // namespace tl::test
