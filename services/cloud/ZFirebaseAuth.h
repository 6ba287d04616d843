/*
 * Gives a sign-in interface fixed answers: the queries are constant false, the void calls are
 * empty and the async calls return a finished task. No state is kept, so calls may come in any
 * order and none changes what another answers.
 */
#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Zandu::Service {

/// The framework's cloud sign-in. Inert: never initialised, nobody signed in, and every operation completes
/// at once without contacting a service.
class ZFirebaseAuth {
public:
    static bool Initialized() { return false; }
    static bool Authenticated() { return false; }
    static void Init() {}
    static void LogUserInfo() {}
    static void SignOut() {}
    static void ReloadUser() {}
    static void GetUserToken() {}
    // The task carries no result, so its completion does not tell the caller that an account was
    // deleted.
    static Engine::Task<> DeleteUserAsync() { return Engine::Task<>::CompletedTask(); }
    static Engine::Task<> SigninAnonymouslyAsync() { return Engine::Task<>::CompletedTask(); }
    static Engine::Task<> SignInWithCustomTokenAsync(const std::string& pToken) { return Engine::Task<>::CompletedTask(); }
    // The arguments are not read or kept. Authenticated still answers false afterwards, so a
    // caller must test that and not take the finished task as a sign-in.
    static Engine::Task<> SigninWithEmailAsync(bool pSignInAndFetchProfile, const std::string& pEmail, const std::string& pPassword) {
        return Engine::Task<>::CompletedTask();
    }
    static Engine::Task<> SigninWithEmailCredentialAsync(bool pSignInAndFetchProfile, const std::string& pEmail,
                                                         const std::string& pPassword) {
        return Engine::Task<>::CompletedTask();
    }
    static Engine::Task<> LinkWithEmailCredentialAsync(bool signInAndFetchProfile, const std::string& email, const std::string& password) {
        return Engine::Task<>::CompletedTask();
    }
    static Engine::Task<> ReauthenticateAsync(bool signInAndFetchProfile, const std::string& email, const std::string& password) {
        return Engine::Task<>::CompletedTask();
    }
    static Engine::Task<> UnlinkEmailAsync(const std::string& pEmail, const std::string& pPassword) {
        return Engine::Task<>::CompletedTask();
    }
};

} // namespace Zandu::Service
