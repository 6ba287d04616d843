/*
 * Answers loads, uploads and searches with tasks that are already finished and hold an empty
 * result. Loads and uploads take theirs from three small helpers. The parameters are unnamed
 * because nothing reads them, and no state is shared, so calls need no order.
 */
#include "services/cloud/ZFirebaseFirestore.h"

namespace Zandu::Service {

namespace {

// The result is a null pointer, not a blank document, so a caller must test it before reading a
// field such as Level.
ZFirebaseFirestore::IdentityTask NoIdentity() { return ZFirebaseFirestore::IdentityTask::FromResult(nullptr); }
ZFirebaseFirestore::DataTask NoData() { return ZFirebaseFirestore::DataTask::FromResult(nullptr); }
// The task itself completes normally; the failure is only in its value, which the caller has to
// check.
Engine::Task<bool> NotStored() { return Engine::Task<bool>::FromResult(false); }

} // namespace

ZFirebaseFirestore::IdentityTask ZFirebaseFirestore::LoadPlayerIdentityByEmailAsync(const std::string&) { return NoIdentity(); }
ZFirebaseFirestore::IdentityTask ZFirebaseFirestore::LoadPlayerIdentityByFbIdAsync(const std::string&) { return NoIdentity(); }
ZFirebaseFirestore::IdentityTask ZFirebaseFirestore::LoadPlayerIdentityByGPGIdAsync(const std::string&) { return NoIdentity(); }
ZFirebaseFirestore::IdentityTask ZFirebaseFirestore::LoadPlayerIdentityDoc(const std::string&) { return NoIdentity(); }
ZFirebaseFirestore::IdentityTask ZFirebaseFirestore::LoadPlayerIdentityDoc() { return NoIdentity(); }
ZFirebaseFirestore::DataTask ZFirebaseFirestore::LoadPlayerDataDoc(const std::string&) { return NoData(); }
ZFirebaseFirestore::DataTask ZFirebaseFirestore::LoadPlayerDataDoc() { return NoData(); }

// This overload starts with the player id and takes eight arguments; the next one leaves the id
// out and takes seven.
Engine::Task<bool> ZFirebaseFirestore::UploadPlayerIdentityAsync(const std::string&, const std::string&, const std::string&,
                                                                 const std::string&, int32_t, const std::string&, int32_t,
                                                                 const std::string&) {
    return NotStored();
}

Engine::Task<bool> ZFirebaseFirestore::UploadPlayerIdentityAsync(const std::string&, const std::string&, const std::string&,
                                                                 int32_t, const std::string&, int32_t, const std::string&) {
    return NotStored();
}

// Both arguments are texts, so the compiler cannot catch a swap: the player id comes first, then
// the data.
Engine::Task<bool> ZFirebaseFirestore::UploadPlayerDataAsync(const std::string&, const std::string&) { return NotStored(); }
Engine::Task<bool> ZFirebaseFirestore::UploadPlayerDataAsync(const std::string&) { return NotStored(); }

// A search answers null and not an empty list, so the pointer must be tested before looping over
// it.
Engine::Task<std::shared_ptr<std::vector<PlayerIdentityDoc>>> ZFirebaseFirestore::FindPlayerIdentityDocs(const std::string&, int32_t,
                                                                                                         int32_t, int32_t) {
    return Engine::Task<std::shared_ptr<std::vector<PlayerIdentityDoc>>>::FromResult(nullptr);
}

} // namespace Zandu::Service
