#include <map>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

enum class Way { OneByOne, Batch, Deferred };

const char* NameOf(Way way) {
    switch (way) {
    case Way::OneByOne: return "one by one";
    case Way::Batch: return "batch";
    case Way::Deferred: return "deferred";
    }
    return "";
}

void Remove(const std::vector<GameObject*>& objects, Way way) {
    switch (way) {
    case Way::OneByOne:
        for (GameObject* go : objects) Object::DestroyImmediate(go);
        break;
    case Way::Batch: Object::DestroyImmediate(std::vector<Object*>(objects.begin(), objects.end())); break;
    case Way::Deferred:
        for (GameObject* go : objects) Object::Destroy(go);
        PlayerLoop::Step(0.0f); // the frame's deferred destroys, without a fixed step
        break;
    }
}

btDiscreteDynamicsWorld& Bullet() { return detail::PhysicsWorld::Get().world(); }

/// Whether a name is one of `names`.
bool Among(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class RemovalTest : public PhysicsTest {
protected:
    /// `count` kinematic boxes named B0.. in a row along x, 2 units apart.
    std::vector<GameObject*> Row(int count) {
        std::vector<GameObject*> row;
        for (int i = 0; i < count; ++i) {
            GameObject* go = BodyBox("B" + std::to_string(i), {2.0f * static_cast<float>(i), 0.5f, 0}, {1, 1, 1});
            go->GetComponent<Rigidbody>()->SetIsKinematic(true);
            row.push_back(go);
        }
        return row;
    }

    /// Where two bodies dropped on a floor are after a second: a single box, and a box with a long child part
    /// off to one side (so it tips over).
    static std::map<std::string, Vector3> DropTwo() {
        StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        BodyBox("Single", {-5, 3, 0}, {1, 1, 1});
        GameObject* pair = BodyBox("Pair", {5, 3, 0}, {1, 1, 1});
        GameObject* part = GameObject::Create("Part", pair->transform());
        part->transform()->SetLocalPosition({1.5f, 0, 0});
        part->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 0.5f});
        Steps(50);
        std::map<std::string, Vector3> at;
        for (const char* name : {"Single", "Pair"}) at[name] = GameObject::Find(name)->transform()->position();
        PlayerLoop::Reset();
        return at;
    }
};

// Enough removals to compact the world's lists, taken from the middle, some of them inside the trigger.
TEST_F(RemovalTest, TriggerKeepsReportingTheSurvivorsAfterBodiesAroundItGo) {
    for (Way way : {Way::OneByOne, Way::Batch, Way::Deferred}) {
        SCOPED_TRACE(NameOf(way));
        PlayerLoop::Reset();
        std::vector<GameObject*> row = Row(60);
        GameObject* volume = StaticBox("Volume", {5, 0.5f, 0}, {11, 4, 4}); // over B0..B5
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* log = volume->AddComponent<TriggerLog>();
        Steps(1);
        ASSERT_EQ(log->Count(TriggerMessage::Enter), 6);

        std::vector<GameObject*> gone;
        std::vector<std::string> goneNames;
        for (int i = 0; i < 60; ++i)
            if (i % 3 != 0) {
                gone.push_back(row[static_cast<std::size_t>(i)]);
                goneNames.push_back("B" + std::to_string(i));
            }
        Remove(gone, way);
        log->notes.clear();
        Steps(1);
        // The pairs that stay go on as they were: no new Enter, no Exit, only the survivors B0 and B3.
        ASSERT_EQ(log->notes.size(), 2u);
        EXPECT_EQ(log->Count(TriggerMessage::Stay, "B0"), 1);
        EXPECT_EQ(log->Count(TriggerMessage::Stay, "B3"), 1);

        row[0]->transform()->SetPosition({-20, 0.5f, 0});
        row[42]->transform()->SetPosition({8, 0.5f, 0});
        log->notes.clear();
        Steps(1);
        EXPECT_EQ(log->Count(TriggerMessage::Exit, "B0"), 1);
        EXPECT_EQ(log->Count(TriggerMessage::Enter, "B42"), 1);
        EXPECT_EQ(log->Count(TriggerMessage::Stay, "B3"), 1);
        for (const TriggerNote& note : log->notes) EXPECT_FALSE(Among(note.other, goneNames)) << note.other;

        // Queries see the survivors and nothing of the removed.
        for (Collider* c : Physics::OverlapSphere({40, 0.5f, 0}, 45.0f))
            EXPECT_FALSE(Among(c->name(), goneNames)) << c->name();
        const auto solids = QueryTriggerInteraction::Ignore;
        EXPECT_EQ(Physics::OverlapSphere({2, 0.5f, 0}, 0.6f, Physics::AllLayers, solids).size(), 0u); // where B1 stood
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({1, 0.5f, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers, solids));
        EXPECT_EQ(hit.collider->name(), "B3");
        // Bullet holds the 20 survivors and the volume.
        EXPECT_EQ(Bullet().getNumCollisionObjects(), 21);
    }
}

