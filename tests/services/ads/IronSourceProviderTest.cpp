/*
 * Adds the same component to two objects and checks that the first stays the shared instance,
 * while the second copy takes its own object down with it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "services/ads/IronSourceProvider.h"

namespace Gulmora::Test {
namespace {

using Zandu::Service::IronSourceProvider;

TEST(IronSourceProviderTest, TheFirstCopyIsTheInstanceAndASecondDestroysItsObject) {
    Engine::PlayerLoop::Reset();
    EXPECT_FALSE(IronSourceProvider::Instance());
    Engine::GameObject* first = Engine::GameObject::Create("IronSource");
    IronSourceProvider* kept = first->AddComponent<IronSourceProvider>();
    kept->Init();
    // A Ref is held because this object goes away during the test; it then tests false, where a
    // raw pointer would dangle.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("IronSource copy");
    second->AddComponent<IronSourceProvider>();
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(IronSourceProvider::Instance().Get(), kept);
    EXPECT_FALSE(second) << "the copy's object is gone";
    Engine::Object::DestroyImmediate(first);
    EXPECT_FALSE(IronSourceProvider::Instance());
    Engine::PlayerLoop::Reset();
}

} // namespace
} // namespace Gulmora::Test
