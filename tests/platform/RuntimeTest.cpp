// Runtime: callback order, time scale, continuations, scene loads, holders, lookups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/KeepFirst.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::kFrame;
using test::TestRuntime;

// Shared by every Recorder, so hooks of different objects land in one sequence and their relative
// order can be compared. The fixture empties it before each test.
std::vector<std::string> gCalls;

// Records every hook it gets, prefixed with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Builds entries such as "s:Awake" from label "s" and hook "Awake", the exact form the
    // expected lists use.
    void Note(const char* what) { gCalls.push_back(label_ + ":" + what); }
    std::string label_;
};

// Keeps only the first occurrence of each call, to read the order of first times.
std::vector<std::string> FirstOccurrences(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        // Linear search that leaves the order alone: Update, LateUpdate, Update, FixedUpdate
        // becomes Update, LateUpdate, FixedUpdate. Frame hooks repeat, so comparing the raw log
        // would tie a test to its number of frames.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

class RuntimeTest : public ::testing::Test {
protected:
    // The call log, the scene registry and the resource table outlive a single test, so what an
    // earlier test left must go before the next one registers its own.
    void SetUp() override {
        gCalls.clear();
        SceneManager::ClearRegistry();
        Resources::Clear();
    }
    // Scene builders may capture locals of the test body by reference, such as the build counter
    // in the scene load test. They are dropped here so that none outlives its test.
    void TearDown() override { SceneManager::ClearRegistry(); }
};

// The late object gets FixedUpdate before Update while the scene object gets them the other way
// round. After two frames 0.0333 s have passed and one step has used 0.02 s, leaving 0.0133 s. The
// next frame adds 0.0167 s, which makes 0.03 s, so a step is due before that frame's Update.
TEST_F(RuntimeTest, CallbackOrderForSceneAndRuntimeObjects) {
    SceneManager::Register("Pitch", [] {
        GameObject* go = GameObject::Create("scene");
        go->AddComponent<Recorder>("s");
    });
    TestRuntime t;
    SceneManager::LoadScene("Pitch");
    t.Frames(2);  // 2 frames of 1/60 s: the second holds the first 0.02 s physics step

    GameObject* late = GameObject::Create("late");
    late->AddComponent<Recorder>("r");  // created between frames: awake at once
    t.Frames(2);
    // Both objects are torn down in the order of the Destroy calls, and each gets OnDisable and
    // OnDestroy before the next object's turn.
    GameObject::Destroy(GameObject::Find("scene"));
    GameObject::Destroy(late);
    t.Frames(1);

    const std::vector<std::string> expected = {
        "s:Awake",  "s:OnEnable", "s:Start",     "s:Update",     "s:LateUpdate", "s:FixedUpdate",
        "r:Awake",  "r:OnEnable", "r:Start",     "r:FixedUpdate", "r:Update",    "r:LateUpdate",
        "s:OnDisable", "s:OnDestroy", "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(FirstOccurrences(gCalls), expected);
    // A physics step never runs before Start, and nothing runs after OnDestroy.
    EXPECT_EQ(gCalls.back(), "r:OnDestroy");
    EXPECT_EQ(GameObject::Find("scene"), nullptr);
}

TEST_F(RuntimeTest, TemplateObjectsWakeAfterTheWholeTreeIsBuilt) {
    TestRuntime t;
    // A component that looks up its sibling, which the template adds after it.
    struct Needy : Component {
        bool sawSibling = false;
        // With Awake run from inside AddComponent this lookup would give null, because the builder
        // adds the Recorder one line after Needy.
        void Awake() override { sawSibling = gameObject()->GetComponent<Recorder>() != nullptr; }
    };
    auto tmpl = ObjectTemplate::Make("Dialog", [](GameObject& root) {
        root.AddComponent<Needy>();
        root.AddComponent<Recorder>("d");
        GameObject* child = GameObject::Create("child", &root.transform());
        child->SetActive(false);  // inactive children wake when first activated
        child->AddComponent<Recorder>("c");
    });
    Resources::Register("SubMenus/Dialog", tmpl);
    GameObject* root = GameObject::Instantiate("SubMenus/Dialog");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetComponent<Needy>()->sawSibling);
    // Compared as a whole list, so any "c:" entry from the inactive child would fail here.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"d:Awake", "d:OnEnable"}));
    root->transform().GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(gCalls.back(), "c:OnEnable");
    // A missing template is skipped with one line.
    Log::StartCapture();
    EXPECT_EQ(GameObject::Instantiate("SubMenus/Nothing"), nullptr);
    EXPECT_EQ(GameObject::Instantiate("SubMenus/Nothing"), nullptr);
    // Two failed calls for the same path, yet one log line: the miss is reported once and not per
    // attempt.
    EXPECT_EQ(Log::CountOf("SubMenus/Nothing"), 1);
    Log::StopCapture();
}

TEST_F(RuntimeTest, DeactivatingAParentDisablesTheSubtreeOnce) {
    TestRuntime t;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("c");
    // Drops the Awake and OnEnable entries from the set-up, so the exact comparisons below see
    // only what SetActive causes.
    gCalls.clear();
    parent->SetActive(false);
    child->SetActive(false);  // already off in the hierarchy: no second OnDisable
    EXPECT_EQ(gCalls, std::vector<std::string>{"c:OnDisable"});
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(gCalls.size() == 1);  // parent still off
    // The child's own flag was switched on while the parent was off. Turning the parent on is
    // therefore enough to enable it, with no further call on the child.
    parent->SetActive(true);
    EXPECT_EQ(gCalls.back(), "c:OnEnable");
}

// Counts physics steps and frames separately, and serves other tests as a plain component that can
// own continuations.
struct StepCounter : Component {
    int fixed = 0;
    int frames = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
};

TEST_F(RuntimeTest, TimeScaleZeroStopsStepsAndGameTimeButNotRealTime) {
    TestRuntime t;
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    int gameRuns = 0;
    int realRuns = 0;
    // Same delay on two clocks: Invoke counts scaled game time, InvokeRealtime counts time that
    // the scale does not touch. At scale 1 both come due within the second simulated below.
    counter->Invoke(0.5f, [&] { ++gameRuns; });
    counter->InvokeRealtime(0.5f, [&] { ++realRuns; });

    t.Seconds(1.0f);
    EXPECT_EQ(counter->fixed, 50);  // 1 s of 0.02 s steps
    EXPECT_EQ(gameRuns, 1);
    EXPECT_EQ(realRuns, 1);

    Time::setTimeScale(0.0f);
    counter->fixed = 0;
    counter->Invoke(0.1f, [&] { ++gameRuns; });
    counter->InvokeRealtime(0.1f, [&] { ++realRuns; });
    // Compared for exact equality later, since at scale 0 game time must not creep even by a
    // rounding error.
    const double gameTime = Time::time();
    t.Seconds(2.0f);
    EXPECT_EQ(counter->fixed, 0);
    // The frame counter is not reset, so it still holds about 60 frames from the first second. A
    // bound of 100 can be passed only if frames went on during the pause.
    EXPECT_GT(counter->frames, 100);  // frames go on
    EXPECT_EQ(gameRuns, 1);
    EXPECT_EQ(realRuns, 2);
    EXPECT_EQ(Time::time(), gameTime);

    Time::setTimeScale(1.0f);
    // The 0.1 s continuation set during the pause was frozen, not lost: it comes due within these
    // 0.2 s, which also hold 0.2 / 0.02 = 10 steps.
    t.Seconds(0.2f);
    EXPECT_EQ(gameRuns, 2);
    EXPECT_EQ(counter->fixed, 10);

    // Half speed: half the steps.
    Time::setTimeScale(0.5f);
    counter->fixed = 0;
    t.Seconds(1.0f);
    // One real second at scale 0.5 is 0.5 s of game time, and 0.5 / 0.02 = 25.
    EXPECT_EQ(counter->fixed, 25);
}

TEST_F(RuntimeTest, ContinuationsRunInDueOrderAndDieWithTheirOwner) {
    TestRuntime t;
    auto* a = GameObject::Create("a")->AddComponent<StepCounter>();
    auto* b = GameObject::Create("b")->AddComponent<StepCounter>();
    std::vector<std::string> ran;
    a->Invoke(0.30f, [&] { ran.push_back("a0.30"); });
    // This and the next continuation share a delay of 0.10 s. The expected list has b before a, so
    // ties run in the order of the Invoke calls.
    b->Invoke(0.10f, [&] { ran.push_back("b0.10"); });
    a->Invoke(0.10f, [&] { ran.push_back("a0.10"); });
    const uint64_t cancelled = a->Invoke(0.2f, [&] { ran.push_back("cancelled"); });
    b->Invoke(0.5f, [&] { ran.push_back("b-dead"); });
    a->CancelInvoke(cancelled);
    // Long enough for the 0.30 s continuation and short of the 0.5 s one, so b is destroyed while
    // its own is still waiting.
    t.Seconds(0.4f);
    GameObject::Destroy(b->gameObject());
    t.Seconds(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"b0.10", "a0.10", "a0.30"}));
    // Cancelled and ownerless continuations must leave the queue, not merely be skipped when due.
    EXPECT_EQ(t.runtime().scheduler().pendingCount(), 0u);
}