// What the other side of a pair keeps when one collider of the trigger's many goes, and when the trigger goes.
TEST_F(RemovalTest, ACollidersRemovalEndsOnlyItsOwnPairs) {
    std::vector<GameObject*> row = Row(4);
    GameObject* volume = StaticBox("Volume", {3, 0.5f, 0}, {8, 4, 4}); // over all four
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* second = StaticBox("Second", {3, 0.5f, 0}, {8, 4, 4});
    second->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = volume->AddComponent<TriggerLog>();
    auto* b3 = row[3]->AddComponent<TriggerLog>();
    Steps(1);
    ASSERT_EQ(log->Count(TriggerMessage::Enter), 4);
    ASSERT_EQ(b3->Count(TriggerMessage::Enter), 2);

    row[1]->GetComponent<BoxCollider>()->SetEnabled(false);
    Object::DestroyImmediate(row[2]);
    log->notes.clear();
    b3->notes.clear();
    Steps(1);
    ASSERT_EQ(log->notes.size(), 2u);
    EXPECT_EQ(log->Count(TriggerMessage::Stay, "B0"), 1);
    EXPECT_EQ(log->Count(TriggerMessage::Stay, "B3"), 1);

    Object::DestroyImmediate(second);
    b3->notes.clear();
    Steps(1);
    ASSERT_EQ(b3->notes.size(), 1u);
    EXPECT_EQ(b3->Count(TriggerMessage::Stay, "Volume"), 1);

    // Back again, the collider pairs anew.
    row[1]->GetComponent<BoxCollider>()->SetEnabled(true);
    log->notes.clear();
    Steps(1);
    EXPECT_EQ(log->Count(TriggerMessage::Enter, "B1"), 1);
    EXPECT_EQ(log->Count(TriggerMessage::Stay), 2);
}

