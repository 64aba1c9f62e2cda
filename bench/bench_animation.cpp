// bench_animation: the per-frame cost of animating a match's 24 humanoids (22 footballers
// and 2 goalkeepers) in the AnimationSystem:
//   state machines only; with the two bone objects the match code follows (head and right
//   hand, as headless matches run); and with skin matrices for the renderer as well.
// The footballers run, walk, pass and shoot on a fixed rota so the blends, crossfades and
// events are those of play.
#include <cstdio>
#include <vector>

#include "BenchUtil.h"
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

}  // namespace

int main() {
    constexpr float kFrame = 1.0f / 60.0f;
    struct Case {
        const char* what;
        bool boneObjects;
        bool skinning;
    };
    const Case cases[] = {
        {"24 humanoids: state machines only", false, false},
        {"24 humanoids: + head and hand bone objects", true, false},
        {"24 humanoids: + skin matrices (windowed)", true, true},
    };
    for (const Case& c : cases) {
        Runtime rt(1);
        AnimationSystem anim(c.skinning);
        rt.AddService(&anim);
        Match match(c.boneObjects, c.skinning);
        rt.RunFrame(kFrame);  // starts every state machine
        bench::Print(c.what, bench::Measure(6000, 600, [&] {
                         match.Drive();
                         anim.Animate(kFrame);
                     }));
        rt.RemoveService(&anim);
    }
    {
        Runtime rt(1);
        AnimationSystem anim(false);
        rt.AddService(&anim);
        Match match(false, false);
        rt.RunFrame(kFrame);
        bench::Print("24 humanoids: skinMatrices() asked of each", bench::Measure(6000, 600, [&] {
                         match.Drive();
                         anim.Animate(kFrame);
                         for (Animator* a : match.footballers) (void)a->skinMatrices();
                         for (Animator* a : match.keepers) (void)a->skinMatrices();
                     }));
        rt.RemoveService(&anim);
    }
    return 0;
}
