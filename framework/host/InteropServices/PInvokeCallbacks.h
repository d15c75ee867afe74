#pragma once

#include "engine/json/Json.h"
#include "framework/host/VrexExceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Modules::Vrex::InteropServices {

enum class CallbackWrapperOptions { None = 0, Transient = 1, Default = Transient };

namespace PInvoke {

// A callback handed to native code as a pointer-sized handle plus a static entry point. The handle keeps
// the wrapper alive; a transient wrapper lets go of it on its first call. Handles are never reused, so a
// late call through a released handle finds nothing instead of another wrapper.
// Thread-safe: native code may call from any thread.
class CallbackWrapper : public std::enable_shared_from_this<CallbackWrapper> {
public:
    explicit CallbackWrapper(CallbackWrapperOptions options) : options(options) {}
    virtual ~CallbackWrapper() = default;

    CallbackWrapperOptions Options() const { return options; }
    bool IsTransient() const {
        return (static_cast<int>(options) & static_cast<int>(CallbackWrapperOptions::Transient)) != 0;
    }

    // The same handle on every call until disposed.
    std::intptr_t ToIntPtr();
    // Frees the handle.
    void Dispose();

    // Null for zero or a freed handle. A transient target (or one of another type) frees the handle.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(std::intptr_t ptr) {
        auto target = Lookup(ptr);
        if (!target)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(target);
        if (!typed || target->IsTransient())
            Free(ptr);
        return typed;
    }

    static int LiveHandleCount();

private:
    static std::shared_ptr<CallbackWrapper> Lookup(std::intptr_t ptr);
    static void Free(std::intptr_t ptr);

    CallbackWrapperOptions options;
    std::intptr_t handle = 0;
};

struct VoidCallback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t) = nullptr;
    static VoidCallback ForStaticMethod(void (*staticMethod)(std::intptr_t)) { return {0, staticMethod}; }
};
struct BooleanCallback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t, bool) = nullptr;
    static BooleanCallback ForStaticMethod(void (*staticMethod)(std::intptr_t, bool)) {
        return {0, staticMethod};
    }
};
struct Int32Callback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t, std::int32_t) = nullptr;
    static Int32Callback ForStaticMethod(void (*staticMethod)(std::intptr_t, std::int32_t)) {
        return {0, staticMethod};
    }
};
struct StringCallback {
    std::intptr_t ptr = 0;
    void (*callback)(std::intptr_t, const char*) = nullptr;
    static StringCallback ForStaticMethod(void (*staticMethod)(std::intptr_t, const char*)) {
        return {0, staticMethod};
    }
};

// A base per result kind: its static Invoke is what native code calls.
template <class Record, class... Args>
class CallbackWrapperBaseOf : public CallbackWrapper {
public:
    using CallbackWrapper::CallbackWrapper;

    Record GetCallback() { return Record{ToIntPtr(), &Invoke}; }
    // The record of a wrapper; ArgumentNullException naming "wrapper" for none.
    static Record ToRecord(const std::shared_ptr<CallbackWrapperBaseOf>& wrapper) {
        if (!wrapper)
            throw ArgumentNullException("wrapper");
        return wrapper->GetCallback();
    }
    static void Invoke(std::intptr_t ptr, Args... value) {
        if (auto wrapper = FromIntPtr<CallbackWrapperBaseOf>(ptr))
            wrapper->OnInvoke(value...);
    }

protected:
    virtual void OnInvoke(Args... value) = 0;
};

using VoidCallbackWrapperBase = CallbackWrapperBaseOf<VoidCallback>;
using BooleanCallbackWrapperBase = CallbackWrapperBaseOf<BooleanCallback, bool>;
using Int32CallbackWrapperBase = CallbackWrapperBaseOf<Int32Callback, std::int32_t>;
using StringCallbackWrapperBase = CallbackWrapperBaseOf<StringCallback, const char*>;

template <class Base, class... Args>
class DelegateCallbackWrapper final : public Base {
public:
    explicit DelegateCallbackWrapper(std::function<void(Args...)> callback,
                                     CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : Base(options), callback(std::move(callback)) {}

protected:
    void OnInvoke(Args... value) override {
        if (callback)
            callback(value...);
    }

private:
    std::function<void(Args...)> callback;
};

using VoidCallbackWrapper = DelegateCallbackWrapper<VoidCallbackWrapperBase>;
using BooleanCallbackWrapper = DelegateCallbackWrapper<BooleanCallbackWrapperBase, bool>;
using Int32CallbackWrapper = DelegateCallbackWrapper<Int32CallbackWrapperBase, std::int32_t>;

class StringCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit StringCallbackWrapper(std::function<void(const std::string&)> callback,
                                   CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback(std::move(callback)) {}

protected:
    void OnInvoke(const char* value) override {
        if (callback)
            callback(value ? std::string(value) : std::string());
    }

private:
    std::function<void(const std::string&)> callback;
};

// Decodes the native side's JSON text into a T (Orvo::JsonError when it does not fit).
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit JsonCallbackWrapper(std::function<void(const T&)> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback(std::move(callback)) {}

protected:
    void OnInvoke(const char* value) override {
        if (callback)
            callback(Orvo::FromJsonText<T>(value ? value : "null"));
    }

private:
    std::function<void(const T&)> callback;
};

} // namespace PInvoke

} // namespace Modules::Vrex::InteropServices
