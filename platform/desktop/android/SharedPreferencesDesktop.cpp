/*
 * Simulates Android's shared preferences on JSON files, keeping no entries in memory: each lookup
 * reads the file again, so it sees the latest commit made through any editor. The Java objects
 * carry only small handles, a name for preferences and a name with pending changes for an editor.
 * Editor calls collect changes under the editor's own mutex, and commit merges them into the file
 * under the state's mutex. The methods defined in the runtime share ownership of the state, so
 * they go on working after the SharedPreferencesDesktop itself is destroyed.
 */
#include "platform/desktop/android/SharedPreferencesDesktop.h"

#include "engine/base/Log.h"
#include "engine/base/WriteFileReplacing.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/android/JavaClassDef.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/JavaObject.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

namespace Orvo {

namespace {

using Entries = std::map<std::string, std::string>;

struct PreferencesHandle {
    std::string name;
};

// One entry per key, so the last call for a key wins: putString("a", "1") followed by remove("a")
// leaves just the removal. The mutex makes this type impossible to copy or move, which is why Java
// objects hold it through a shared_ptr.
struct EditorHandle {
    std::string name;
    std::mutex mutex;
    std::map<std::string, std::optional<std::string>> changes; // nullopt: remove
    bool clear = false;
};

} // namespace

struct SharedPreferencesDesktop::State {
    mutable std::mutex mutex;
    std::filesystem::path folder;
    bool commitFails = false;

    // Does not lock, so callers must hold the mutex. The default is worked out at each call and
    // follows the store: with the database at /data/game/prefs.db it gives
    // /data/game/shared_prefs.
    std::filesystem::path Folder() const {
        if (!folder.empty())
            return folder;
        std::filesystem::path base = Prefs::IsOpen() ? Prefs::Path().parent_path() : Prefs::DataDirectory();
        return base / "shared_prefs";
    }
    std::filesystem::path FileOf(const std::string& name) const { return Folder() / (name + ".json"); }

    // Under the lock.
    Entries Read(const std::string& name) const {
        const std::filesystem::path file = FileOf(name);
        std::ifstream in(file, std::ios::binary);
        // A file that does not open, as before the first commit, counts as having no entries, and
        // nothing is logged.
        if (!in)
            return {};
        std::ostringstream text;
        text << in.rdbuf();
        try {
            Json json = ParseJson(text.str());
            Entries entries;
            // Values that are not strings are skipped: {"a":"1","b":2} yields only "a". A later
            // commit writes the file from these entries, so "b" is not carried over.
            for (auto it = json.begin(); it != json.end(); ++it)
                if (it->is_string())
                    entries[it.key()] = it->get<std::string>();
            // Without this check a file holding [] would pass as empty preferences, since the loop
            // has nothing to visit.
            if (!json.is_object())
                throw JsonError("no object");
            return entries;
        } catch (const std::exception& error) {
            // Moving the file away keeps its content from being overwritten by the next commit.
            // The error_code form of rename does not throw, so if the move fails the file stays
            // where it is and the caller still gets empty entries.
            std::filesystem::path aside = file;
            aside += ".unreadable";
            std::error_code ignored;
            std::filesystem::rename(file, aside, ignored);
            Log::Error("Shared preferences " + file.string() + " are unreadable (" + error.what() +
                       "); set aside as " + aside.string());
            return {};
        }
    }

