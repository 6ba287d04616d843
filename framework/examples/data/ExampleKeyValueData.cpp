/*
 * Builds the example's value groups and runs the manager that saves them. A group's constructor
 * gives ownership of its values to the base class through `AddData` and keeps the returned
 * pointers for typed access. The manager's `Init` creates both main groups, registers them with
 * one collection and then lets the base class load them. After that, `RandomizeData` and `Log`
 * reach the values of main group 1 through those kept pointers.
 */
#include "framework/examples/data/ExampleKeyValueData.h"

#include "engine/core/Random.h"
#include "framework/runtime/DateTime.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Example::Data::KeyValue {

namespace {

/// A random whole number from 0 to 99.
int Roll() { return Engine::Random::Range(0, 100); }

} // namespace

// --- groups ---------------------------------------------------------------------------------------------------

ExampleDataSubGroup::ExampleDataSubGroup(int pId) : DataGroup(pId) {
    // The first argument is the value's id within this group. Main group 1 uses 0 to 5 for its own
    // values as well, which works because this group is nested there under an id of its own.
    integerData = AddData(std::make_unique<IntegerData>(0, 0));
    floatData = AddData(std::make_unique<FloatData>(1, 0.0f));
    longData = AddData(std::make_unique<LongData>(2, 0));
    stringData = AddData(std::make_unique<StringData>(3, ""));
    boolData = AddData(std::make_unique<BoolData>(4, false));
    dateTimeData = AddData(std::make_unique<DateTimeData>(5));
}

void ExampleDataSubGroup::RandomizeData() {
    integerData->SetValue(Roll());
    // Multiplied as an int and then converted: a roll of 37 gives 3700.0, and the largest result
    // is 9900.0.
    floatData->SetValue(static_cast<float>(Roll() * 100));
    // The roll is widened before the multiplication, so the product is computed in 64 bits; a roll
    // of 99 gives 990000.
    longData->SetValue(static_cast<std::int64_t>(Roll()) * 10000);
    stringData->SetValue(std::to_string(Roll()) + "asd");
    // True for rolls of 51 to 99, so 49 of the 100 outcomes; a roll of exactly 50 gives false.
    boolData->SetValue(Roll() > 50);
    dateTimeData->Set(DateTime::Now());
}

ExampleDataMainGroup1::ExampleDataMainGroup1(int pId) : DataGroup(pId) {
    integerData = AddData(std::make_unique<IntegerData>(0, 0));
    floatData = AddData(std::make_unique<FloatData>(1, 0.0f));
    longData = AddData(std::make_unique<LongData>(2, 0));
    stringData = AddData(std::make_unique<StringData>(3, ""));
    boolData = AddData(std::make_unique<BoolData>(4, false));
    dateTimeData = AddData(std::make_unique<DateTimeData>(5));
    // A group is added the same way as a single value and takes one id among its siblings.
    subGroup = AddData(std::make_unique<ExampleDataSubGroup>(7));
    timedTask = AddData(std::make_unique<TimedTaskData>(8));
}

void ExampleDataMainGroup1::RandomizeData() { subGroup->RandomizeData(); }

ExampleDataMainGroup2::ExampleDataMainGroup2(int pId) : DataGroup(pId) {
    toggleIsOn = AddData(std::make_unique<BoolData>(0, false));
    inputFieldText = AddData(std::make_unique<StringData>(1, ""));
    progressBarValue = AddData(std::make_unique<FloatData>(2, 0.0f));
    tabIndex = AddData(std::make_unique<IntegerData>(4, 0));
}

// --- manager --------------------------------------------------------------------------------------------------

bool ExampleKeyValueDBManager::ENCRYPT_FILE = false;
bool ExampleKeyValueDBManager::ENCRYPT_SAVER = false;

const std::shared_ptr<Encryption>& ExampleKeyValueDBManager::FILE_ENCRYPTION() {
    // A function-local static: nothing is constructed until the first call, and the returned
    // reference stays valid until the program shuts down.
    static const auto encryption = std::make_shared<Encryption>();
    return encryption;
}

void ExampleKeyValueDBManager::Awake() {
    // The first manager to wake takes the reference; a later one finds it set and goes on to the
    // check below.
    if (!s_instance) {
        s_instance = this;
        return;
    }
    // The argument is the game object rather than this component, so everything attached to it is
    // removed as well.
    if (s_instance.Get() != this) Engine::Object::Destroy(gameObject());
}

void ExampleKeyValueDBManager::OnDestroy() {
    // Only the manager that holds the reference clears it. Without the check, the removal of a
    // duplicate would leave `Instance` returning null while the real manager still runs.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ExampleKeyValueDBManager::Init() {
    if (m_initialized) return;
    // Raised first, so a second call returns at once and the groups, with the pointers handed out
    // to them, are not rebuilt.
    m_initialized = true;
    m_collection = KeyValueDB::CreateCollection(kCollection, nullptr);
    // A scene opened again in the same run finds its collection registered: it carries on with that one.
    if (m_collection == nullptr) m_collection = KeyValueDB::GetCollection(kCollection);
    // The two ids must differ, since both groups go into the same collection.
    mainGroup1 = std::make_unique<ExampleDataMainGroup1>(0);
    mainGroup2 = std::make_unique<ExampleDataMainGroup2>(1);
    // Registration passes a raw pointer; the `unique_ptr` members keep ownership of the groups.
    AddMainDataGroup(mainGroup1.get(), m_collection);
    AddMainDataGroup(mainGroup2.get(), m_collection);
    // Comes after both registrations, because loading fills the groups that are known by then.
    KeyValueDBManager::Init();
}

void ExampleKeyValueDBManager::RandomizeData() {
    if (!mainGroup1) return;
    ExampleDataMainGroup1& group = *mainGroup1;
    group.integerData->SetValue(Roll());
    group.floatData->SetValue(static_cast<float>(Roll() * 100));
    group.longData->SetValue(static_cast<std::int64_t>(Roll()) * 10000);
    group.stringData->SetValue(std::to_string(Roll()) + "asd");
    group.boolData->SetValue(Roll() > 50);
    group.dateTimeData->Set(DateTime::Now());
    group.timedTask->Start(100.0f);
    // Reaches the sub-group only, which is why this group's own values are set one by one above.
    group.RandomizeData();
}

void ExampleKeyValueDBManager::Log() const {
    if (!mainGroup1) return;
    const ExampleDataMainGroup1& group = *mainGroup1;
    Debug::Log("integerData: " + ValueText::Write(group.integerData->Value()));
    Debug::Log("floatData: " + ValueText::Write(group.floatData->Value()));
    Debug::Log("longData: " + ValueText::Write(group.longData->Value()));
    Debug::Log("stringData: " + group.stringData->Value());
    Debug::Log("boolData: " + ValueText::Write(group.boolData->Value()));
    Debug::Log("dateTimeData: " + group.dateTimeData->Get().ToString());
    Debug::Log("timerTask: " + ValueText::Write(group.timedTask->RemainSeconds()));
}

void ExampleKeyValueDBManager::LogAll() const {
    if (m_collection == nullptr) return;
    // Stored text first, then the text in memory: a difference between the two lines shows changes
    // that have not been saved.
    Debug::Log("Saved Data: " + m_collection->GetSavedData());
    Debug::Log("Running Data: " + m_collection->GetCurrentData());
}

} // namespace Zandu::Example::Data::KeyValue
