#pragma once

#include "engine/json/Json.h"
#include "platform/desktop/android/JavaValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Modules::Vrex::InteropServices::AndroidJni {

// A Java object implementing a one-method callback interface ("onComplete"); hand Proxy() to Java. The call
// runs on the Java caller's thread: the wrapper does not move it.
class CallbackWrapperBase {
public:
    virtual ~CallbackWrapperBase();
    const std::string& InterfaceName() const { return interfaceName; }
    const Orvo::JavaProxyRef& Proxy() const { return proxy; }

protected:
    explicit CallbackWrapperBase(std::string interfaceName);
    // Called with the arguments of onComplete.
    virtual void OnComplete(const Orvo::JavaArgs& args) = 0;

private:
    struct Link;
    std::string interfaceName;
    std::shared_ptr<Link> link;
    Orvo::JavaProxyRef proxy;
};

class VoidCallbackWrapper final : public CallbackWrapperBase {
public:
    static constexpr const char* DefaultInterface = "org.vrex.foundation.callbacks.OrvoVoidCallback";
    explicit VoidCallbackWrapper(std::function<void()> callback)
        : VoidCallbackWrapper(DefaultInterface, std::move(callback)) {}
    VoidCallbackWrapper(std::string interfaceName, std::function<void()> callback)
        : CallbackWrapperBase(std::move(interfaceName)), callback(std::move(callback)) {}

protected:
    void OnComplete(const Orvo::JavaArgs&) override {
        if (callback)
            callback();
    }

private:
    std::function<void()> callback;
};

class BooleanCallbackWrapper final : public CallbackWrapperBase {
public:
    static constexpr const char* DefaultInterface = "org.vrex.foundation.callbacks.OrvoBooleanCallback";
    explicit BooleanCallbackWrapper(std::function<void(bool)> callback)
        : BooleanCallbackWrapper(DefaultInterface, std::move(callback)) {}
    BooleanCallbackWrapper(std::string interfaceName, std::function<void(bool)> callback)
        : CallbackWrapperBase(std::move(interfaceName)), callback(std::move(callback)) {}

protected:
    void OnComplete(const Orvo::JavaArgs& args) override {
        if (callback)
            callback(args.at(0).AsBool());
    }

private:
    std::function<void(bool)> callback;
};

class Int32CallbackWrapper final : public CallbackWrapperBase {
public:
    static constexpr const char* DefaultInterface = "org.vrex.foundation.callbacks.OrvoInt32Callback";
    explicit Int32CallbackWrapper(std::function<void(std::int32_t)> callback)
        : Int32CallbackWrapper(DefaultInterface, std::move(callback)) {}
    Int32CallbackWrapper(std::string interfaceName, std::function<void(std::int32_t)> callback)
        : CallbackWrapperBase(std::move(interfaceName)), callback(std::move(callback)) {}

protected:
    void OnComplete(const Orvo::JavaArgs& args) override {
        if (callback)
            callback(args.at(0).AsInt());
    }

private:
    std::function<void(std::int32_t)> callback;
};

class StringCallbackWrapper final : public CallbackWrapperBase {
public:
    static constexpr const char* DefaultInterface = "org.vrex.foundation.callbacks.OrvoStringCallback";
    explicit StringCallbackWrapper(std::function<void(const std::string&)> callback)
        : StringCallbackWrapper(DefaultInterface, std::move(callback)) {}
    StringCallbackWrapper(std::string interfaceName, std::function<void(const std::string&)> callback)
        : CallbackWrapperBase(std::move(interfaceName)), callback(std::move(callback)) {}

protected:
    void OnComplete(const Orvo::JavaArgs& args) override {
        if (callback)
            callback(args.at(0).AsNullableString().value_or(std::string()));
    }

private:
    std::function<void(const std::string&)> callback;
};

// Decodes the JSON text Java passes into a T (Orvo::JsonError when it does not fit).
template <class T>
class JsonCallbackWrapper final : public CallbackWrapperBase {
public:
    static constexpr const char* DefaultInterface = "org.vrex.foundation.callbacks.OrvoJsonCallback";
    explicit JsonCallbackWrapper(std::function<void(const T&)> callback)
        : CallbackWrapperBase(DefaultInterface), callback(std::move(callback)) {}

protected:
    void OnComplete(const Orvo::JavaArgs& args) override {
        if (callback)
            callback(Orvo::FromJsonText<T>(args.at(0).AsNullableString().value_or("null")));
    }

private:
    std::function<void(const T&)> callback;
};

} // namespace Modules::Vrex::InteropServices::AndroidJni
