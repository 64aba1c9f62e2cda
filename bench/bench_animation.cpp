// bench_animation: the per-frame cost of animating a match's 24 humanoids (22 footballers
// and 2 goalkeepers) in the AnimationSystem (Google Benchmark):
//   state machines only; with the two bone objects the match code follows (head and right
//   hand, as headless matches run); and with skin matrices for the renderer as well.
// The footballers run, walk, pass and shoot on a fixed rota so the blends, crossfades and
// events are those of play.
#include <cstdio>
#include <optional>
#include <vector>

#include "MicroBench.h"
#include "content/FootballerAnimator.h"
#include "content/GoalkeeperAnimator.h"
#include "content/HumanoidModel.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/Runtime.h"

namespace {

using namespace tl;

struct Match {
    std::vector<Animator*> footballers;
    std::vector<Animator*> keepers;
    long frame = 0;

    Match(bool boneObjects, bool dressed) {
        for (int i = 0; i < 24; ++i) {
            GameObject* go = GameObject::Create(i < 22 ? "Player" : "GoalKeeper");
            go->transform().setPosition(
                Vec3(static_cast<float>(i % 6) * 8.0f, 0.0f, static_cast<float>(i / 6) * 12.0f));
            if (dressed) HumanoidModel::Dress(*go, KitColors{}, i >= 22);
            Animator* a = i < 22 ? FootballerAnimator::AddTo(*go) : GoalkeeperAnimator::AddTo(*go);
            if (boneObjects) {
                a->GetBoneObject("mixamorig:Head");
                a->GetBoneObject("RightHand");
            }
            (i < 22 ? footballers : keepers).push_back(a);
        }
    }

    // What the match logic would ask of them this frame.
    void Drive() {
        ++frame;
        for (size_t i = 0; i < footballers.size(); ++i) {
            Animator* a = footballers[i];
            const long phase = (frame + static_cast<long>(i) * 37) % 240;
            if (phase == 0) {
                a->SetBool("moving", true);
                a->SetFloat("BlendVal", static_cast<float>(i % 3));
            } else if (phase == 150) {
                a->SetBool("action", true);
                a->SetFloat("BlendAction", static_cast<float>(i % 2));
                a->SetTrigger("fiction");
            } else if (phase == 200) {
                a->SetBool("action", false);
                a->SetBool("moving", false);
            }
        }
        for (Animator* k : keepers) {
            const long phase = frame % 300;
            k->SetBool("walk", phase > 60 && phase < 120);
            k->SetBool("JumpLeft", phase >= 200 && phase < 260);
        }
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// A match of humanoids animated by their own system, every state machine started.
struct Animated {
    Runtime rt{1};
    AnimationSystem anim;
    std::optional<Match> match;  // made once the system is in place
    Animated(bool boneObjects, bool skinning) : anim(skinning) {
        rt.AddService(&anim);
        match.emplace(boneObjects, skinning);
        rt.RunFrame(kFrame);  // starts every state machine
    }
    ~Animated() { rt.RemoveService(&anim); }
    void Frame() {
        match->Drive();
        anim.Animate(kFrame);
    }
};

void StateMachinesOnly(benchmark::State& state) {
    Animated a(false, false);
    bench::TimeEachCall(state, [&] { a.Frame(); });
}
BENCHMARK(StateMachinesOnly)->Unit(benchmark::kMicrosecond);

void WithHeadAndHandBoneObjects(benchmark::State& state) {
    Animated a(true, false);
    bench::TimeEachCall(state, [&] { a.Frame(); });
}
BENCHMARK(WithHeadAndHandBoneObjects)->Unit(benchmark::kMicrosecond);

void WithSkinMatricesWindowed(benchmark::State& state) {
    Animated a(true, true);
    bench::TimeEachCall(state, [&] { a.Frame(); });
}
BENCHMARK(WithSkinMatricesWindowed)->Unit(benchmark::kMicrosecond);

void SkinMatricesAskedOfEach(benchmark::State& state) {
    Animated a(false, false);
    bench::TimeEachCall(state, [&] {
        a.Frame();
        for (Animator* x : a.match->footballers) benchmark::DoNotOptimize(x->skinMatrices());
        for (Animator* x : a.match->keepers) benchmark::DoNotOptimize(x->skinMatrices());
    });
}
BENCHMARK(SkinMatricesAskedOfEach)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
