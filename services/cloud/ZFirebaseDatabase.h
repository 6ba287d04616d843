#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"

namespace Zandu::Service {

/// A handle of a place in the realtime database (empty: nothing is ever reached).
class ZDatabaseReference {};

/// The framework's realtime database. Inert: never initialised; reads answer the empty text and false,
/// writes and deletes false, at once. The routine forms answer the same before they end, so a routine that
/// waits on them never waits for an answer that cannot come.
class ZFirebaseDatabase {
public:
    static void Init() {}
    static bool Initialized() { return m_Initialized; }
    /// Ends at once; `pOnConnected` is not called: there is never a connection.
    static Engine::IEnumerator CheckOnline(std::function<void()> pOnConnected);
    static void GetData(const std::any& reference, std::function<void(std::string, bool)> pOnFinished);
    static Engine::IEnumerator GetDataRoutine(std::any reference, std::function<void(std::string, bool)> pOnFinished);
    static void SetData(const std::any& reference, const std::string& pUploadData, std::function<void(bool)> pOnFinished);
    static Engine::IEnumerator SetDataRoutine(std::any reference, std::string pUploadData,
                                              std::function<void(bool)> pOnFinished);
    static void RemoveData(const std::any& reference, std::function<void(bool)> pOnFinished);

private:
    static bool m_Initialized;
};

} // namespace Zandu::Service
