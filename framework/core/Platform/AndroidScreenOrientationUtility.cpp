/*
 * Reads the auto-rotate setting through Java calls: from the player's current activity to its
 * content resolver, then to the system settings.
 */
#include "framework/core/Platform/AndroidScreenOrientationUtility.h"

#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <atomic>
#include <exception>

namespace Modules::General {

namespace {
// Only the pointer is kept, so the runtime must outlive its use here; null selects the default
// one.
std::atomic<Orvo::JavaRuntime*> runtimeInUse{nullptr};
}

void AndroidScreenOrientationUtility::SetJavaRuntime(Orvo::JavaRuntime* runtime) {
    runtimeInUse = runtime;
}

bool AndroidScreenOrientationUtility::AllowAutoRotation() {
    bool allowed = true;
    // The lambda writes to a local by reference, so the result relies on it having run before
    // CheckThreadAttach returns.
    ThreadDispatcher::CheckThreadAttach([&] {
        try {
            Orvo::JavaRuntime* chosen = runtimeInUse.load();
            Orvo::JavaRuntime& java = chosen ? *chosen : Orvo::JavaRuntime::Default();
            Orvo::JavaClass player = java.FindClass(Orvo::AndroidSystemDesktop::PlayerClass);
            Orvo::JavaValue activity =
                player.GetStatic("currentActivity", Orvo::JavaType::Object("android.app.Activity"));
            Orvo::JavaValue resolver =
                java.CallMethod(activity.AsObject(), "getContentResolver",
                                Orvo::JavaType::Object("android.content.ContentResolver"));
            Orvo::JavaClass settings = java.FindClass("android.provider.Settings$System");
            // Android's getInt without a default throws when the setting is absent; the catch
            // below then answers true. A stored 0 gives false.
            Orvo::JavaValue value =
                settings.CallStatic("getInt", Orvo::JavaKind::Int, {resolver, "accelerometer_rotation"});
            allowed = value.AsInt() == 1;
        } catch (const std::exception&) {
            allowed = true;
        }
    });
    return allowed;
}

} // namespace Modules::General
