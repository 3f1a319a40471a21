/*
 * Gives the physics tests a fresh world for each test, with a physics service and short builders
 * for common objects. The constructor resets process-wide state before it adds the service,
 * because queries such as Physics::Raycast are static and take no world. Tests then build objects,
 * advance time with Step and read results from transforms, bodies or a TriggerLog.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace qh::test {

// Writes down every trigger event its object receives, as "enter:Other" / "exit:Other".
class TriggerLog : public Component {
public:
    // The name is copied into the entry, so the log stays readable after the other object is gone.
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name); }
    std::vector<std::string> events;
};

// A headless world with physics, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        ProcessState::ResetAll();
        Time::SetTimeScale(1.0f);
        physics = world.AddService(std::make_unique<PhysicsWorld>());
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(Time::fixedDeltaTime());
    }

    GameObject* Box(const std::string& name, Vec3 position, Vec3 size, Quat rotation = Quat(1, 0, 0, 0)) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPositionAndRotation(position, rotation);
        // Tests cast rays straight after Box returns, with neither Step nor Refresh, so a size
        // written here has to count by the first query.
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    GameObject* Trigger(const std::string& name, Vec3 position, Vec3 size) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = true;
        return o;
    }

    // A unit box with a rigid body.
    GameObject* Body(const std::string& name, Vec3 position, float size = 1.0f) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = Vec3(size);
        o->AddComponent<Rigidbody>();
        return o;
    }

    // Floor with its top at y = top.
    GameObject* Floor(float top = 0.0f, Vec3 size = Vec3(40.0f, 1.0f, 40.0f), float z = 0.0f) {
        // A box is placed by its centre: top 0 with height 1 puts it at y = -0.5.
        return Box("Floor", Vec3(0.0f, top - size.y * 0.5f, z), size);
    }

    World world;
    // Not owned: the world holds the service, and this pointer is valid only as long as world is.
    PhysicsWorld* physics = nullptr;
};

}  // namespace qh::test