// A persistent holder that keeps its first instance, like the screen catalogue.
struct Catalogue : Component {
    static inline Catalogue* mInstance = nullptr;
    void Awake() override { KeepFirstInstance(mInstance, this); }
    // Passes itself along, so that a destroyed duplicate does not clear the pointer to the
    // instance that was kept. The second visit to the menu below depends on this.
    void OnDestroy() override { ReleaseInstance(mInstance, this); }
};

TEST_F(RuntimeTest, SceneLoadKeepsPersistentObjectsAndResetsTimeScale) {
    int builds = 0;
    SceneManager::Register("Menu", [&] {
        ++builds;
        GameObject::Create("menu-object")->setTag("Header");
        GameObject::Create("catalogue")->AddComponent<Catalogue>();
    });
    SceneManager::Register("Match", [] { GameObject::Create("match-object"); });
    TestRuntime t;
    SceneManager::LoadScene("Menu");
    t.Frames(1);
    Catalogue* first = Catalogue::mInstance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");

    Time::setTimeScale(0.0f);  // a paused match left through a scene load
    SceneManager::LoadScene("Match");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");  // applied next frame
    t.Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameObject::Find("menu-object"), nullptr);
    EXPECT_NE(GameObject::Find("match-object"), nullptr);
    EXPECT_EQ(Catalogue::mInstance, first);
    EXPECT_NE(GameObject::Find("catalogue"), nullptr);

    // Back in the menu the scene brings a second catalogue: it destroys itself.
    SceneManager::LoadScene("Menu");
    // The first frame applies the load and builds the second catalogue, the next leaves time for
    // its removal before the objects are counted.
    t.Frames(2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Catalogue::mInstance, first);
    int catalogues = 0;
    // The comparison adds 1 for each match and 0 otherwise.
    for (GameObject* go : t.runtime().AllObjects()) catalogues += go->name() == "catalogue";
    EXPECT_EQ(catalogues, 1);

    // An unknown scene leaves the current one running.
    Log::StartCapture();
    SceneManager::LoadScene("Nowhere");
    t.Frames(1);
    EXPECT_EQ(Log::CountOf("Nowhere"), 1);
    Log::StopCapture();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
}

