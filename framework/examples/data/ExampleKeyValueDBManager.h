#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/data/KeyValueDBManager.h"
#include "framework/examples/data/ExampleDataGroups.h"
#include "framework/utilities/Encryption.h"

namespace Zandu::Example::Data::KeyValue {

/// The example's save manager: one collection "example" (stored in the preference store, not encrypted)
/// holding both main groups. One per scene: a second one removes its own object.
class ExampleKeyValueDBManager : public KeyValueDBManager {
public:
    /// Name of the collection the example stores.
    static constexpr const char* kCollection = "example";
    /// Switches the example declares for its readers; its code does not read them.
    static bool ENCRYPT_FILE;
    static bool ENCRYPT_SAVER;
    /// The framework's text encryption with its default set-up, made when first asked for (not used here).
    static const std::shared_ptr<Encryption>& FILE_ENCRYPTION();

    std::unique_ptr<ExampleDataMainGroup1> mainGroup1;
    std::unique_ptr<ExampleDataMainGroup2> mainGroup2;

    /// The manager of the scene, or null.
    static ExampleKeyValueDBManager* Instance() { return s_instance.Get(); }

    /// Once: creates the collection and both groups, registers them, then loads them.
    void Init() override;
    /// Whether `Init` has run.
    bool Initialized() const { return m_initialized; }
    /// Random values in main group 1 and its sub-group, and a 100 s timed task.
    void RandomizeData();
    /// Logs every value of main group 1 and the timed task's seconds left, one line each.
    void Log() const;
    /// Logs the collection's stored text and its text in memory.
    void LogAll() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ExampleKeyValueDBManager> s_instance;
    KeyValueCollection* m_collection = nullptr;
    bool m_initialized = false;
};

} // namespace Zandu::Example::Data::KeyValue
