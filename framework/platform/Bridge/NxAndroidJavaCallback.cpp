#include "framework/platform/Bridge/NxAndroidJavaCallback.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <mutex>
#include <optional>

namespace Modules::General {

namespace {

// Read and written on the main thread only (a handle is resolved there).
Orvo::Ref<Orvo::SceneObject> dummyObject;
// Stands in for the dummy object where it cannot be read.
const int offMainThreadTarget = 0;

} // namespace

NxAndroidJavaCallback::JavaBridgeProxyCallback::JavaBridgeProxyCallback(NxAndroidCallback::Invoker callback,
                                                                        float time)
    : proxyCallback(std::make_shared<NxAndroidCallback>(std::move(callback), time)) {
    // The Java side holds the proxy, and through it the callback.
    proxy = NxJavaBridge::Runtime().MakeProxy(
        NXTOOLSET_INTERFACE_CALLBACK,
        [callback = proxyCallback](std::string_view method, const Orvo::JavaArgs& args) {
            // Every OnCallback overload boxes its arguments in order and hands them on.
            if (method == "OnCallback" && callback)
                callback->DynamicInvoke(args);
            return Orvo::JavaValue();
        });
    EnsureDummyObject();
}

void NxAndroidJavaCallback::JavaBridgeProxyCallback::EnsureDummyObject() {
    if (!NxJavaBridge::IsMainThread() || dummyObject)
        return;
    Orvo::Engine* engine = General::SingletonEngine(); // one object for every callback of the run
    if (!engine)
        return;
    Orvo::SceneObject* object = engine->FindObject(DummyObjectName);
    if (!object) {
        object = &engine->CreateObject(DummyObjectName);
        engine->DontDestroyOnLoad(*object);
    }
    dummyObject = Orvo::Ref<Orvo::SceneObject>(object);
}

Orvo::SceneObject* NxAndroidJavaCallback::JavaBridgeProxyCallback::DummyObject() {
    if (!NxJavaBridge::IsMainThread())
        return nullptr;
    return dummyObject.Get();
}

SchedulerTarget NxAndroidJavaCallback::JavaBridgeProxyCallback::DummyTarget() {
    if (Orvo::SceneObject* object = DummyObject())
        return SchedulerTarget(object);
    return SchedulerTarget(&offMainThreadTarget);
}

NxAndroidJavaCallback::JavaBridgeProxyCallback NxAndroidJavaCallback::Make(NxAndroidCallback::Invoker invoker,
                                                                           float time) {
    std::optional<JavaBridgeProxyCallback> made;
    ThreadDispatcher::CheckThreadAttach([&] { made.emplace(std::move(invoker), time); });
    return std::move(*made);
}

} // namespace Modules::General
