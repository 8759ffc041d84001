#pragma once
// The smallest physics set-up: a runtime, its physics system and an empty active scene, with
// helpers that build bodies and record contact handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {

// Writes "label.Handler(otherObject)" for every contact handler it receives.
class ContactLog : public Component {
    EF_COMPONENT(ContactLog)
  public:
    std::vector<std::string>* out = nullptr;
    std::string label;
    bool stays = false;                // Stay handlers are noisy; off unless asked
    std::vector<Collision2D> entered;  // copies of enter collisions, for their fields
    std::vector<ContactPoint2D> enterPoints;

    void OnCollisionEnter2D(const Collision2D& c) override {
        entered.push_back(c);
        enterPoints.assign(c.contacts().begin(), c.contacts().end());
        Put("CollisionEnter", c.gameObject->name);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        if (stays) Put("CollisionStay", c.gameObject->name);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Put("CollisionExit", c.gameObject->name);
    }
    void OnTriggerEnter2D(Collider2D& c) override { Put("TriggerEnter", c.gameObject().name); }
    void OnTriggerStay2D(Collider2D& c) override {
        if (stays) Put("TriggerStay", c.gameObject().name);
    }
    void OnTriggerExit2D(Collider2D& c) override { Put("TriggerExit", c.gameObject().name); }

  private:
    void Put(const char* what, const std::string& other) {
        if (out)
            out->push_back((label.empty() ? gameObject().name : label) + "." + what + "(" + other +
                           ")");
    }
};

class PhysicsFixture : public ::testing::Test {
  protected:
    Runtime runtime;
    PhysicsSystem physics{runtime};
    std::vector<std::string> log;

    void SetUp() override {
        runtime.scenes().Register(0, "Physics", [](Scene&) { return Status{}; });
        ASSERT_TRUE(runtime.scenes().LoadSceneImmediate(0));
    }

    Scene& scene() { return *runtime.scenes().activeScene(); }

    // Exactly one fixed step (0.02 s) per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(Time::FixedDeltaTime());
    }

    GameObject* Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject* o = scene().CreateGameObject(name, parent);
        o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    // A box collider object; with a body type, also a Rigidbody2D.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, bool body = false,
                    RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* o = Object(name, at);
        if (body) o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    ContactLog* Listen(GameObject* o, std::string label = {}, bool stays = false) {
        auto* l = o->AddComponent<ContactLog>();
        l->out = &log;
        l->label = std::move(label);
        l->stays = stays;
        return l;
    }
    // The log so far; it starts over.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

}  // namespace ef::test
