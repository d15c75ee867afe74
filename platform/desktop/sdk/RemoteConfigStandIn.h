#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Orvo {

// The remote-configuration service of the desktop build: "remote" values are read from a local JSON file of
// key/value members named by a setting (no file: no remote values, the defaults answer); a switch makes
// every fetch fail as a device without network would. Fetched values, the fetch time and the activated
// values are kept in "remote_config_state.json" in the data folder, so activation lasts across runs and a
// fetch within the cache expiration reuses the values fetched before.
// Fetch and activation complete on a worker thread, as the real service's tasks do.
// Thread-safe.
class RemoteConfigStandIn {
public:
    // The settings asset "RemoteConfigStandIn" of the content folder: {"remoteValuesFile": "...",
    // "failFetch": false}. The file is looked for under the content root; one that names a place outside
    // it (absolute, "..", a link out) is refused with an error.
    struct Settings {
        std::string remoteValuesFile;
        bool failFetch = false;
    };
    enum class FetchStatus { NoFetchYet, Success, Failure };
    // The largest remote values file read; a larger one (or one that is no regular file) fails the fetch.
    static constexpr size_t MaxValuesFileBytes = 1u << 20;
    using Completion = std::function<void(bool succeeded)>;

    RemoteConfigStandIn();
    // Waits for work still running.
    ~RemoteConfigStandIn();
    RemoteConfigStandIn(const RemoteConfigStandIn&) = delete;
    RemoteConfigStandIn& operator=(const RemoteConfigStandIn&) = delete;

    // The process's service, set up from the content's settings asset on first use; never destroyed.
    static RemoteConfigStandIn& Default();

    void SetRemoteValuesFile(std::filesystem::path file);
    void SetFetchFails(bool fails);
    // Where the kept state lives; empty: beside the stored settings (or in the data folder). Reloads it.
    void SetStateDirectory(std::filesystem::path directory);
    // Overrides the clock fetch times are taken from; null puts back the system clock.
    void SetClock(std::function<int64_t()> unixSeconds);

    // Replaces the defaults (value texts by key).
    void SetDefaults(std::map<std::string, std::string> defaults);
    // Fetches unless values fetched less than `cacheExpirationSeconds` ago are kept; then `done(success)`.
    void Fetch(int64_t cacheExpirationSeconds, Completion done);
    // Makes the last fetched values the active ones (kept for the next runs); `done(whether anything
    // changed)`.
    void Activate(Completion done);
    FetchStatus LastFetchStatus() const;

    // The active value of the key, else its default; nothing when neither exists.
    std::optional<std::string> GetValue(const std::string& key) const;

    // Whether a settings path names a file inside the content folder (empty counts: no file).
    static bool IsInsideContent(const std::filesystem::path& file);

    // Joins the worker threads that have run (tests, and before reading results synchronously).
    void WaitUntilIdle();

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
