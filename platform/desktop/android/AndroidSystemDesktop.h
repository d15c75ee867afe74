#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Orvo {

class JavaRuntime;
class SharedPreferencesDesktop;

// The parts of the Android system the game reads through Java, with desktop answers: the release text of
// "android.os.Build$VERSION" is the kernel's release, and the secure setting "android_id" of
// "android.provider.Settings$Secure" is the machine's identifier (/etc/machine-id), or an identifier
// generated once and kept in a file when the machine has none.
// Thread-safe: the hardware id is read under a lock.
class AndroidSystemDesktop {
public:
    static constexpr const char* BuildVersionClass = "android.os.Build$VERSION";
    static constexpr const char* SecureSettingsClass = "android.provider.Settings$Secure";
    static constexpr const char* AndroidIdSetting = "android_id";
    // The engine's player class, whose static "currentActivity" is the running activity; its
    // "getContentResolver" answers the resolver the system settings are read with.
    static constexpr const char* PlayerClass = "com.orvo.player.OrvoPlayer";
    static constexpr const char* ActivityClass = "android.app.Activity";
    static constexpr const char* ContentResolverClass = "android.content.ContentResolver";
    // "getInt" of the system settings answers 1 for "accelerometer_rotation": a desktop window may turn.
    static constexpr const char* SystemSettingsClass = "android.provider.Settings$System";
    static constexpr const char* AutoRotationSetting = "accelerometer_rotation";

    // `generatedIdFile` empty: "device-id" beside the stored settings' database, or in the data directory
    // when the store is not open. Defines the classes in `runtime`, replacing earlier definitions.
    explicit AndroidSystemDesktop(JavaRuntime& runtime,
                                  std::filesystem::path machineIdFile = "/etc/machine-id",
                                  std::filesystem::path generatedIdFile = {});
    ~AndroidSystemDesktop();
    AndroidSystemDesktop(const AndroidSystemDesktop&) = delete;
    AndroidSystemDesktop& operator=(const AndroidSystemDesktop&) = delete;

    // The identifier "android_id" answers; read (or made) on first use, then kept for the process.
    std::string HardwareId() const;
    // What the activity's "getSharedPreferences(String, int)" opens.
    SharedPreferencesDesktop& SharedPreferences() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
