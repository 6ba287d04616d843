/*
 * Forwards calls to static methods of a Java helper class over JNI. Methods backed by the helper
 * first run config, which resolves the class and its method handles until it succeeds once and
 * keeps them in one shared Bridge; they then test their own handle and return a neutral value if
 * it is 0. getVersionCode goes another way, through the running activity's package manager, and
 * needs no Bridge.
 */
#include "framework/runtime/ZNative.h"

#include "engine/platform/AndroidJava.h"

namespace Zandu {

namespace {

using Engine::AndroidJNI;
using Engine::JavaHandle;

// The engine's Java player class, whose static field "currentActivity" is the running activity.
constexpr const char* kPlayerClass = "com.gulmora.engine.GamePlayer";

// Handles filled by config; 0 means not resolved, and callers test for it before a call. The class
// handle is a global reference held for the rest of the run.
struct Bridge {
    bool adr_initialized = false;
    JavaHandle class_ZNative = 0;
    JavaHandle method_isAppInstalled = 0;
    JavaHandle method_getMarketLink = 0;
    JavaHandle method_isOnline = 0;
    JavaHandle method_getBootMillis = 0;
    JavaHandle method_showToast = 0;
};

Bridge& B() {
    static Bridge bridge;
    return bridge;
}

}  // namespace

void ZNative::config() {
    Bridge& b = B();
    if (b.adr_initialized) return;
    const JavaHandle local = AndroidJNI::FindClass(ClassPath);
    if (local == 0) return;  // no helper class (or no Java side): try again on the next call
    // FindClass gives a local reference, which JNI ends once control returns to Java, so a handle
    // kept in a static needs a global one.
    b.class_ZNative = AndroidJNI::NewGlobalRef(local);
    AndroidJNI::DeleteLocalRef(local);
    // The last argument is the JNI signature, here one String in and a boolean (Z) out. It must
    // match the Java declaration exactly or the lookup fails.
    b.method_isAppInstalled = AndroidJNI::GetStaticMethodID(b.class_ZNative, "isAppInstalled", "(Ljava/lang/String;)Z");
    b.method_getMarketLink =
        AndroidJNI::GetStaticMethodID(b.class_ZNative, "getMarketLink", "(Ljava/lang/String;)Ljava/lang/String;");
    b.method_isOnline = AndroidJNI::GetStaticMethodID(b.class_ZNative, "isOnline", "()Z");
    b.method_getBootMillis = AndroidJNI::GetStaticMethodID(b.class_ZNative, "getMillisSinceBoot2", "()J");
    b.method_showToast = AndroidJNI::GetStaticMethodID(b.class_ZNative, "showToast", "(Ljava/lang/String;)V");

    Engine::AndroidJavaClass player(kPlayerClass);
    if (auto activity = player.GetStatic<Engine::AndroidJavaObject>("currentActivity")) {
        const JavaHandle configMethod =
            AndroidJNI::GetStaticMethodID(b.class_ZNative, "config", "(Landroid/content/Context;)V");
        AndroidJNI::CallStaticVoidMethod(b.class_ZNative, configMethod, activity->GetRawObject());
    }
    // Set last, so the early return for a missing class leaves it false and the next call tries
    // again.
    b.adr_initialized = true;
}

bool ZNative::initialized() { return B().adr_initialized; }

bool ZNative::isAppInstalled(const std::string& pAppPackage) {
    config();
    const Bridge& b = B();
    if (b.method_isAppInstalled == 0) return false;
    return AndroidJNI::CallStaticBooleanMethod(b.class_ZNative, b.method_isAppInstalled,
                                               AndroidJNI::NewStringUTF(pAppPackage));
}

std::string ZNative::getMarketLink(const std::string& pAppPackage) {
    config();
    const Bridge& b = B();
    if (b.method_getMarketLink == 0) return {};
    return AndroidJNI::CallStaticStringMethod(b.class_ZNative, b.method_getMarketLink,
                                              AndroidJNI::NewStringUTF(pAppPackage))
        .value_or(std::string());
}

bool ZNative::isOnline() {
    config();
    const Bridge& b = B();
    if (b.method_isOnline == 0) return false;
    return AndroidJNI::CallStaticBooleanMethod(b.class_ZNative, b.method_isOnline);
}

std::int64_t ZNative::getMillisSinceBoot() {
    config();
    const Bridge& b = B();
    if (b.method_getBootMillis == 0) return 0;
    return AndroidJNI::CallStaticLongMethod(b.class_ZNative, b.method_getBootMillis);
}

// 1999 ms gives 1 s, and the 0 for an unknown boot time stays 0.
std::int64_t ZNative::getSecondsSinceBoot() { return MillisToSeconds(getMillisSinceBoot()); }

void ZNative::showToast(const std::string& pMessage) {
    config();
    const Bridge& b = B();
    if (b.method_showToast == 0) return;
    AndroidJNI::CallStaticVoidMethod(b.class_ZNative, b.method_showToast, AndroidJNI::NewStringUTF(pMessage));
}

// Walks from activity to package manager to package info and stops with 0 at the first step that
// yields nothing. The 0 passed to getPackageInfo requests no optional data; versionCode is filled
// in regardless.
std::int32_t ZNative::getVersionCode() {
    if (!Engine::AndroidJavaObject::IsAvailable()) return 0;
    Engine::AndroidJavaClass player(kPlayerClass);
    auto activity = player.GetStatic<Engine::AndroidJavaObject>("currentActivity");
    if (!activity) return 0;
    auto packageManager = activity->Call<Engine::AndroidJavaObject>("getPackageManager");
    auto packageName = activity->Call<std::string>("getPackageName");
    if (!packageManager || !packageName) return 0;
    auto packageInfo = packageManager->Call<Engine::AndroidJavaObject>("getPackageInfo", *packageName, 0);
    if (!packageInfo) return 0;
    return packageInfo->Get<std::int32_t>("versionCode").value_or(0);
}

}  // namespace Zandu
