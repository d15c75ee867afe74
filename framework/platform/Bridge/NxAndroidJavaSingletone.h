#pragma once

#include "framework/core/Reflection/TypeName.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Modules::General {

// The call half of the native bridge: one handle to a Java class of the native library per facade type T,
// opened on first use as "com.nxtoolset.<package>.<class>" (both T's simple name unless registered), and
// static calls on it by name. Every call runs inside ThreadDispatcher::CheckThreadAttach, so any thread may
// call; exceptions from Java reach the caller.
// Thread-safe: the name and the handle are kept under a lock.
template <class T>
class NxAndroidJavaSingletone {
public:
    static constexpr const char* ClassNameFormatPrefix = "com.nxtoolset.";

    static Orvo::JavaClass Instance() {
        State& s = S();
        std::string name;
        {
            std::lock_guard lock(s.mutex);
            if (s.instance)
                return *s.instance;
            if (s.className.empty()) {
                s.className = Reflection::SimpleTypeName(Reflection::TypeNameOf<T>());
                s.packageName = s.className;
            }
            name = ClassNameFormatPrefix + s.packageName + "." + s.className;
        }
        std::optional<Orvo::JavaClass> opened;
        ThreadDispatcher::CheckThreadAttach([&] { opened = NxJavaBridge::Runtime().FindClass(name); });
        std::lock_guard lock(s.mutex);
        if (!s.instance)
            s.instance = opened;
        return *s.instance;
    }

    // Only before the first use of Instance; the package is the class name when not given.
    static void RegisterClassName(std::string classNameToSet, std::string packageNameToSet) {
        State& s = S();
        std::lock_guard lock(s.mutex);
        s.packageName = std::move(packageNameToSet);
        s.className = std::move(classNameToSet);
    }
    static void RegisterClassName(std::string classNameToSet) {
        std::string packageName = classNameToSet;
        RegisterClassName(std::move(classNameToSet), std::move(packageName));
    }

    static void CallStatic(std::string_view methodName, const Orvo::JavaArgs& args = {}) {
        ThreadDispatcher::CheckThreadAttach(
            [&] { Instance().CallStatic(methodName, Orvo::JavaKind::Void, args); });
    }

    // R is bool, int or std::string (a null String reads as the empty text).
    template <class R>
    static R CallStatic(std::string_view methodName, const Orvo::JavaArgs& args = {}) {
        R result{};
        ThreadDispatcher::CheckThreadAttach([&] {
            Orvo::JavaValue value = Instance().CallStatic(methodName, ResultType<R>(), args);
            if constexpr (std::is_same_v<R, bool>)
                result = value.AsBool();
            else if constexpr (std::is_same_v<R, int>)
                result = value.AsInt();
            else
                result = value.AsNullableString().value_or("");
        });
        return result;
    }

    // "com.nxtoolset.NxActivity.NxActivity"; empty until the first use names it.
    static std::string QualifiedClassName() {
        State& s = S();
        std::lock_guard lock(s.mutex);
        if (s.className.empty())
            return {};
        return ClassNameFormatPrefix + s.packageName + "." + s.className;
    }

private:
    template <class R>
    static Orvo::JavaType ResultType() {
        static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, std::string>,
                      "Java static calls give a boolean, an int or a String");
        if constexpr (std::is_same_v<R, bool>)
            return Orvo::JavaKind::Boolean;
        else if constexpr (std::is_same_v<R, int>)
            return Orvo::JavaKind::Int;
        else
            return Orvo::JavaKind::String;
    }

    struct State {
        std::mutex mutex;
        std::optional<Orvo::JavaClass> instance;
        std::string className;
        std::string packageName;
    };
    static State& S() {
        static State s;
        [[maybe_unused]] static bool registered = (NxJavaBridge::AddReset([] {
                                                       std::lock_guard lock(s.mutex);
                                                       s.instance.reset();
                                                   }),
                                                   true);
        return s;
    }
};

} // namespace Modules::General
