#include "platform/desktop/android/AndroidSystemDesktop.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/WriteFileReplacing.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace Orvo {

namespace {

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    return Trimmed(line);
}

std::string KernelRelease() {
    utsname name{};
    return uname(&name) == 0 ? std::string(name.release) : std::string();
}

} // namespace

struct AndroidSystemDesktop::State {
    std::filesystem::path machineIdFile;
    std::filesystem::path generatedIdFile;
    mutable std::mutex mutex;
    mutable std::string hardwareId;
    std::unique_ptr<SharedPreferencesDesktop> sharedPreferences;

    std::filesystem::path GeneratedIdFile() const {
        if (!generatedIdFile.empty())
            return generatedIdFile;
        std::filesystem::path dir = Prefs::IsOpen() ? Prefs::Path().parent_path() : Prefs::DataDirectory();
        return dir / "device-id";
    }

    std::string HardwareId() const {
        std::lock_guard lock(mutex);
        if (!hardwareId.empty())
            return hardwareId;
        hardwareId = ReadFirstLine(machineIdFile);
        if (!hardwareId.empty())
            return hardwareId;
        std::filesystem::path file = GeneratedIdFile();
        hardwareId = ReadFirstLine(file);
        if (!hardwareId.empty())
            return hardwareId;
        hardwareId = Guid::NewGuid().ToString("N");
        Keep(file, hardwareId);
        return hardwareId;
    }

    // Written beside and renamed over, so a crash never leaves half an identifier behind.
    static void Keep(const std::filesystem::path& file, const std::string& id) {
        const FileWriteResult kept = WriteFileReplacing(file, id + '\n');
        if (kept.status == FileWriteStatus::WriteFailed)
            Log::Warning("Device id could not be kept in " + file.string() + "; it lasts this run only");
        else if (kept.status == FileWriteStatus::ReplaceFailed)
            Log::Warning("Device id could not be kept in " + file.string() + ": " + kept.error.message());
    }
};

AndroidSystemDesktop::AndroidSystemDesktop(JavaRuntime& java, std::filesystem::path machineIdFile,
                                           std::filesystem::path generatedIdFile)
    : state(std::make_shared<State>()) {
    state->machineIdFile = std::move(machineIdFile);
    state->generatedIdFile = std::move(generatedIdFile);

    JavaClassDef version(BuildVersionClass);
    version.StaticField("RELEASE", JavaKind::String, JavaValue(KernelRelease()));
    java.Define(std::move(version));

    JavaClassDef secure(SecureSettingsClass);
    secure.Static("getString", {JavaType::Object("android.content.ContentResolver"), JavaKind::String},
                  JavaKind::String, [s = state](JavaInvocation& call) {
                      if (call.args[1].IsNull() || call.args[1].AsString() != AndroidIdSetting)
                          return JavaValue();
                      return JavaValue(s->HardwareId());
                  });
    java.Define(std::move(secure));

    state->sharedPreferences = std::make_unique<SharedPreferencesDesktop>(java);
    JavaClassDef activity(ActivityClass);
    activity.Method("getSharedPreferences", {JavaKind::String, JavaKind::Int},
                    JavaType::Object(SharedPreferencesDesktop::PreferencesClass),
                    [s = state](JavaInvocation& call) {
                        if (call.args[0].IsNull())
                            throw JavaException(JavaException::NullPointer, "name");
                        return JavaValue(s->sharedPreferences->Open(call.java, call.args[0].AsString(),
                                                                    call.args[1].AsInt()));
                    });
    activity.Method(
        "getContentResolver", {}, JavaType::Object(ContentResolverClass),
        [](JavaInvocation& call) { return JavaValue(call.java.NewObject(ContentResolverClass)); });
    java.Define(std::move(activity));
    java.Define(JavaClassDef(ContentResolverClass));

    JavaClassDef player(PlayerClass);
    player.StaticField("currentActivity", JavaType::Object(ActivityClass),
                       JavaValue(java.NewObject(ActivityClass)));
    java.Define(std::move(player));

    JavaClassDef system(SystemSettingsClass);
    system.Static("getInt", {JavaType::Object(ContentResolverClass), JavaKind::String}, JavaKind::Int,
                  [](JavaInvocation& call) {
                      if (call.args[1].IsNull() || call.args[1].AsString() != AutoRotationSetting)
                          throw JavaException("android.provider.Settings$SettingNotFoundException",
                                              call.args[1].ToString());
                      return JavaValue(int32_t{1});
                  });
    java.Define(std::move(system));
}

AndroidSystemDesktop::~AndroidSystemDesktop() = default;

std::string AndroidSystemDesktop::HardwareId() const {
    return state->HardwareId();
}

SharedPreferencesDesktop& AndroidSystemDesktop::SharedPreferences() const {
    return *state->sharedPreferences;
}

} // namespace Orvo
