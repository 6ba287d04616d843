#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/assets/AssetReference.h"

namespace Zandu::Data {

/// Thrown when a reference's loaded asset is not of the type asked for.
class InvalidCastException : public std::runtime_error {
public:
    /// The exception with `message`.
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

/// Loads through an asset reference without awaiting, reusing the load the reference holds.
class AddressableExtension {
public:
    /// The asset at once: starts the held load when there is none, and blocks until it is complete.
    /// Null for a null result; InvalidCastException for a result that is not a T.
    template <class T>
    static T* LoadAssets(Engine::AssetReference& v) {
        Engine::AsyncOperationHandle<> held = v.IsValid() ? v.OperationHandle() : v.template LoadAssetAsync<T>().Untyped();
        auto asObject = held.Convert<Engine::Object>();
        Engine::Object* result = asObject.IsDone() ? asObject.Result() : asObject.WaitForCompletion();
        return Cast<T>(result);
    }
    /// Calls `callbackResult` with the asset: during the call when the held load is done, else once when
    /// it completes (the handler then removes itself). Starts the held load when there is none.
    template <class T>
    static void LoadAsyncAssets(Engine::AssetReference& v, std::function<void(T*)> callbackResult) {
        if (v.IsValid() && v.OperationHandle().IsDone()) {
            T* result = Cast<T>(v.OperationHandle().Convert<Engine::Object>().Result());
            if (callbackResult) callbackResult(result);
            return;
        }
        Engine::AsyncOperationHandle<> load = v.IsValid() ? v.OperationHandle() : v.template LoadAssetAsync<T>().Untyped();
        auto token = std::make_shared<int>(0);
        auto handle = load.Convert<Engine::Object>();
        *token = handle.Completed([callbackResult, token](Engine::AsyncOperationHandle<Engine::Object> done) {
            done.RemoveCompleted(*token);
            T* result = Cast<T>(done.Result());
            if (callbackResult) callbackResult(result);
        });
    }

private:
    template <class T>
    static T* Cast(Engine::Object* result) {
        if (result == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(result);
        if (typed == nullptr) throw InvalidCastException("the loaded asset is not of the requested type");
        return typed;
    }
};

} // namespace Zandu::Data
