/*
 * Describes stored files, lets a routine wait on a storage task, and answers the file store's
 * calls with failure without touching any storage. Most store calls pass through one of two small
 * helpers, `DownloadFile` goes straight to its failure callback, and the answer comes before the
 * call returns. The routine forms hand their arguments to the plain form and end without waiting,
 * so both give the same answer.
 */
#include "services/cloud/ZFirebaseStorage.h"

#include <exception>

#include "framework/utilities/Debug.h"

namespace Zandu::Service {

// --- file description ------------------------------------------------------------------------------------

SavedFileDefinition::SavedFileDefinition(std::string pRootFolder, std::string pFileName,
                                         const std::vector<std::pair<std::string, std::string>>& metaDataDict)
    : rootFolder(std::move(pRootFolder)), fileName(std::move(pFileName)), metaData(BuildMetaData(metaDataDict)) {}

std::string SavedFileDefinition::BuildMetaData(const std::vector<std::pair<std::string, std::string>>& pMetaDataDict) {
    std::string text;
    for (const auto& [key, value] : pMetaDataDict) {
        if (key.empty() || value.empty()) continue;
        // Looks at the text and not at the position in the list, so a skipped first pair leaves no
        // leading backslash: (a, empty), (b, 2), (c, 3) gives b=2\c=3.
        if (!text.empty()) text += '\\';
        text += key + "=" + value;
    }
    return text;
}

std::string SavedFileDefinition::GetStorageLocation(const std::string& pStorageBucket) const {
    return pStorageBucket + "/" + rootFolder + "/" + fileName;
}

// --- wait ------------------------------------------------------------------------------------------------

bool WaitForTaskStorage::keepWaiting() {
    if (!task.IsDone()) return true;
    // The wait is polled, also through `IsDone`, so the flag keeps a faulted task from being
    // logged again at each poll.
    if (task.IsFaulted() && !m_reported) {
        m_reported = true;
        try {
            // Called only for its throw: a faulted task hands over its exception here.
            task.Result();
        } catch (const std::exception& e) {
            LogException(e);
        } catch (...) {
            // A thrown object that is no std::exception has no text to log, and must not escape
            // into the polling routine.
            Debug::LogError("The storage task failed");
        }
    }
    // A faulted task ends the wait just like a successful one, so the routine has to look at
    // `task` to tell them apart.
    return false;
}

void WaitForTaskStorage::LogException(const std::exception& exception) { Debug::LogError(exception.what()); }

// --- inert file store ------------------------------------------------------------------------------------

namespace {

void NotDone(const ZFirebaseStorage::Finished& callback, const SavedFileDefinition& definition) {
    if (callback) callback(false, definition);
}

void NothingDownloaded(const ZFirebaseStorage::Downloaded& callback) {
    // The task is a completed one, so the empty text is the only sign of failure the callback
    // gets.
    if (callback) callback(Engine::Task<>::CompletedTask(), "");
}

} // namespace

void ZFirebaseStorage::Delete(Finished pOnFinished, const SavedFileDefinition& pStoDef) { NotDone(pOnFinished, pStoDef); }
void ZFirebaseStorage::UploadStream(const std::string&, Finished pOnFinished, const SavedFileDefinition& pStoDef) {
    NotDone(pOnFinished, pStoDef);
}
void ZFirebaseStorage::UploadBytes(const std::string&, Finished pOnFinished, const SavedFileDefinition& pStoDef) {
    NotDone(pOnFinished, pStoDef);
}
void ZFirebaseStorage::UploadFromFile(Finished pOnFinished, const std::string&, const SavedFileDefinition& pStoDef) {
    NotDone(pOnFinished, pStoDef);
}
void ZFirebaseStorage::DownloadStream(Downloaded pOnFinished, const SavedFileDefinition&) { NothingDownloaded(pOnFinished); }
void ZFirebaseStorage::DownloadBytes(Downloaded pOnFinished, const SavedFileDefinition&) { NothingDownloaded(pOnFinished); }
void ZFirebaseStorage::DownloadToFile(Downloaded pOnFinished, const std::string&, const SavedFileDefinition&) {
    NothingDownloaded(pOnFinished);
}
void ZFirebaseStorage::DownloadFile(const SavedFileDefinition&, std::function<void(std::string)>, std::function<void()>,
                                    std::function<void()> pFailed) {
    // Neither the found nor the not-found callback runs, since no lookup took place.
    if (pFailed) pFailed();
}

// The arguments are taken by value so that the coroutine frame owns them; a reference would dangle
// if the body ran after the caller's object was gone.
Engine::IEnumerator ZFirebaseStorage::DeleteRoutine(Finished pOnFinished, SavedFileDefinition pStoDef) {
    Delete(std::move(pOnFinished), pStoDef);
    co_return;
}
Engine::IEnumerator ZFirebaseStorage::UploadStreamRoutine(std::string pContent, Finished pOnFinished, SavedFileDefinition pStoDef) {
    UploadStream(pContent, std::move(pOnFinished), pStoDef);
    co_return;
}
Engine::IEnumerator ZFirebaseStorage::UploadBytesRoutine(std::string pContent, Finished pOnFinished, SavedFileDefinition pStoDef) {
    UploadBytes(pContent, std::move(pOnFinished), pStoDef);
    co_return;
}
Engine::IEnumerator ZFirebaseStorage::UploadFromFileRoutine(Finished pOnFinished, std::string pOriginalFilePath,
                                                            SavedFileDefinition pStoDef) {
    UploadFromFile(std::move(pOnFinished), pOriginalFilePath, pStoDef);
    co_return;
}
Engine::IEnumerator ZFirebaseStorage::DownloadStreamRoutine(Downloaded pOnFinished, SavedFileDefinition pStoDef) {
    DownloadStream(std::move(pOnFinished), pStoDef);
    co_return;
}
Engine::IEnumerator ZFirebaseStorage::DownloadToFileRoutine(Downloaded pOnFinished, std::string pOutPutPath, SavedFileDefinition pStoDef) {
    DownloadToFile(std::move(pOnFinished), pOutPutPath, pStoDef);
    co_return;
}

} // namespace Zandu::Service
