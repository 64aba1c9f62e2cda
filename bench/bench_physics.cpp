// bench_physics: the cost of one physics step of a full match scene through the
// PhysicsWorld service (pose sync, Bullet step, write-back, trigger and contact
// bookkeeping) beside the bare Bullet world step with the same bodies (Google Benchmark).
//
// Scene: pitch, 20 outfield footballers and 2 keepers as kinematic capsules moved every
// step, the ball, both goal frames (posts and crossbar) and nets as static boxes, 2 goal
// triggers, 4 line triggers, 2 penalty areas and the ball's pick-up sphere.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MicroBench.h"
#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"

namespace tl {
namespace {

// Builds one match-like scene in a PhysicsWorld and times several ways of working on it. main lays
// out the scene, runs 500 warm-up steps and then publishes the world and the scene through two
// globals, because a benchmark function receives nothing but its State. The benchmarks share that
// scene and its step counter, so each starts from whatever the one before it left. Full steps go
// through Match::Place first, then the world step.
constexpr float kDt = Time::kFixedDeltaTime;

// Sizes are full edge lengths around the centre: the pitch, 1 high and centred at y -0.5, has its
// top at 0.
GameObject* Box(const char* name, const Vec3& at, const Vec3& size, bool trigger,
                const PhysicsMaterial& material = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    box->setMaterial(material);
    return go;
}

// z is the goal line and back is +1 or -1, pointing away from the pitch, so one set of offsets
// serves both ends. With z 52.5 and back 1 the back net stands at 54.5 and the area, centred at
// 44.25, covers 36 to 52.5; with -52.5 and -1 the same figures come out negated.
void Goal(float z, float back) {
    const PhysicsMaterial frame = PhysicsMaterial::GoalFrame();
    const PhysicsMaterial net = PhysicsMaterial::Net();
    Box("PostL", Vec3(-3.72f, 1.22f, z), Vec3(0.12f, 2.44f, 0.12f), false, frame);
    Box("PostR", Vec3(3.72f, 1.22f, z), Vec3(0.12f, 2.44f, 0.12f), false, frame);
    Box("Bar", Vec3(0.0f, 2.44f, z), Vec3(7.56f, 0.12f, 0.12f), false, frame);
    Box("NetBack", Vec3(0.0f, 1.22f, z + 2.0f * back), Vec3(7.5f, 2.44f, 0.05f), false, net);
    Box("NetTop", Vec3(0.0f, 2.44f, z + back), Vec3(7.5f, 0.05f, 2.0f), false, net);
    Box("NetL", Vec3(-3.75f, 1.22f, z + back), Vec3(0.05f, 2.44f, 2.0f), false, net);
    Box("NetR", Vec3(3.75f, 1.22f, z + back), Vec3(0.05f, 2.44f, 2.0f), false, net);
    // 1.8 deep and centred 1 behind the line, so it covers 0.1 to 1.9 behind it and starts just
    // past the posts, which reach 0.06.
    Box("GoalTrigger", Vec3(0.0f, 1.2f, z + back), Vec3(7.3f, 2.3f, 1.8f), true);
    Box("GoalLine", Vec3(0.0f, 1.5f, z + 1.5f * back), Vec3(70.0f, 3.0f, 1.0f), true);
    Box("Area", Vec3(0.0f, 1.0f, z - 8.25f * back), Vec3(40.3f, 2.0f, 16.5f), true);
}

struct Match {
    std::vector<GameObject*> players;  // outfield and keepers
    GameObject* ball = nullptr;
    int step = 0;

    void Build() {
        Box("Pitch", Vec3(0.0f, -0.5f, 0.0f), Vec3(80.0f, 1.0f, 120.0f), false,
            PhysicsMaterial::Grass());
        Goal(52.5f, 1.0f);
        Goal(-52.5f, -1.0f);
        Box("TouchLineL", Vec3(-34.5f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 105.0f), true);
        Box("TouchLineR", Vec3(34.5f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 105.0f), true);

        ball = GameObject::Create("Ball");
        ball->setTag("Ball");
        ball->transform().setPosition(Vec3(0.0f, BallPhysics::kRadius, 0.0f));
        BallPhysics::Setup(*ball);
        // A child of the ball's transform, so the trigger travels with the ball.
        GameObject* pickUp = GameObject::Create("PickUp", &ball->transform());
        auto* sphere = pickUp->AddComponent<SphereCollider>();
        sphere->setRadius(0.9f);
        sphere->setIsTrigger(true);

        // The order matters: Place treats indices 0 to 19 as outfield players and 20 and 21 as the
        // keepers.
        for (int i = 0; i < 22; ++i) {
            GameObject* p = GameObject::Create(i < 20 ? "Player" : "GoalKeeper");
            auto* rb = p->AddComponent<Rigidbody>();
            rb->setIsKinematic(true);
            auto* capsule = p->AddComponent<CapsuleCollider>();
            capsule->setRadius(0.35f);
            capsule->setHeight(1.8f);
            // Half the height is 0.9, so a centre at 0.91 leaves the lower end 0.01 above the
            // pitch.
            capsule->setCenter(Vec3(0.0f, 0.91f, 0.0f));
            players.push_back(p);
        }
        Place();
    }

