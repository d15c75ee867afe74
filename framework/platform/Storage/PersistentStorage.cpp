/*
 * Reads and writes strings in Android shared preferences through calls into the Java runtime. Each
 * public method opens the preferences through the current activity and gives up with false or an
 * empty string when there are none. Set and Remove then edit, change and commit, while Get makes a
 * single read.
 */
#include "framework/platform/Storage/PersistentStorage.h"

#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"

#include <exception>

namespace Modules::Vrex::Storage {

namespace {

using Orvo::JavaObjectRef;
using Orvo::JavaType;
using Orvo::JavaValue;

// The return types named in the Java calls below: getSharedPreferences gives the first; edit,
// putString and remove give the second.
const JavaType PreferencesType = JavaType::Object(Orvo::SharedPreferencesDesktop::PreferencesClass);
const JavaType EditorType = JavaType::Object(Orvo::SharedPreferencesDesktop::EditorClass);

// The running activity's preferences, or null.
JavaObjectRef Open(Orvo::JavaRuntime& java) {
    Orvo::JavaClass player = java.FindClass(Orvo::AndroidSystemDesktop::PlayerClass);
    JavaValue activity =
        player.GetStatic("currentActivity", JavaType::Object(Orvo::AndroidSystemDesktop::ActivityClass));
    // Without a current activity there is no object to ask, and callers treat this like missing
    // preferences.
    if (activity.IsNull())
        return nullptr;
    JavaValue preferences =
        java.CallMethod(activity.AsObject(), "getSharedPreferences", PreferencesType,
                        {PersistentStorage::PreferencesName, int32_t{PersistentStorage::PrivateMode}});
    return preferences.IsNull() ? nullptr : preferences.AsObject();
}

} // namespace

bool PersistentStorage::Set(const std::string& key, const std::string& value) {
    Orvo::JavaRuntime& java = General::NxJavaBridge::Runtime();
    JavaObjectRef preferences = Open(java);
    if (!preferences)
        return false;
    JavaValue editor = java.CallMethod(preferences, "edit", EditorType);
    // The returned editor is the same one, so it is dropped. The change waits in the editor until
    // commit.
    java.CallMethod(editor.AsObject(), "putString", EditorType, {key, value});
    // commit, unlike apply, writes before it returns and reports success, which becomes the result
    // here.
    return java.CallMethod(editor.AsObject(), "commit", Orvo::JavaKind::Boolean).AsBool();
}

std::string PersistentStorage::Get(const std::string& key) {
    Orvo::JavaRuntime& java = General::NxJavaBridge::Runtime();
    JavaObjectRef preferences = Open(java);
    if (!preferences)
        return {};
    // getString throws on Android when the key holds a value of another type, for example; that
    // reads like an absent key.
    try {
        JavaValue value = java.CallMethod(preferences, "getString", Orvo::JavaKind::String, {key, ""});
        // An absent key gives the default passed above, and a null is turned into the same empty
        // string.
        return value.AsNullableString().value_or(std::string());
    } catch (const std::exception&) {
        return {};
    }
}

bool PersistentStorage::Remove(const std::string& key) {
    Orvo::JavaRuntime& java = General::NxJavaBridge::Runtime();
    JavaObjectRef preferences = Open(java);
    if (!preferences)
        return false;
    JavaValue editor = java.CallMethod(preferences, "edit", EditorType);
    java.CallMethod(editor.AsObject(), "remove", EditorType, {key});
    // Tells that the commit succeeded, not that the key was there before.
    return java.CallMethod(editor.AsObject(), "commit", Orvo::JavaKind::Boolean).AsBool();
}

} // namespace Modules::Vrex::Storage
