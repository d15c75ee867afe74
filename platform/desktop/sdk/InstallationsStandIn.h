#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Orvo {

// The installations service of the desktop build: one id per data folder, made on the first request and
// kept in "firebase_installation_id" there, so every run on that folder answers the same. A request
// completes on a worker thread after the answer delay (0 by default); a switch makes requests fail.
// Thread-safe.
class InstallationsStandIn {
public:
    static constexpr const char* IdFileName = "firebase_installation_id";

    // One request for the id; the caller polls it.
    class Request {
    public:
        bool IsCompleted() const;
        // Once completed: the id, or none when the request failed.
        std::optional<std::string> Id() const;
        std::string Error() const;

    private:
        friend class InstallationsStandIn;
        struct State;
        std::shared_ptr<State> state;
    };

    InstallationsStandIn();
    ~InstallationsStandIn();
    static InstallationsStandIn& Default();

    // Empty: beside the stored settings (or in the data folder).
    void SetDataDirectory(std::filesystem::path directory);
    void SetAnswerDelayMs(int milliseconds);
    void SetFails(bool fails);

    Request GetId();
    // Joins the worker threads that have run.
    void WaitUntilIdle();

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