    // Footballers run circles of different sizes around their spots; keepers pace their
    // lines; the ball is struck about every two seconds.
    void Place() {
        // Time comes from the step count, not a clock, so the paths do not depend on the speed of
        // the machine.
        const float t = static_cast<float>(step) * kDt;
        for (size_t i = 0; i < players.size(); ++i) {
            const float f = static_cast<float>(i);
            Vec3 p;
            if (i < 20) {
                const float r = 3.0f + 0.5f * f;
                // Adding f shifts the starting angle, so the players are not all at the same point
                // of their circles.
                const float a = t * (0.8f + 0.05f * f) + f;
                p = Vec3(-30.0f + 3.0f * f + r * std::cos(a), 0.0f,
                         (i % 2 ? 12.0f : -12.0f) + r * std::sin(a));
            } else {
                p = Vec3(3.0f * std::sin(t + f), 0.0f, i == 20 ? 51.5f : -51.5f);
            }
            players[i]->transform().setPosition(p);
        }
        if (step % 100 == 0) {
            Vec3 dir = -ball->transform().position();
            dir.y = 0.0f;
            // Strikes aim at the centre spot. Within 1 unit of it the direction is too short to
            // rely on, and at zero length it could not be normalized, so a fixed unit vector is
            // used.
            dir = glm::length(dir) > 1.0f ? glm::normalize(dir) : Vec3(0.6f, 0.0f, 0.8f);
            auto* rb = ball->GetComponent<Rigidbody>();
            // step is a multiple of 100 here, so step % 700 runs through 0, 100, up to 600 and the
            // speed goes from 10 to about 27.1; at step 300 it is 10 + 300 / 35, about 18.6.
            rb->setVelocity(dir * (10.0f + static_cast<float>(step % 700) / 35.0f) +
                            Vec3(0.0f, 3.0f, 0.0f));
            rb->AddTorque(Vec3(400.0f, -300.0f, 200.0f));
        }
        // Counted after the strike test, so the very first call, made by Build, sees step 0 and
        // strikes the ball.
        ++step;
    }
};

// The one scene every benchmark below steps on.
PhysicsWorld* gWorld = nullptr;
Match* gMatch = nullptr;

// The footballers move first, so the step works on their new poses.
void ServiceStep() {
    gMatch->Place();
    gWorld->PhysicsStep(kDt);
}

// Place without a world step: the share of PhysicsWorldStep that is spent on moving.
void Moving22Footballers(benchmark::State& state) {
    bench::TimeEachCall(state, [] { gMatch->Place(); });
}
BENCHMARK(Moving22Footballers)->Unit(benchmark::kMicrosecond);

// Includes the moving above.
void PhysicsWorldStep(benchmark::State& state) {
    bench::TimeEachCall(state, ServiceStep, &gAllocations);
}
BENCHMARK(PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// Place is not called, so the footballers stand still and the figure holds no moving cost.
void BareBulletStepSameBodies(benchmark::State& state) {
    bench::TimeEachCall(state, [] { gWorld->StepBulletOnly(kDt); });
}
BENCHMARK(BareBulletStepSameBodies)->Unit(benchmark::kMicrosecond);

void PhysicsWorldStepKinematicContactsOff(benchmark::State& state) {
    gWorld->setKinematicContacts(false);
    bench::TimeEachCall(state, ServiceStep);
    // The world is shared, so the setting is put back for whatever runs next.
    gWorld->setKinematicContacts(true);
}
BENCHMARK(PhysicsWorldStepKinematicContactsOff)->Unit(benchmark::kMicrosecond);

void RaycastAcrossThePitch(benchmark::State& state) {
    RaycastHit hit;
    bench::TimeEachCall(state, [&] {
        // The hit is otherwise unused; DoNotOptimize keeps the compiler from dropping the call.
        // The ray runs corner to corner, passing x 30 at z 50.
        benchmark::DoNotOptimize(
            Physics::Raycast(Vec3(-30.0f, 1.0f, -50.0f), Vec3(0.6f, 0.0f, 1.0f), hit));
    });
}
BENCHMARK(RaycastAcrossThePitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    using namespace tl;
    benchmark::Initialize(&argc, argv);
    // Declared before the runtime so that it is destroyed after it, since the runtime is handed a
    // pointer to it.
    PhysicsWorld world;
    Runtime runtime(1);
    runtime.AddService(&world);
    Match match;
    match.Build();
    for (int i = 0; i < 500; ++i) {  // the ball in play, the contacts found
        match.Place();
        world.PhysicsStep(kDt);
    }
    // Both must be set before the benchmarks run, as their bodies dereference them unchecked.
    gWorld = &world;
    gMatch = &match;
    benchmark::AddCustomContext("colliders", std::to_string(world.colliderCount()));
    benchmark::AddCustomContext("fixed step (s)", std::to_string(kDt));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
