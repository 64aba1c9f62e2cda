// The match scene is built in the stadium, weather and pitch the stadium screen chose:
// each stadium's own stands, lights and sky, falling snow or rain when asked for, the pitch
// texture of "Ground"; values out of range build the defaults. What is played on stays the
// same: every collider and trigger of the scene is identical in every stadium.
#include <sstream>
#include <string>
#include <vector>

#include "MatchScene.h"
#include "content/Pitch.h"
#include "content/Stadium.h"
#include "content/Weather.h"
#include "economy/StadiumManager.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/MeshRenderer.h"
#include "platform/Runtime.h"
#include "platform/SphereCollider.h"

namespace tl::test {
namespace {

class MatchStadium : public MatchScene {
protected:
    ~MatchStadium() override { Choose(0, false, false); }

    static void Choose(int stadium, bool snow, bool rain) {
        StadiumManager::selectedStadium = stadium;
        StadiumManager::isSnow = snow;
        StadiumManager::isRaining = rain;
    }

    static MeshRenderer* RendererOf(const char* parent, const char* child) {
        GameObject* p = GameObject::Find(parent);
        if (!p) return nullptr;
        for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->gameObject()->name() == child) return r;
        }
        return nullptr;
    }

    // Whether `go` or what holds it moves (bodies, animated figures): those are where the
    // match put them this frame, not part of the ground.
    static bool Moves(GameObject* go) {
        for (Transform* t = &go->transform(); t; t = t->parent()) {
            GameObject* o = t->gameObject();
            if (o->GetComponent<Rigidbody>() || o->GetComponent<Animator>()) return true;
        }
        return false;
    }

    // Every fixed collider of the scene, in creation order: where it is, what shape and
    // size, and whether it is a trigger.
    static std::string Colliders() {
        std::ostringstream out;
        for (GameObject* go : Runtime::Current().AllObjects()) {
            if (Moves(go)) continue;
            for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
                if (c->gameObject() != go) continue;
                const Vec3 p = go->transform().position();
                out << go->name() << ' ' << static_cast<int>(c->shape()) << ' ' << c->isTrigger()
                    << ' ' << p.x << ',' << p.y << ',' << p.z;
                if (auto* b = dynamic_cast<BoxCollider*>(c)) {
                    out << " box " << b->size().x << ',' << b->size().y << ',' << b->size().z;
                } else if (auto* s = dynamic_cast<SphereCollider*>(c)) {
                    out << " sphere " << s->radius();
                } else if (auto* k = dynamic_cast<CapsuleCollider*>(c)) {
                    out << " capsule " << k->radius() << ',' << k->height();
                }
                out << '\n';
            }
        }
        return out.str();
    }
};

struct DressCase {
    int stadium;
    bool snow, rain;
    int ground;
    int builtStadium;  // what the scene must show
    int builtGround;
};

TEST_F(MatchStadium, TheMatchIsDressedInTheChosenStadiumWeatherAndPitch) {
    const DressCase cases[] = {
        {0, true, false, 1, 0, 1},
        {1, false, false, 2, 1, 2},
        {2, false, true, 3, 2, 3},
        {3, true, true, 4, 3, 4},
        {3, false, false, 1, 3, 1},
        {7, false, false, 0, 0, 1},  // out of range: the free stadium, the default pitch
        {-1, false, false, 9, 0, 1},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE("stadium " + std::to_string(c.stadium) + " ground " +
                     std::to_string(c.ground));
        ResetHolders();
        Choose(c.stadium, c.snow, c.rain);
        Prefs::SetInt(GameConstants::kGroundKey, c.ground);
        Load();
        const Stadium::Parts& parts = Stadium::Geometry(c.builtStadium);
        MeshRenderer* stands = RendererOf("Stadium", "Stands");
        ASSERT_NE(stands, nullptr);
        EXPECT_EQ(stands->mesh, parts.stands);
        MeshRenderer* roofs = RendererOf("Stadium", "Roofs");
        ASSERT_NE(roofs, nullptr);
        EXPECT_EQ(roofs->mesh, parts.roofs);
        // The street ground has its town and fences round it, and only it.
        EXPECT_EQ(RendererOf("Stadium", "Buildings") != nullptr, c.builtStadium == 2);

        const StadiumLighting light = Stadium::Lighting(c.builtStadium);
        auto* camera = GameObject::FindWithTag("MainCamera")->GetComponent<Camera>();
        EXPECT_EQ(camera->clearColor, light.sky);
        EXPECT_EQ(camera->skyGradient, light.skyGradient);
        auto* sun = GameObject::Find("Sun")->GetComponent<Light>();
        EXPECT_EQ(sun->intensity, light.sunIntensity);

        for (const auto& [name, on, kind] : {std::tuple{"Snow", c.snow, Weather::Kind::SNOW},
                                             std::tuple{"Rain", c.rain, Weather::Kind::RAIN}}) {
            GameObject* weather = GameObject::Find(name);
            EXPECT_EQ(weather != nullptr, on) << name;
            if (!weather) continue;
            EXPECT_EQ(weather->GetComponent<MeshRenderer>()->mesh, Weather::Mesh(kind));
        }

        MeshRenderer* grass = RendererOf("Pitch", "Grass");
        ASSERT_NE(grass, nullptr);
        EXPECT_EQ(grass->mesh, Pitch::GrassMesh(c.builtGround));
        EXPECT_EQ(grass->material.texture, Pitch::GroundTexture(c.builtGround));
        EXPECT_EQ(StadiumManager::matchStadium(), c.builtStadium);
        EXPECT_EQ(StadiumManager::matchGround(), c.builtGround);
    }
}

TEST_F(MatchStadium, EveryStadiumPlaysOnTheSameCollidersAndTriggers) {
    Load();
    const std::string plain = Colliders();
    for (const char* fixed :
         {"BoardLeft", "Crossbar", "GoalTrigger1", "SideTriggerLeft", "Ground"}) {
        ASSERT_NE(plain.find(fixed), std::string::npos) << fixed;
    }
    for (int n = 1; n < StadiumManager::stadiumCount(); ++n) {
        SCOPED_TRACE(n);
        ResetHolders();
        Choose(n, true, true);
        Prefs::SetInt(GameConstants::kGroundKey, n + 1);
        Load();
        EXPECT_EQ(Colliders(), plain);
    }
}

TEST_F(MatchStadium, TheWeatherFallsRoundTheCameraAndLoops) {
    Choose(0, true, true);
    Load();
    GameObject* snow = GameObject::Find("Snow");
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(snow->GetComponent<Weather>(), nullptr);
    const Camera* camera = Camera::Current();
    ASSERT_NE(camera, nullptr);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60 * 30; ++i) {  // thirty seconds: more than one whole period of snow
        t.Frames(1);
        const Vec3 at = snow->transform().position();
        const Vec3 eye = camera->transform().position();
        // Level with the camera (give or take the gusts and the wind's slant).
        EXPECT_LT(glm::length(glm::vec2(at.x - eye.x, at.z - eye.z)), 6.0f);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    // It falls, by less than one period, and comes back up.
    EXPECT_LT(lowest, -0.8f * Weather::kH);
    EXPECT_LE(highest, 0.0f);
    EXPECT_GE(lowest, -Weather::kH);
    EXPECT_GT(Weather::ParticleCount(Weather::Kind::SNOW), 0);
    EXPECT_LE(
        Weather::ParticleCount(Weather::Kind::SNOW) + Weather::ParticleCount(Weather::Kind::RAIN),
        5000);  // cheap: one static mesh each, a few thousand at most
}

}  // namespace
}  // namespace tl::test
