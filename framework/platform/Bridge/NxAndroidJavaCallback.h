#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Scheduling/SchedulerTarget.h"
#include "framework/platform/Bridge/NxAndroidCallback.h"
#include "platform/desktop/android/JavaValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Orvo {
class SceneObject;
}

namespace Modules::General {

// The callback half of the native bridge: Java proxies of the native library's one callback interface,
// each forwarding the Java side's OnCallback to a managed delegate. The delegate shapes are the interface's
// 19 OnCallback argument lists; text arrives as std::string (a null String as the empty text), int as int,
// boolean as bool and String[] as a list of nullable texts.
class NxAndroidJavaCallback {
public:
    template <class... A>
    struct Shape {};
    // In the interface's declaration order.
    using Shapes =
        std::tuple<Shape<>, Shape<std::string>, Shape<std::string, bool>, Shape<std::string, int>,
                   Shape<std::string, std::string>, Shape<std::string, std::string, bool, bool>, Shape<bool>,
                   Shape<int>, Shape<std::string, std::string, std::string, int>,
                   Shape<std::string, std::string, int>, Shape<std::string, std::string, int, int>,
                   Shape<int, bool>, Shape<Orvo::JavaStringArray>, Shape<int, std::string, std::string>,
                   Shape<int, std::string>, Shape<int, int, std::string>,
                   Shape<int, int, std::string, std::string>, Shape<int, int, int, std::string>,
                   Shape<int, int, int, std::string, std::string>>;

    template <class... A>
    static constexpr bool IsShape = []<class... S>(std::tuple<S...>*) {
        return (std::is_same_v<Shape<A...>, S> || ...);
    }(static_cast<Shapes*>(nullptr));

    // A Java object implementing NXTOOLSET_INTERFACE_CALLBACK whose OnCallback calls reach an
    // NxAndroidCallback. Pass it where a Java method takes the callback interface.
    class JavaBridgeProxyCallback {
    public:
        static constexpr const char* NXTOOLSET_INTERFACE_CALLBACK =
            "com.nxtoolset.NxActivity.INxToolsetCallback";
        static constexpr const char* DummyObjectName = "AndroidCallbacksDummy";

        // Must run attached to the Java VM (NxAndroidJavaCallback::ProxyCallback sees to it).
        JavaBridgeProxyCallback(NxAndroidCallback::Invoker callback, float time);

        const Orvo::JavaProxyRef& Proxy() const { return proxy; }
        operator Orvo::JavaValue() const { return Orvo::JavaValue(proxy); }
        const std::shared_ptr<NxAndroidCallback>& Callback() const { return proxyCallback; }

        // The scene object delayed calls are scheduled under: made with the first proxy on the main thread
        // (a scene object cannot be made elsewhere) and kept; null before that.
        static Orvo::SceneObject* DummyObject();
        // The dummy object on the main thread; a fixed identity elsewhere or while there is none.
        static SchedulerTarget DummyTarget();

    private:
        static void EnsureDummyObject();

        std::shared_ptr<NxAndroidCallback> proxyCallback;
        Orvo::JavaProxyRef proxy;
    };

    // time < 0: the delegate runs at once on the Java thread that calls back (what every caller here
    // passes). The proxy is made attached to the Java VM when called off the main thread.
    template <class... A>
    static JavaBridgeProxyCallback ProxyCallback(std::type_identity_t<Orvo::Delegate<void(A...)>> callback,
                                                 float time) {
        static_assert(IsShape<A...>, "the callback interface has no OnCallback of this shape");
        return Make(Spread<A...>(std::move(callback)), time);
    }

private:
    static JavaBridgeProxyCallback Make(NxAndroidCallback::Invoker invoker, float time);

    template <class T>
    static T Unbox(const Orvo::JavaValue& value, size_t position) {
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>)
            fits = value.IsBool();
        else if constexpr (std::is_same_v<T, int>)
            fits = value.IsInt();
        else if constexpr (std::is_same_v<T, std::string>)
            fits = value.IsString() || value.IsNull();
        else
            fits = value.IsStringArray() || value.IsNull();
        if (!fits)
            throw ArgumentException("Object of type " + value.ToString() +
                                    " cannot be converted to the type " + "of parameter " +
                                    std::to_string(position) + ".");
        if constexpr (std::is_same_v<T, bool>)
            return value.AsBool();
        else if constexpr (std::is_same_v<T, int>)
            return value.AsInt();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.IsNull() ? std::string() : value.AsString();
        else
            return value.IsNull() ? Orvo::JavaStringArray{} : value.AsStringArray();
    }

    template <class... A>
    static NxAndroidCallback::Invoker Spread(Orvo::Delegate<void(A...)> callback) {
        if (!callback)
            return {};
        return [callback = std::move(callback)](const Orvo::JavaArgs& args) {
            if (args.size() != sizeof...(A))
                throw ArgumentException("Parameter count mismatch.");
            [&]<size_t... I>(std::index_sequence<I...>) {
                callback(Unbox<A>(args[I], I)...);
            }
            (std::index_sequence_for<A...>{});
        };
    }
};

} // namespace Modules::General
