/*
 * Answers the Java bridge on a platform without Java: look-ups give 0 and calls give zero, false
 * or an absent value. NoJavaSide is the shared end of the static calls, the look-ups by name and,
 * through Unavailable, the object templates in the header, so together they log a single warning
 * per run.
 */
#include "engine/platform/AndroidJava.h"

#include "engine/log/Log.h"

#include <atomic>

namespace Engine {

namespace {

void NoJavaSide(std::string_view what) {
    static std::atomic<bool> logged{false};
    // The exchange sets the flag and returns its old value in one step, so when threads race only
    // one sees false and logs.
    if (logged.exchange(true)) return;
    Log::Warning("AndroidJava: no Java side on this platform (" + std::string(what) + "); calls answer nothing");
}

} // namespace

JavaHandle AndroidJNI::FindClass(std::string_view className) {
    NoJavaSide(className);
    return 0;
}

// Look-ups here yield only 0, so there is no reference to hold or release, and these stay silent.
JavaHandle AndroidJNI::NewGlobalRef(JavaHandle) { return 0; }
void AndroidJNI::DeleteLocalRef(JavaHandle) {}
void AndroidJNI::DeleteGlobalRef(JavaHandle) {}

JavaHandle AndroidJNI::GetStaticMethodID(JavaHandle, std::string_view name, std::string_view) {
    NoJavaSide(name);
    return 0;
}

JavaHandle AndroidJNI::GetMethodID(JavaHandle, std::string_view name, std::string_view) {
    NoJavaSide(name);
    return 0;
}

JavaHandle AndroidJNI::NewStringUTF(std::string_view) { return 0; }

bool AndroidJNI::CallStaticBooleanMethod(JavaHandle, JavaHandle, JavaHandle) {
    NoJavaSide("CallStaticBooleanMethod");
    return false;
}

int32_t AndroidJNI::CallStaticIntMethod(JavaHandle, JavaHandle, JavaHandle) {
    NoJavaSide("CallStaticIntMethod");
    return 0;
}

int64_t AndroidJNI::CallStaticLongMethod(JavaHandle, JavaHandle, JavaHandle) {
    NoJavaSide("CallStaticLongMethod");
    return 0;
}

std::optional<std::string> AndroidJNI::CallStaticStringMethod(JavaHandle, JavaHandle, JavaHandle) {
    NoJavaSide("CallStaticStringMethod");
    return std::nullopt;
}

void AndroidJNI::CallStaticVoidMethod(JavaHandle, JavaHandle, JavaHandle) { NoJavaSide("CallStaticVoidMethod"); }

// With class "com.company.Name" and member "start" the warning names "com.company.Name.start".
void AndroidJavaObject::Unavailable(std::string_view member) const { NoJavaSide(m_ClassName + "." + std::string(member)); }

AndroidJavaClass::AndroidJavaClass(std::string className) : AndroidJavaObject(std::move(className)) {}

} // namespace Engine
