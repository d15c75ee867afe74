#pragma once

#include <functional>
#include <future>
#include <string>
#include <string_view>

namespace Modules::General {

// The persistent device identifier: the SHA-1 (40 lower-case hex digits) of the platform's device id with
// a per-build salt, derived once per installation and kept under "deviceIdKey". Being a hash of the
// device's own id, it comes out the same after the stored settings are wiped. Main thread.
class DeviceInfo {
public:
    static constexpr const char* DeviceIdKey = "deviceIdKey";
    // A build setting (TUMBLIX_DEVICE_ID_HASH_SALT), fixed per build.
    static const std::string_view DeviceIdHashSalt;

    // The platform's device unique identifier, as the platform gives it (empty when it cannot be read).
    static std::string UUID();
    // The Android release text (empty when it cannot be read).
    static std::string OperationSystemVersion();

    // Calls back at once; a missing callback still derives, caches and saves the identifier. One derived
    // while the device id cannot be read is cached but not saved.
    static void RequestDeviceId(const std::function<void(const std::string&)>& callback);
    // Ready at once: the platform answers synchronously, so `delay` (the polling step, in milliseconds)
    // is never needed.
    static std::shared_future<std::string> RequestDeviceIdAsync(int delay);

private:
    static inline std::string deviceId;
};

} // namespace Modules::General