// A body's parts and riding trigger are its own to release: after its parts and then the body go, the trigger is
// static (it no longer meets static colliders, and its messages reach only its own object).
TEST_F(RemovalTest, CollidersOfARemovedBodyActAsStatic) {
    GameObject* cart = GameObject::Create("Cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* cartLog = cart->AddComponent<TriggerLog>();
    GameObject* part = StaticBox("Part", {0, 0.5f, 0}, {1, 1, 1});
    part->transform()->SetParent(cart->transform());
    GameObject* sensor = StaticBox("Sensor", {0, 0.5f, 0}, {3, 3, 3});
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->transform()->SetParent(cart->transform());
    auto* sensorLog = sensor->AddComponent<TriggerLog>();
    GameObject* other = StaticBox("OtherPart", {0, 2.5f, 0}, {1, 1, 1});
    other->transform()->SetParent(cart->transform());
    StaticBox("Wall", {1, 0.5f, 0}, {1, 1, 1});
    Steps(1);
    EXPECT_EQ(sensorLog->Count(TriggerMessage::Enter, "Wall"), 1);
    EXPECT_EQ(cartLog->Count(TriggerMessage::Enter, "Wall"), 1);

    Object::DestroyImmediate(part);
    Object::DestroyImmediate(other);
    Object::DestroyImmediate(body);
    sensorLog->notes.clear();
    cartLog->notes.clear();
    Steps(1);
    // Static with static makes no pair: the one with the wall ends, heard by the sensor alone.
    ASSERT_EQ(sensorLog->notes.size(), 1u);
    EXPECT_EQ(sensorLog->Count(TriggerMessage::Exit, "Wall"), 1);
    EXPECT_TRUE(cartLog->notes.empty());

    GameObject* visitor = BodyBox("Visitor", {0, 0.5f, 5}, {1, 1, 1});
    visitor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(1);
    visitor->transform()->SetPosition({0, 0.5f, 1});
    Steps(1);
    EXPECT_EQ(sensorLog->Count(TriggerMessage::Enter, "Visitor"), 1);
    EXPECT_TRUE(cartLog->notes.empty());
}

/// Writes down what a query finds while its object is being destroyed.
class Prober : public Cloneable<Prober, MonoBehaviour> {
public:
    Vector3 at;
    std::vector<std::string>* found = nullptr;

protected:
    void OnDestroy() override {
        for (Collider* c : Physics::OverlapSphere(at, 0.4f)) found->push_back(c->name());
        RaycastHit hit;
        if (Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit)) found->push_back(hit.collider->name());
    }
};

TEST_F(RemovalTest, QueriesDuringABatchSeeNothingOfWhatTheBatchRemovedBefore) {
    std::vector<GameObject*> row = Row(6);
    StaticBox("Floor", {5, -0.5f, 0}, {20, 1, 4});
    std::vector<std::string> found;
    auto* prober = row[5]->AddComponent<Prober>();
    prober->at = row[1]->transform()->position();
    prober->found = &found;
    Steps(1);
    Object::DestroyImmediate(std::vector<Object*>{row[1], row[2], row[5]});
    // The ray passes where B1 stood and meets the floor below it.
    EXPECT_EQ(found, (std::vector<std::string>{"Floor"}));
    EXPECT_EQ(Bullet().getNumCollisionObjects(), 4);
}

/// Positions of the named bodies left after a scene of falling and stacked boxes loses some of them.
struct Outcome {
    std::map<std::string, Vector3> positions;
    std::vector<std::string> notes;
    int objects = 0;
    int moving = 0;
    int pairs = 0;
};

Outcome Settle(Way way) {
    PlayerLoop::Reset();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* volume = GameObject::Create("Volume");
    volume->transform()->SetPosition({0, 1, 0});
    auto* trigger = volume->AddComponent<BoxCollider>();
    trigger->SetSize({6, 4, 6});
    trigger->SetIsTrigger(true);
    auto* log = volume->AddComponent<TriggerLog>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 30; ++i) {
        // A grid of columns two boxes high, the upper ones a little off so they topple when their base goes.
        const Vector3 at(static_cast<float>(i % 5) * 1.5f - 3.0f, 0.5f + static_cast<float>(i / 15) * 1.05f,
                         static_cast<float>((i / 5) % 3) * 1.5f - 1.5f + (i >= 15 ? 0.3f : 0.0f));
        GameObject* go = GameObject::Create("Box" + std::to_string(i));
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        boxes.push_back(go);
    }
    for (int i = 0; i < 30; ++i) PlayerLoop::Step(0.02f);
    std::vector<GameObject*> gone;
    // Bases under survivors and tops over survivors, so the pairs that go name the removed one on either side.
    for (int i = 0; i < 30; i += 4) gone.push_back(boxes[static_cast<std::size_t>(i)]);
    gone.push_back(floor); // a static collider that many bodies touch
    log->notes.clear();
    Remove(gone, way);
    for (int i = 0; i < 40; ++i) PlayerLoop::Step(0.02f);

    Outcome out;
    for (int i = 0; i < 30; ++i)
        if (i % 4 != 0) out.positions["Box" + std::to_string(i)] = boxes[static_cast<std::size_t>(i)]->transform()->position();
    for (const TriggerNote& n : log->notes)
        out.notes.push_back(std::to_string(static_cast<int>(n.message)) + n.other);
    out.objects = Bullet().getNumCollisionObjects();
    out.moving = Bullet().getNonStaticRigidBodies().size();
    out.pairs = Bullet().getPairCache()->getNumOverlappingPairs();
    return out;
}

