/*
 * Derives a lasting device identifier and reads platform texts from Java through one guarded
 * helper. A request tries the static cache, then StorageUtility, and only then asks Java, hashes
 * the answer through HashUtilities and saves it. The asynchronous form takes the same path and
 * wraps the cached text in a future that is already ready. The cache is plain static state,
 * emptied when the process state is reset, after which the next request starts again from storage.
 */
#include "framework/core/Storage/DeviceInfo.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "framework/core/Storage/HashUtilities.h"
#include "framework/core/Storage/StorageUtility.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/JavaThreadAttachment.h"

#include <cctype>
#include <exception>
#include <optional>

#ifndef TUMBLIX_DEVICE_ID_HASH_SALT
#error "TUMBLIX_DEVICE_ID_HASH_SALT is set by the build"
#endif

namespace Modules::General {

const std::string_view DeviceInfo::DeviceIdHashSalt = TUMBLIX_DEVICE_ID_HASH_SALT;

namespace {

constexpr const char* BuildVersionClass = "android.os.Build$VERSION";
constexpr const char* SecureSettingsClass = "android.provider.Settings$Secure";

// A std::exception from the runtime lookup, the attachment or the read is logged and turned into
// empty text, so callers have a single failure value to test. `what` only names the item in the
// log.
std::string ReadJavaText(const char* what, const std::function<Orvo::JavaValue(Orvo::JavaRuntime&)>& read) {
    try {
        Orvo::JavaRuntime& java = Orvo::JavaRuntime::Default();
        // Filled only when this thread is not attached yet. Being declared before `value`, it is
        // destroyed after it, so the thread stays attached until the text has been copied out.
        std::optional<Orvo::JavaThreadAttachment> attachment;
        if (!java.IsCurrentThreadAttached())
            attachment.emplace(java);
        Orvo::JavaValue value = read(java);
        return value.IsString() ? value.AsString() : std::string();
    } catch (const std::exception& error) {
        Orvo::Log::Error(std::string("Could not read the ") + what + ": " + error.what());
        return {};
    }
}

} // namespace

std::string DeviceInfo::UUID() {
    return ReadJavaText("device id", [](Orvo::JavaRuntime& java) {
        Orvo::JavaClass secure = java.FindClass(SecureSettingsClass);
        return java.CallStatic(secure, "getString", Orvo::JavaKind::String, {nullptr, "android_id"});
    });
}

std::string DeviceInfo::OperationSystemVersion() {
    return ReadJavaText("Android release", [](Orvo::JavaRuntime& java) {
        Orvo::JavaClass version = java.FindClass(BuildVersionClass);
        return java.GetStaticField(version, "RELEASE", Orvo::JavaKind::String);
    });
}

void DeviceInfo::RequestDeviceId(const std::function<void(const std::string&)>& callback) {
    // A function-local static, so the reset handler is registered once, on the first request.
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { deviceId.clear(); });
    if (deviceId.empty())
        deviceId = StorageUtility::Instance().Load(DeviceIdKey);
    if (deviceId.empty()) {
        std::string identifier = UUID();
        // Fixes the letter case before hashing, so "9A3F" and "9a3f" give the same identifier. The
        // cast to unsigned char matters because tolower is undefined for negative char values.
        for (char& c : identifier)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        deviceId = HashUtilities::Sha1Hash(identifier, DeviceIdHashSalt);
        // One derived from no device id would be the same on every such device: kept for this run only,
        // so a later run can derive the real one.
        if (identifier.empty())
            Orvo::Log::Error("The device id could not be read; the derived identifier is not kept");
        else
            StorageUtility::Instance().Save(DeviceIdKey, deviceId);
    }
    if (callback)
        callback(deviceId);
}

std::shared_future<std::string> DeviceInfo::RequestDeviceIdAsync(int /*delay*/) {
    // The platform answers synchronously, so there is never anything to poll for.
    std::promise<std::string> result;
    if (deviceId.empty())
        RequestDeviceId(nullptr);
    result.set_value(deviceId);
    return result.get_future().share();
}

} // namespace Modules::General
