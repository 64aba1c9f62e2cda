// PhysicsScene: a headless runtime with the physics service and builders for the bodies
// the physics tests use (pitch, ball, boxes, footballer capsules), plus a component that
// records every physics notification its object receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "support/TestRuntime.h"

namespace tl::test {

// Everything an object was told by the physics world, in order.
class PhysicsProbe : public Component {
public:
    struct Event {
        std::string what;  // "enter", "exit", "hit", "stay", "part"
        Collider* other;
        Collision collision;  // for "hit"
    };
    std::vector<Event> events;

    void OnTriggerEnter(Collider* other) override { events.push_back({"enter", other, {}}); }
    void OnTriggerExit(Collider* other) override { events.push_back({"exit", other, {}}); }
    void OnCollisionEnter(const Collision& c) override { events.push_back({"hit", c.collider, c}); }
    void OnCollisionStay(const Collision& c) override { events.push_back({"stay", c.collider, c}); }
    void OnCollisionExit(Collider* other) override { events.push_back({"part", other, {}}); }

    int Count(const std::string& what, const Collider* other = nullptr) const {
        int n = 0;
        for (const auto& e : events) {
            if (e.what == what && (!other || e.other == other)) ++n;
        }
        return n;
    }
    const Collision* FirstHit(const Collider* other = nullptr) const {
        for (const auto& e : events) {
            if (e.what == "hit" && (!other || e.other == other)) return &e.collision;
        }
        return nullptr;
    }
};

// Moves its (kinematic) object by a fixed velocity every physics step, as footballers do.
class Walker : public Component {
public:
    Vec3 velocity{0.0f};
    void FixedUpdate() override {
        transform().setPosition(transform().position() + velocity * Time::kFixedDeltaTime);
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { t.runtime().AddService(&world); }

    // Frames of exactly one physics step each.
    void Steps(int n) { t.Frames(n, Time::kFixedDeltaTime); }

    // A 120 x 80 m grass pitch whose top is y = 0.
    GameObject* Pitch() {
        GameObject* go = GameObject::Create("Pitch");
        go->transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(Vec3(80.0f, 1.0f, 120.0f));
        box->setMaterial(PhysicsMaterial::Grass());
        go->AddComponent<PhysicsProbe>();
        return go;
    }

    GameObject* Ball(const Vec3& at) {
        GameObject* go = GameObject::Create("Ball");
        go->setTag("Ball");
        go->transform().setPosition(at);
        BallPhysics::Setup(*go);
        go->AddComponent<PhysicsProbe>();
        return go;
    }

    GameObject* Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger,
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

    // A footballer: kinematic capsule 1.8 m tall, feet at `feet`.
    GameObject* Footballer(const std::string& name, const Vec3& feet) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(feet);
        auto* body = go->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        capsule->setCenter(Vec3(0.0f, 0.9f, 0.0f));
        go->AddComponent<PhysicsProbe>();
        go->AddComponent<Walker>();
        return go;
    }

    static PhysicsProbe& Probe(GameObject* go) { return *go->GetComponent<PhysicsProbe>(); }
    static Rigidbody& Body(GameObject* go) { return *go->GetComponent<Rigidbody>(); }
    template <typename T = Collider>
    static T& Shape(GameObject* go) {
        return *go->GetComponent<T>();
    }

    PhysicsWorld world;  // outlives the runtime below
    TestRuntime t;
};

}  // namespace tl::test