TEST_F(RemovalTest, BatchRemovalLeavesWhatOneByOneRemovalLeaves) {
    const Outcome one = Settle(Way::OneByOne);
    EXPECT_EQ(one.objects, 23); // 22 boxes and the volume
    EXPECT_EQ(one.moving, 22);
    EXPECT_FALSE(one.notes.empty());
    for (Way way : {Way::Batch, Way::Deferred}) {
        SCOPED_TRACE(NameOf(way));
        const Outcome other = Settle(way);
        EXPECT_EQ(other.objects, one.objects);
        EXPECT_EQ(other.moving, one.moving);
        EXPECT_EQ(other.pairs, one.pairs);
        EXPECT_EQ(other.notes, one.notes);
        for (const auto& [name, at] : one.positions) {
            const Vector3 p = other.positions.at(name);
            EXPECT_EQ(p, at) << name;
        }
        // Without the floor they fell.
        EXPECT_LT(other.positions.at("Box1").y, -1.0f);
    }
}

// Bodies made after others left reuse what the world kept of them; they must act as the first ones did,
// whether the bodies before them left with their parts (a batch, one by one) or on their own (the parts kept).
TEST_F(RemovalTest, BodiesMadeAfterRemovalsActAsTheFirstOnes) {
    const std::map<std::string, Vector3> first = DropTwo();
    EXPECT_LT(first.at("Single").y, 1.0f);
    for (Way way : {Way::OneByOne, Way::Batch, Way::Deferred}) {
        SCOPED_TRACE(NameOf(way));
        // Bodies of three parts each, some of them triggers, placed and stepped so their compounds are full.
        std::vector<GameObject*> bodies;
        for (int i = 0; i < 40; ++i) {
            GameObject* go = BodyBox("Old" + std::to_string(i), {3.0f * static_cast<float>(i), 20, 30}, {2, 2, 2});
            for (int k = 0; k < 2; ++k) {
                GameObject* part = GameObject::Create("OldPart", go->transform());
                part->transform()->SetLocalPosition({0, 1.5f * static_cast<float>(k + 1), 0});
                part->AddComponent<BoxCollider>()->SetIsTrigger(i % 4 == 0 && k == 1);
            }
            bodies.push_back(go);
        }
        Steps(2);
        // Half lose only their body, the rest go whole.
        std::vector<GameObject*> whole;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (i % 2 == 0) Object::DestroyImmediate(bodies[i]->GetComponent<Rigidbody>());
            else whole.push_back(bodies[i]);
        }
        Remove(whole, way);
        Steps(1);
        PlayerLoop::Reset();
        const std::map<std::string, Vector3> again = DropTwo();
        for (const auto& [name, at] : first) EXPECT_EQ(again.at(name), at) << name;
    }
}

TEST_F(RemovalTest, TeardownEmptiesTheWorld) {
    Row(50);
    GameObject* volume = StaticBox("Volume", {5, 0.5f, 0}, {11, 4, 4});
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    PlayerLoop::Reset();
    EXPECT_EQ(Bullet().getNumCollisionObjects(), 0);
    EXPECT_EQ(Bullet().getNonStaticRigidBodies().size(), 0);
    EXPECT_EQ(Bullet().getPairCache()->getNumOverlappingPairs(), 0);
    // The world takes new bodies as before.
    GameObject* box = BodyBox("Again", {0, 5, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_LT(box->transform()->position().y, 5.0f);
}

} // namespace
} // namespace Engine::Testing
