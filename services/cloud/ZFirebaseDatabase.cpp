/*
 * Answers each read, write and delete with a failure inside the call itself, and builds the
 * routine forms on the plain ones.
 */
#include "services/cloud/ZFirebaseDatabase.h"

namespace Zandu::Service {

bool ZFirebaseDatabase::m_Initialized = false;

Engine::IEnumerator ZFirebaseDatabase::CheckOnline(std::function<void()> pOnConnected) { co_return; }

void ZFirebaseDatabase::GetData(const std::any&, std::function<void(std::string, bool)> pOnFinished) {
    // The callback runs before GetData returns. The test matters because calling an empty
    // std::function throws.
    if (pOnFinished) pOnFinished("", false);
}

// Arguments are taken by value so that the coroutine owns them; references could dangle if it
// outlives the caller's statement.
Engine::IEnumerator ZFirebaseDatabase::GetDataRoutine(std::any reference, std::function<void(std::string, bool)> pOnFinished) {
    GetData(reference, std::move(pOnFinished));
    co_return;
}

void ZFirebaseDatabase::SetData(const std::any&, const std::string&, std::function<void(bool)> pOnFinished) {
    if (pOnFinished) pOnFinished(false);
}

Engine::IEnumerator ZFirebaseDatabase::SetDataRoutine(std::any reference, std::string pUploadData,
                                                      std::function<void(bool)> pOnFinished) {
    SetData(reference, pUploadData, std::move(pOnFinished));
    co_return;
}

void ZFirebaseDatabase::RemoveData(const std::any&, std::function<void(bool)> pOnFinished) {
    if (pOnFinished) pOnFinished(false);
}

} // namespace Zandu::Service
