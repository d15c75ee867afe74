#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Orvo {

class JavaRuntime;

// The shared preferences of the desktop activity: the classes "android.content.SharedPreferences" and
// "android.content.SharedPreferences$Editor" over one private file per preferences name,
// "<folder>/<name>.json" (owner read and write only, 0600), holding string entries. An editor's changes
// reach the file only on commit(), written beside and renamed over so a crash never leaves half a file;
// commit answers whether that worked. A file that cannot be read is reported, set aside as
// "<name>.json.unreadable" and read as empty.
// Thread-safe: the files are read and written under one lock.
class SharedPreferencesDesktop {
public:
    static constexpr const char* PreferencesClass = "android.content.SharedPreferences";
    static constexpr const char* EditorClass = "android.content.SharedPreferences$Editor";

    // Defines the two classes in `runtime`. `folder` empty: "shared_prefs" beside the stored settings'
    // database, or in the data folder when the store is not open (decided at each open).
    explicit SharedPreferencesDesktop(JavaRuntime& runtime, std::filesystem::path folder = {});
    ~SharedPreferencesDesktop();
    SharedPreferencesDesktop(const SharedPreferencesDesktop&) = delete;
    SharedPreferencesDesktop& operator=(const SharedPreferencesDesktop&) = delete;

    void SetFolder(std::filesystem::path folder);
    std::filesystem::path Folder() const;
    std::filesystem::path FileOf(const std::string& name) const;
    // Makes every commit fail, as a full disk would (tests).
    void SetCommitFails(bool fails);

    // What the activity's getSharedPreferences(name, mode) answers: the preferences object of `name`, or
    // IllegalArgumentException for a name holding a path separator, as on a device.
    JavaObjectRef Open(JavaRuntime& runtime, const std::string& name, int mode);

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
