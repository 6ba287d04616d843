#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

/// A handle of a Java object, class or method on Android; 0 is no handle.
using JavaHandle = std::intptr_t;

/// The Android Java bridge. On this platform there is no Java side: every look-up answers no handle,
/// every call answers an absent (or zero) result, and the first such call logs one warning.
class AndroidJNI {
public:
    // --- classes, objects, methods -------------------------------------------------------------------
    /// The class at `className` ("com/company/Name"); 0 here.
    static JavaHandle FindClass(std::string_view className);
    /// A global reference to `handle`; 0 here.
    static JavaHandle NewGlobalRef(JavaHandle handle);
    /// Releases a local reference.
    static void DeleteLocalRef(JavaHandle handle);
    /// Releases a global reference.
    static void DeleteGlobalRef(JavaHandle handle);
    /// The id of the static method `name` with JNI signature `signature`; 0 here.
    static JavaHandle GetStaticMethodID(JavaHandle javaClass, std::string_view name, std::string_view signature);
    /// The id of the instance method `name` with JNI signature `signature`; 0 here.
    static JavaHandle GetMethodID(JavaHandle javaClass, std::string_view name, std::string_view signature);
    /// A new Java string holding `text`; 0 here.
    static JavaHandle NewStringUTF(std::string_view text);

    // --- static calls with up to one object argument (0 for none) -------------------------------------
    /// Calls a static method answering a boolean; false here.
    static bool CallStaticBooleanMethod(JavaHandle javaClass, JavaHandle method, JavaHandle argument = 0);
    /// Calls a static method answering an int; 0 here.
    static int32_t CallStaticIntMethod(JavaHandle javaClass, JavaHandle method, JavaHandle argument = 0);
    /// Calls a static method answering a long; 0 here.
    static int64_t CallStaticLongMethod(JavaHandle javaClass, JavaHandle method, JavaHandle argument = 0);
    /// Calls a static method answering a string; absent here.
    static std::optional<std::string> CallStaticStringMethod(JavaHandle javaClass, JavaHandle method,
                                                             JavaHandle argument = 0);
    /// Calls a static method answering nothing.
    static void CallStaticVoidMethod(JavaHandle javaClass, JavaHandle method, JavaHandle argument = 0);
};

/// A Java object reached through the bridge. Here every call answers as on a platform without Java:
/// an absent result, with one warning logged for the first call of the run.
class AndroidJavaObject {
public:
    /// An object of `className` ("com.company.Name") made with its constructor and `args`.
    template <class... Args>
    explicit AndroidJavaObject(std::string className, const Args&... args) : m_ClassName(std::move(className)) {}
    virtual ~AndroidJavaObject() = default;

    /// What a call answering `T` gives: nothing for void, otherwise an optional `T`.
    template <class T>
    using Result = std::conditional_t<std::is_void_v<T>, void, std::optional<T>>;

    /// Calls the instance method `methodName`; absent here. `T` is void (the default), bool, an integer,
    /// float, double, std::string or AndroidJavaObject.
    template <class T = void, class... Args>
    Result<T> Call(std::string_view methodName, const Args&...) const {
        Unavailable(methodName);
        if constexpr (!std::is_void_v<T>) return std::nullopt;
    }
    /// Calls the static method `methodName` of the object's class; absent here.
    template <class T = void, class... Args>
    Result<T> CallStatic(std::string_view methodName, const Args&...) const {
        Unavailable(methodName);
        if constexpr (!std::is_void_v<T>) return std::nullopt;
    }
    /// Reads the instance field `fieldName`; absent here.
    template <class T>
    std::optional<T> Get(std::string_view fieldName) const {
        Unavailable(fieldName);
        return std::nullopt;
    }
    /// Reads the static field `fieldName`; absent here.
    template <class T>
    std::optional<T> GetStatic(std::string_view fieldName) const {
        Unavailable(fieldName);
        return std::nullopt;
    }
    /// The raw handle of the Java object; 0 here.
    JavaHandle GetRawObject() const { return 0; }
    /// The Java class name given at construction.
    const std::string& ClassName() const { return m_ClassName; }

    /// Whether the Java side is present on this platform: false here.
    static bool IsAvailable() { return false; }

protected:
    /// Logs, once per run, that the bridge has no Java side here.
    void Unavailable(std::string_view member) const;

private:
    std::string m_ClassName;
};

/// A Java class reached through the bridge, for its static methods and fields.
class AndroidJavaClass : public AndroidJavaObject {
public:
    /// The class `className` ("com.company.Name").
    explicit AndroidJavaClass(std::string className);
};

} // namespace Engine
