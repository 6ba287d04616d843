#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/data/KeyValueDBManager.h"
#include "framework/data/TimedTaskData.h"
#include "framework/data/ValueData.h"
#include "framework/utilities/Encryption.h"

/// How the key-value save system is used: groups of typed values under numeric ids, a collection that
/// stores them, and a manager that loads and saves the collection.
namespace Zandu::Example::Data::KeyValue {

using namespace Zandu::Data::KeyValue;

/// Six plain values, one of each kind; stored as group 7 inside main group 1.
class ExampleDataSubGroup : public DataGroup {
public:
    IntegerData* integerData = nullptr;
    FloatData* floatData = nullptr;
    LongData* longData = nullptr;
    StringData* stringData = nullptr;
    BoolData* boolData = nullptr;
    DateTimeData* dateTimeData = nullptr;

    /// The group with id `pId` and its six values (ids 0 to 5).
    explicit ExampleDataSubGroup(int pId);
    /// Fills every value with random data; the date becomes the local time now.
    void RandomizeData();
};

/// Main group 1 (id 0): the six plain values, a sub-group (7) and a timed task (8). Id 6 is not used.
class ExampleDataMainGroup1 : public DataGroup {
public:
    IntegerData* integerData = nullptr;
    FloatData* floatData = nullptr;
    LongData* longData = nullptr;
    StringData* stringData = nullptr;
    BoolData* boolData = nullptr;
    DateTimeData* dateTimeData = nullptr;
    ExampleDataSubGroup* subGroup = nullptr;
    TimedTaskData* timedTask = nullptr;

    /// The group with id `pId`.
    explicit ExampleDataMainGroup1(int pId);
    /// Fills the sub-group with random data (the manager fills this group's own values).
    void RandomizeData();
};

/// Main group 2 (id 1): the values the example data panel binds to its controls. Id 3 is not used.
class ExampleDataMainGroup2 : public DataGroup {
public:
    BoolData* toggleIsOn = nullptr;
    StringData* inputFieldText = nullptr;
    FloatData* progressBarValue = nullptr;
    IntegerData* tabIndex = nullptr;

    /// The group with id `pId`.
    explicit ExampleDataMainGroup2(int pId);
};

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
