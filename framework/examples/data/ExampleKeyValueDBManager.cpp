/*
 * Runs the example's key-value saves. `Awake` and `OnDestroy` keep the shared reference to one
 * manager, while `Init` builds two groups, registers them with one collection and then starts the
 * base class. `RandomizeData` and `Log` work on main group 1 and do nothing before `Init` has made
 * it; `LogAll` needs only the collection.
 */
#include "framework/examples/data/ExampleKeyValueDBManager.h"

#include "framework/runtime/DateTime.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Example::Data::KeyValue {

bool ExampleKeyValueDBManager::ENCRYPT_FILE = false;
bool ExampleKeyValueDBManager::ENCRYPT_SAVER = false;

const std::shared_ptr<Encryption>& ExampleKeyValueDBManager::FILE_ENCRYPTION() {
    // Built on the first call and shared by later ones; the language makes this initialization
    // happen once even when threads race.
    static const auto encryption = std::make_shared<Encryption>();
    return encryption;
}

void ExampleKeyValueDBManager::Awake() {
    if (!s_instance) {
        s_instance = this;
        return;
    }
    // Destroys the whole game object, so other components on it go too.
    if (s_instance.Get() != this) Engine::Object::Destroy(gameObject());
}

void ExampleKeyValueDBManager::OnDestroy() {
    // A duplicate being destroyed must leave the surviving manager's reference alone.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ExampleKeyValueDBManager::Init() {
    if (m_initialized) return;
    // Set before the work starts, so a repeated call cannot replace groups whose raw pointers are
    // already registered.
    m_initialized = true;
    m_collection = KeyValueDB::CreateCollection(kCollection, nullptr);
    // A scene opened again in the same run finds its collection registered: it carries on with that one.
    if (m_collection == nullptr) m_collection = KeyValueDB::GetCollection(kCollection);
    mainGroup1 = std::make_unique<ExampleDataMainGroup1>(0);
    mainGroup2 = std::make_unique<ExampleDataMainGroup2>(1);
    AddMainDataGroup(mainGroup1.get(), m_collection);
    AddMainDataGroup(mainGroup2.get(), m_collection);
    // Runs last because the base class loads into the groups registered above.
    KeyValueDBManager::Init();
}

void ExampleKeyValueDBManager::RandomizeData() {
    if (!mainGroup1) return;
    ExampleDataMainGroup1& group = *mainGroup1;
    group.RandomizeValues();
    group.timedTask->Start(100.0f);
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
    Debug::Log("Saved Data: " + m_collection->GetSavedData());
    Debug::Log("Running Data: " + m_collection->GetCurrentData());
}

} // namespace Zandu::Example::Data::KeyValue