TEST_F(RuntimeTest, LookupsAreInCreationOrder) {
    TestRuntime t;
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("p" + std::to_string(i));
        // Objects 0, 2 and 4 get the first team's tag, 1 and 3 the other.
        go->setTag(i % 2 ? "OponentTeam" : "PlayerTeam1");
        made.push_back(go);
    }
    made[4]->setTag("PlayerTeam1");
    made[0]->setTag("Untagged");
    made[0]->setTag("PlayerTeam1");  // re-tagging keeps creation order, not tagging order
    const auto own = GameObject::FindGameObjectsWithTag("PlayerTeam1");
    EXPECT_EQ(own, (std::vector<GameObject*>{made[0], made[2], made[4]}));
    EXPECT_EQ(GameObject::FindWithTag("OponentTeam"), made[1]);
    made[1]->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("OponentTeam"), made[3]);
    EXPECT_EQ(GameObject::FindWithTagIncludingInactive("OponentTeam"), made[1]);
    // Shares its name with made[2], so Find has two candidates and must return the older one until
    // that is destroyed.
    GameObject* twin = GameObject::Create("p2");
    EXPECT_EQ(GameObject::Find("p2"), made[2]);
    GameObject::Destroy(made[2]);
    EXPECT_EQ(GameObject::Find("p2"), twin);  // destroy-pending objects are not found
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
}

TEST_F(RuntimeTest, RefsExpireWhenTheObjectIsFreed) {
    TestRuntime t;
    GameObject* go = GameObject::Create("ball");
    auto* c = go->AddComponent<StepCounter>();
    Ref<GameObject> ref(go);
    Ref<StepCounter> cref(c);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // alive until the end of the frame
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST_F(RuntimeTest, DestroyingAComponentKeepsItsObject) {
    TestRuntime t;
    GameObject* go = GameObject::Create("o");
    go->AddComponent<Recorder>("x");
    auto* counter = go->AddComponent<StepCounter>();
    t.Frames(1);
    GameObject::Destroy(go->GetComponent<Recorder>());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    t.Frames(1);
    // By now the removed component has left the object's list too, not just the lookups.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(go->GetComponent<StepCounter>(), counter);
    EXPECT_EQ(gCalls.back(), "x:OnDestroy");
}

TEST(RandomTest, BoundsRules) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 9);  // the upper bound is excluded
        sawLow |= v == 0;
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range
    // With reversed bounds the first argument comes back, the same as for an empty range.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Both ends of a real range can come up.
    bool sawMin = false, sawMax = false;
    // Hitting exactly 0 or 1 is rare among so many float values, hence the large cap. The loop
    // stops as soon as both have been seen.
    for (int i = 0; i < 200000000 && !(sawMin && sawMax); ++i) {
        const float f = Random::Range(0.0f, 1.0f);
        sawMin |= f == 0.0f;
        sawMax |= f == 1.0f;
    }
    EXPECT_TRUE(sawMin && sawMax);
    // Same seed, same sequence.
    Random::InitState(99);
    const int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace tl
