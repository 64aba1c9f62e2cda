// bench_core: the cost of the runtime's frame and of the settings store (Google Benchmark).
//   an empty frame; a frame with 1000 objects each carrying components; a tag lookup among
//   them; one settings write (committed, as every Set is), a pair of writes in one
//   transaction, a write and a flush, and a read.
#include <unistd.h>
#include <filesystem>
#include <string>

#include "MicroBench.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"

namespace {

using namespace tl;

constexpr float kFrame = 1.0f / 60.0f;

// Typical per-frame work of a game component: read and move its transform.
struct Mover : Component {
    float phase = 0.0f;
    void FixedUpdate() override { phase += 0.02f; }
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += 0.001f;
        transform().setLocalPosition(p);
    }
};
struct Idle : Component {};

void BuildObjects() {
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("obj" + std::to_string(i));
        go->setTag(i % 2 ? "PlayerTeam1" : "OponentTeam");
        go->AddComponent<Mover>();
        go->AddComponent<Idle>();
    }
}

// Calls too short for a clock reading of their own: the mean only.
void FrameEmptyScene(benchmark::State& state) {
    Runtime rt(1);
    for (auto _ : state) rt.RunFrame(kFrame);
}
BENCHMARK(FrameEmptyScene);

void Frame1000ObjectsWith2Components(benchmark::State& state) {
    Runtime rt(1);
    BuildObjects();
    bench::TimeEachCall(state, [&] { rt.RunFrame(kFrame); });
}
BENCHMARK(Frame1000ObjectsWith2Components)->Unit(benchmark::kMicrosecond);

void FindWithTagAmong1000(benchmark::State& state) {
    Runtime rt(1);
    BuildObjects();
    for (auto _ : state) benchmark::DoNotOptimize(GameObject::FindWithTag("OponentTeam"));
}
BENCHMARK(FindWithTagAmong1000);

// A settings file in a folder of its own, removed afterwards.
class SettingsFile {
public:
    SettingsFile() {
        char pattern[] = "/tmp/touchline-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) dir_ = dir;
    }
    ~SettingsFile() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path path() const { return dir_ / "settings.db"; }

private:
    std::filesystem::path dir_;
};

void SettingsSetIntCommitted(benchmark::State& state) {
    SettingsFile file;
    SettingsStore store(file.path());
    int n = 0;
    bench::TimeEachCall(state, [&] { store.SetInt("COINS_KEY", ++n); });
}
BENCHMARK(SettingsSetIntCommitted)->Unit(benchmark::kMicrosecond);

void SettingsPairInOneTransaction(benchmark::State& state) {
    SettingsFile file;
    SettingsStore store(file.path());
    int n = 0;
    bench::TimeEachCall(state, [&] {
        SettingsStore::Transaction purchase(store);
        store.SetInt("COINS_KEY", ++n);
        store.SetInt("kit_3", n & 1);
    });
}
BENCHMARK(SettingsPairInOneTransaction)->Unit(benchmark::kMicrosecond);

void SettingsSetIntAndFlush(benchmark::State& state) {
    SettingsFile file;
    SettingsStore store(file.path());
    int n = 0;
    bench::TimeEachCall(state, [&] {
        store.SetInt("COINS_KEY", ++n);
        store.Flush();
    });
}
BENCHMARK(SettingsSetIntAndFlush)->Unit(benchmark::kMicrosecond);

void SettingsGetInt(benchmark::State& state) {
    SettingsFile file;
    SettingsStore store(file.path());
    store.SetInt("COINS_KEY", 50);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("COINS_KEY", 50));
}
BENCHMARK(SettingsGetInt);

}  // namespace

BENCHMARK_MAIN();
