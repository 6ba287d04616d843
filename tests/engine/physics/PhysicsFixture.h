#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Testing {

/// One trigger message as a script saw it.
struct TriggerNote {
    TriggerMessage message;
    std::string other; ///< name of the other collider's object
};

/// A script that writes down every trigger message its object receives.
class TriggerLog : public Cloneable<TriggerLog, MonoBehaviour> {
public:
    std::vector<TriggerNote> notes;

    int Count(TriggerMessage message, const std::string& other = {}) const {
        int n = 0;
        for (const auto& note : notes)
            if (note.message == message && (other.empty() || note.other == other)) ++n;
        return n;
    }

protected:
    void OnTriggerEnter(Collider* other) override { notes.push_back({TriggerMessage::Enter, other->name()}); }
    void OnTriggerStay(Collider* other) override { notes.push_back({TriggerMessage::Stay, other->name()}); }
    void OnTriggerExit(Collider* other) override { notes.push_back({TriggerMessage::Exit, other->name()}); }
};

/// A clean engine and physics world for every test.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Physics::ResetSettings();
    }
    void TearDown() override {
        PlayerLoop::Reset();
        Physics::ResetSettings();
    }
    /// Runs `frames` frames of one fixed step (0.02 s) each.
    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) PlayerLoop::Step(0.02f);
    }
    /// A static box of `size` centred at `position`.
    static GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    /// A dynamic box of edge `size` at `position`.
    static GameObject* BodyBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = StaticBox(name, position, size, layer);
        go->AddComponent<Rigidbody>();
        return go;
    }
};

} // namespace Engine::Testing
