#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Task.h"

namespace Zandu::Service {

/// The description of one stored file: its folder under the bucket, its name and its custom metadata.
class SavedFileDefinition {
public:
    std::string rootFolder;
    std::string fileName;
    std::string metaData;

    SavedFileDefinition() = default;
    /// Sets the folder and the name, and the metadata from `metaDataDict` (see `BuildMetaData`).
    SavedFileDefinition(std::string pRootFolder, std::string pFileName,
                        const std::vector<std::pair<std::string, std::string>>& metaDataDict);
    /// The pairs in order as "key=value", joined by a backslash; pairs with an empty key or value are left out.
    static std::string BuildMetaData(const std::vector<std::pair<std::string, std::string>>& pMetaDataDict);
    /// bucket + "/" + folder + "/" + name.
    std::string GetStorageLocation(const std::string& pStorageBucket) const;
};

/// A wait for a routine: waits while the task runs; a task that ended faulted writes its exception once to
/// the framework logger as an error.
class WaitForTaskStorage {
public:
    explicit WaitForTaskStorage(Engine::Task<> pTask) : task(std::move(pTask)) {}
    Engine::Task<> task;
    /// True while the task has not ended.
    bool keepWaiting();
    /// A routine yields it until it stops waiting.
    bool IsDone() const { return !const_cast<WaitForTaskStorage*>(this)->keepWaiting(); }
    static void LogException(const std::exception& exception);

private:
    bool m_reported = false;
};

/// The framework's cloud file store. Inert: never initialised; every operation answers failure at once
/// (false, or a completed task with the empty text). The routine forms answer the same before they end.
class ZFirebaseStorage {
public:
    using Finished = std::function<void(bool, SavedFileDefinition)>;
    using Downloaded = std::function<void(Engine::Task<>, std::string)>;

    static void Init() {}
    static void CancelOperation() {}
    static bool Initialized() { return false; }
    static void Delete(Finished pOnFinished, const SavedFileDefinition& pStoDef);
    static void UploadStream(const std::string& pContent, Finished pOnFinished, const SavedFileDefinition& pStoDef);
    static void UploadBytes(const std::string& pContent, Finished pOnFinished, const SavedFileDefinition& pStoDef);
    static void UploadFromFile(Finished pOnFinished, const std::string& pOriginalFilePath, const SavedFileDefinition& pStoDef);
    static void DownloadStream(Downloaded pOnFinished, const SavedFileDefinition& pStoDef);
    static void DownloadBytes(Downloaded pOnFinished, const SavedFileDefinition& pStoDef);
    static void DownloadToFile(Downloaded pOnFinished, const std::string& pOutPutPath, const SavedFileDefinition& pStoDef);
    static void DownloadFile(const SavedFileDefinition& pStoDef, std::function<void(std::string)> pFoundFile,
                             std::function<void()> pNotFoundFile, std::function<void()> pFailed);

    static Engine::IEnumerator DeleteRoutine(Finished pOnFinished, SavedFileDefinition pStoDef);
    static Engine::IEnumerator UploadStreamRoutine(std::string pContent, Finished pOnFinished, SavedFileDefinition pStoDef);
    static Engine::IEnumerator UploadBytesRoutine(std::string pContent, Finished pOnFinished, SavedFileDefinition pStoDef);
    static Engine::IEnumerator UploadFromFileRoutine(Finished pOnFinished, std::string pOriginalFilePath, SavedFileDefinition pStoDef);
    static Engine::IEnumerator DownloadStreamRoutine(Downloaded pOnFinished, SavedFileDefinition pStoDef);
    static Engine::IEnumerator DownloadToFileRoutine(Downloaded pOnFinished, std::string pOutPutPath, SavedFileDefinition pStoDef);
};

} // namespace Zandu::Service
