/*
 * Gives the runtime a host class that counts its starts, a storage class that creates its
 * directories on demand, and callback interfaces that only declare their method. The static
 * methods hold the shared state weakly, and the counters and the failure switch are guarded by its
 * mutex.
 */
#include "platform/desktop/android/VrexFoundationDesktop.h"

#include "platform/desktop/android/JavaRuntime.h"

#include <mutex>

namespace Orvo {

struct VrexFoundationDesktop::State {
    std::filesystem::path root;
    mutable std::mutex mutex;
    int runCount = 0;
    int pathCalls = 0;
    bool pathsUnavailable = false;

    // Serves both path methods, and counts the call before the unavailable check so that calls
    // answered with null are counted too. With root /tmp/g, "cache" gives /tmp/g/cache.
    JavaValue Directory(const char* name) {
        std::lock_guard lock(mutex);
        ++pathCalls;
        if (pathsUnavailable)
            return nullptr;
        const auto path = root / name;
        // Collects errors so that nothing throws into the Java call; the path is returned whether
        // or not the directory could be made.
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // Replaces the mode on each call, so group and other permissions added in between are
        // taken away again.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        return path.string();
    }
};

VrexFoundationDesktop::VrexFoundationDesktop(JavaRuntime& runtime, std::filesystem::path root)
    : state(std::make_shared<State>()) {
    state->root = std::move(root);
    // Once this object is gone, run does nothing and the path methods answer a default JavaValue.
    std::weak_ptr<State> weak = state;
    runtime.Define(JavaClassDef(AppHostClass).Static("run", {}, JavaKind::Void, [weak](JavaInvocation&) {
        if (auto live = weak.lock()) {
            std::lock_guard lock(live->mutex);
            ++live->runCount;
        }
        return JavaValue();
    }));
    runtime.Define(JavaClassDef(StorageServiceClass)
                       .Static("getInternalStoragePath", {}, JavaKind::String,
                               [weak](JavaInvocation&) {
                                   auto live = weak.lock();
                                   return live ? live->Directory("files") : JavaValue();
                               })
                       .Static("getCacheStoragePath", {}, JavaKind::String, [weak](JavaInvocation&) {
                           auto live = weak.lock();
                           return live ? live->Directory("cache") : JavaValue();
                       }));
    // The interfaces carry no behaviour; the JSON one has the same signature as the string one, a
    // single String.
    runtime.Define(JavaClassDef::Interface(VoidCallbackInterface).Declare("onComplete", {}));
    runtime.Define(
        JavaClassDef::Interface(BooleanCallbackInterface).Declare("onComplete", {JavaKind::Boolean}));
    runtime.Define(JavaClassDef::Interface(Int32CallbackInterface).Declare("onComplete", {JavaKind::Int}));
    runtime.Define(
        JavaClassDef::Interface(StringCallbackInterface).Declare("onComplete", {JavaKind::String}));
    runtime.Define(JavaClassDef::Interface(JsonCallbackInterface).Declare("onComplete", {JavaKind::String}));
}

VrexFoundationDesktop::~VrexFoundationDesktop() = default;

int VrexFoundationDesktop::RunCount() const {
    std::lock_guard lock(state->mutex);
    return state->runCount;
}

void VrexFoundationDesktop::SetPathsUnavailable(bool unavailable) {
    std::lock_guard lock(state->mutex);
    state->pathsUnavailable = unavailable;
}

int VrexFoundationDesktop::PathCallCount() const {
    std::lock_guard lock(state->mutex);
    return state->pathCalls;
}

} // namespace Orvo