    // Under the lock. The file is made private before anything is written to it.
    bool Write(const std::string& name, const Entries& entries) const {
        if (commitFails)
            return false;
        // Starting from an explicit object makes empty entries come out as {}, which Read accepts;
        // a default JSON value would be null, which Read rejects. Keys are written in sorted order
        // because Entries is a sorted map.
        OrderedJson json = OrderedJson::object();
        for (const auto& [key, value] : entries)
            json[key] = value;
        return static_cast<bool>(WriteFileReplacing(FileOf(name), json.dump(2), FileAccess::Private));
    }
};

SharedPreferencesDesktop::SharedPreferencesDesktop(JavaRuntime& java, std::filesystem::path folder)
    : state(std::make_shared<State>()) {
    state->folder = std::move(folder);

    JavaClassDef preferences(PreferencesClass);
    preferences.Method("getString", {JavaKind::String, JavaKind::String}, JavaKind::String,
                       [s = state](JavaInvocation& call) -> JavaValue {
                           auto* handle = call.self->State<PreferencesHandle>();
                           // A null key answers the caller's default, itself possibly null,
                           // without reading the file.
                           if (call.args[0].IsNull())
                               return call.args[1];
                           std::lock_guard lock(s->mutex);
                           Entries entries = s->Read(handle->name);
                           auto found = entries.find(call.args[0].AsString());
                           return found == entries.end() ? call.args[1] : JavaValue(found->second);
                       });
    preferences.Method("contains", {JavaKind::String}, JavaKind::Boolean, [s = state](JavaInvocation& call) {
        auto* handle = call.self->State<PreferencesHandle>();
        std::lock_guard lock(s->mutex);
        return JavaValue(!call.args[0].IsNull() && s->Read(handle->name).contains(call.args[0].AsString()));
    });
    // Each call makes an independent editor with no pending changes, and the file is not touched.
    preferences.Method("edit", {}, JavaType::Object(EditorClass), [](JavaInvocation& call) {
        auto* handle = call.self->State<PreferencesHandle>();
        auto editing = std::make_shared<EditorHandle>();
        editing->name = handle->name;
        return JavaValue(call.java.NewObject(EditorClass, std::move(editing)));
    });
    java.Define(std::move(preferences));

    // Returns a copy of the shared_ptr, so the handle stays alive for the whole call.
    auto editorOf = [](JavaInvocation& call) { return *call.self->State<std::shared_ptr<EditorHandle>>(); };
    JavaClassDef editor(EditorClass);
    editor.Method("putString", {JavaKind::String, JavaKind::String}, JavaType::Object(EditorClass),
                  [editorOf](JavaInvocation& call) {
                      auto handle = editorOf(call);
                      std::lock_guard lock(handle->mutex);
                      // A null value removes the key, as on a device.
                      handle->changes[call.args[0].IsNull() ? std::string() : call.args[0].AsString()] =
                          call.args[1].AsNullableString();
                      return JavaValue(call.self);
                  });
    editor.Method(
        "remove", {JavaKind::String}, JavaType::Object(EditorClass), [editorOf](JavaInvocation& call) {
            auto handle = editorOf(call);
            std::lock_guard lock(handle->mutex);
            // Recorded even when the key is not in the file; erasing a missing key at commit does
            // nothing. A null key is treated as the empty key, as in putString.
            handle->changes[call.args[0].IsNull() ? std::string() : call.args[0].AsString()] = std::nullopt;
            return JavaValue(call.self);
        });
    editor.Method("clear", {}, JavaType::Object(EditorClass), [editorOf](JavaInvocation& call) {
        auto handle = editorOf(call);
        std::lock_guard lock(handle->mutex);
        // Only sets a flag and keeps the pending changes. Commit applies the clear first, whatever
        // the call order: with "a" in the file, putString("b", "2") then clear() commits just "b".
        handle->clear = true;
        return JavaValue(call.self);
    });
    // Locks the editor first and the state second; no method takes them the other way round. The
    // state's lock spans both read and write, so two editors committing to one file cannot lose
    // each other's keys.
    editor.Method("commit", {}, JavaKind::Boolean, [s = state, editorOf](JavaInvocation& call) {
        auto handle = editorOf(call);
        std::lock_guard editing(handle->mutex);
        std::lock_guard lock(s->mutex);
        Entries entries = handle->clear ? Entries() : s->Read(handle->name);
        for (const auto& [key, value] : handle->changes) {
            if (value)
                entries[key] = *value;
            else
                entries.erase(key);
        }
        // Resets the editor before the write, so another commit on it starts with nothing pending,
        // whatever this one answers.
        handle->changes.clear();
        handle->clear = false;
        return JavaValue(s->Write(handle->name, entries));
    });
    java.Define(std::move(editor));
}

SharedPreferencesDesktop::~SharedPreferencesDesktop() = default;

// Paths are built at each access, so preferences objects already handed out use the new folder
// from their next call. An empty path brings back the default.
void SharedPreferencesDesktop::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(state->mutex);
    state->folder = std::move(folder);
}

std::filesystem::path SharedPreferencesDesktop::Folder() const {
    std::lock_guard lock(state->mutex);
    return state->Folder();
}

std::filesystem::path SharedPreferencesDesktop::FileOf(const std::string& name) const {
    std::lock_guard lock(state->mutex);
    return state->FileOf(name);
}

void SharedPreferencesDesktop::SetCommitFails(bool fails) {
    std::lock_guard lock(state->mutex);
    state->commitFails = fails;
}

// Checks the name because it becomes part of a file path. The mode is ignored, and no file is read
// or created until a method is called on the object.
JavaObjectRef SharedPreferencesDesktop::Open(JavaRuntime& java, const std::string& name, int) {
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        throw JavaException(JavaException::IllegalArgument, "File " + name + " contains a path separator");
    return java.NewObject(PreferencesClass, PreferencesHandle{name});
}

} // namespace Orvo
