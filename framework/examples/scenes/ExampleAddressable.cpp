/*
 * Runs one coroutine that loads the referenced templates, copies them, spawns pooled copies on a
 * timer and then copies the assets that carry the label. The stages share the component's lists
 * and m_step, which moves forward as each stage completes. An exception in either try block sets
 * it to Stopped, logs the reason and ends the sequence, so a failed load also skips the label
 * stage.
 */
#include "framework/examples/scenes/ExampleAddressable.h"

#include <exception>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/data/AddressableUtil.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Example {

using Zandu::Data::AddressableUtil;

namespace {

/// A random whole position with x and y from -10 to 9.
Engine::Vector3 RandomPlace() {
    return {static_cast<float>(Engine::Random::Range(-10, 10)), static_cast<float>(Engine::Random::Range(-10, 10)), 0.0f};
}

} // namespace

void ExampleAddressable::Start() { Run().Forget(); }

Engine::Task<> ExampleAddressable::Run() {
    // The component can be destroyed while the coroutine is suspended, so self is tested after a
    // wait before members are touched again.
    const Engine::Ref<ExampleAddressable> self(this);
    std::vector<Engine::AssetReference*> references;
    // These are bare pointers: assetReferences keeps the ownership and must not drop an entry
    // while the first three stages run.
    for (const auto& reference : assetReferences) references.push_back(reference.get());
    try {
        // 1. The templates.
        for (Engine::GameObject* loaded : co_await AddressableUtil::LoadAssetsAsync<Engine::GameObject>(references))
            if (self) loadedTemplates.emplace_back(loaded);
        if (!self) co_return;
        m_step = Step::Loaded;

        // 2. One copy of each, at a random place.
        for (Engine::GameObject* copy : co_await AddressableUtil::InstantiateAsync(references, transform())) {
            if (!self) co_return;
            copy->transform()->SetPosition(RandomPlace());
            objects.emplace_back(copy);
        }
        if (!self) co_return;
        m_step = Step::Instantiated;

        // 3. Random copies from a pools container, every 0.25 s for 3 s.
        m_poolContainer = std::make_unique<PoolsContainer<Engine::Transform>>(transform());
        // The references hold their templates' loads already: asking again answers the same templates.
        std::vector<Engine::Transform*> templates;
        for (Engine::GameObject* loaded : co_await AddressableUtil::LoadAssetsAsync<Engine::GameObject>(references))
            if (loaded != nullptr) templates.push_back(loaded->transform());
        if (!self) co_return;
        // With no template there is no index to draw, so spawning is skipped and the step still
        // becomes Spawned.
        if (!templates.empty()) {
            constexpr float kSpawnEvery = 0.25f;
            constexpr int kSpawnCount = 12; // 3 s worth, the first at once
            for (int i = 0; i < kSpawnCount; ++i) {
                // The first spawn is immediate and the other eleven wait 0.25 s each, so the last
                // comes about 2.75 s after the first.
                if (i > 0) co_await Engine::Tasks::Delay(kSpawnEvery);
                if (!self) co_return;
                Engine::Transform* pick =
                    templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
                // A spawn that yields null is not counted, so the total can end below 12.
                if (m_poolContainer->Spawn(pick, RandomPlace(), true) != nullptr) ++m_spawns;
            }
        }
        m_step = Step::Spawned;
    } catch (const std::exception& e) {
        if (self) m_step = Step::Stopped;
        Debug::LogError(std::string("Example assets could not be loaded: ") + e.what());
        co_return;
    }

    // 4. Every asset that carries the label.
    const std::string wanted = label;
    // Without a label the sequence ends here and m_step stays at Spawned.
    if (wanted.empty()) co_return;
    try {
        const std::vector<Engine::ResourceLocation> locations = co_await AddressableUtil::LoadResourceLocationAsync(wanted);
        if (!self) co_return;
        for (Engine::GameObject* copy : co_await AddressableUtil::InstantiateAsync(locations)) {
            if (!self) co_return;
            copy->transform()->SetParent(transform(), true);
            objects.emplace_back(copy);
        }
    } catch (const std::exception& e) {
        if (self) m_step = Step::Stopped;
        // The message uses the local copy of the label, which is still there when the component is
        // gone.
        Debug::LogError("The assets labelled " + wanted + " could not be made: " + e.what());
        co_return;
    }
    if (self) m_step = Step::Labelled;
}

} // namespace Zandu::Example
