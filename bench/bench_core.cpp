// bench_core: the cost of the runtime's frame and of a settings write.
//   empty frame; a frame with 1000 objects each carrying components; one settings write
//   (committed, as every Set is) and one flush.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchUtil.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"

namespace {

using namespace tl;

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

}  // namespace

int main() {
    constexpr float kFrame = 1.0f / 60.0f;
    {
        Runtime rt(1);
        bench::Print("frame: empty scene", bench::Measure(20000, 200, [&] { rt.RunFrame(kFrame); }));
    }
    {
        Runtime rt(1);
        for (int i = 0; i < 1000; ++i) {
            GameObject* go = GameObject::Create("obj" + std::to_string(i));
            go->setTag(i % 2 ? "PlayerTeam1" : "OponentTeam");
            go->AddComponent<Mover>();
            go->AddComponent<Idle>();
        }
        bench::Print("frame: 1000 objects x 2 components",
                     bench::Measure(5000, 100, [&] { rt.RunFrame(kFrame); }));
        bench::Print("lookup: FindWithTag among 1000",
                     bench::Measure(20000, 100, [&] { (void)GameObject::FindWithTag("OponentTeam"); }));
    }
    {
        char pattern[] = "/tmp/touchline-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return 1;
        SettingsStore store(std::filesystem::path(dir) / "settings.db");
        int n = 0;
        bench::Print("settings: SetInt (committed)",
                     bench::Measure(2000, 20, [&] { store.SetInt("COINS_KEY", ++n); }));
        bench::Print("settings: SetInt + Flush",
                     bench::Measure(200, 5, [&] {
                         store.SetInt("COINS_KEY", ++n);
                         store.Flush();
                     }));
        bench::Print("settings: GetInt",
                     bench::Measure(20000, 100, [&] { (void)store.GetInt("COINS_KEY", 50); }));
        std::filesystem::remove_all(dir);
    }
    return 0;
}
