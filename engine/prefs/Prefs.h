#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Orvo {

// The process-wide typed key/value store for stored settings. Values are 32-bit integers, 32-bit floats or
// texts; a key holds one of them. Every change (sets and deletes) is buffered in memory and written through
// to the database by a background flush half a second after the first unsaved change, and at every Save(),
// so a crash or kill loses at most the last second of changes; reads always see the buffered changes. A
// stored number no int or float can hold reads as the caller's default (with a warning). Before Open() (or
// when no database can be used) the store lives in memory only.
// Thread-safe: the flush runs on a thread of its own and the pause notification may save from another.
class Prefs {
public:
    // Opens the database at `path` (parents are created), first saving and closing any open one. A database
    // that cannot be read is moved aside as "<name>.corrupt-<timestamp>", reported once in the log, and a
    // fresh one is used. Any change buffered before Open is dropped. False when no database could be opened
    // (the store then runs in memory only).
    static bool Open(const std::filesystem::path& path);
    // Saves and closes; the store is empty and memory-only afterwards.
    static void Close();
    static bool IsOpen();
    static std::filesystem::path Path();

    // `overrideDir` when it is not empty; else $XDG_DATA_HOME/tumblix (an absolute XDG_DATA_HOME only), else
    // <home>/.local/share/tumblix, home being an absolute $HOME or else the account's home folder. Never the
    // working directory: with no home at all it is empty, and the failure is logged.
    static std::filesystem::path DataDirectory(std::string_view overrideDir = {});
    // DataDirectory(overrideDir) / "prefs.sqlite"; empty when the folder is.
    static std::filesystem::path DefaultPath(std::string_view overrideDir = {});

    // A missing key, or one holding another kind of value, reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every buffered change in one transaction. On failure the changes stay buffered for the next
    // Save and the error is logged; returns false then. True (and nothing done) for a memory-only store.
    static bool Save();
    // True while some change has not reached the open database.
    static bool HasUnsavedChanges();
};

} // namespace Orvo
