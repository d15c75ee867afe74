/*
 * Answers requests for an installation id from a worker thread, reading the id from a file or
 * making one and writing it there. GetId returns at once with a Request whose state is shared with
 * the worker; the caller polls it until it is completed. The service state has its own mutex,
 * separate from the one in each request, so polling does not wait for file access.
 */
#include "platform/desktop/sdk/InstallationsStandIn.h"

#include "engine/base/Guid.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/sdk/StandInWorkers.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace Orvo {

struct InstallationsStandIn::Request::State {
    mutable std::mutex mutex;
    bool done = false;
    std::optional<std::string> id;
    std::string error;
};

bool InstallationsStandIn::Request::IsCompleted() const {
    std::lock_guard lock(state->mutex);
    return state->done;
}

// None both before completion and after a failure; IsCompleted tells the two apart.
std::optional<std::string> InstallationsStandIn::Request::Id() const {
    std::lock_guard lock(state->mutex);
    return state->id;
}

std::string InstallationsStandIn::Request::Error() const {
    std::lock_guard lock(state->mutex);
    return state->error;
}

struct InstallationsStandIn::State {
    std::mutex mutex;
    std::filesystem::path directory;
    int delayMs = 0;
    bool fails = false;
    StandInWorkerThreads workers;

    // Under the lock.
    std::optional<std::string> IdOfFolder(std::string& error) {
        // Reading, making and writing the id happen under one hold of the lock, so two requests at
        // once cannot make two different ids for a folder.
        std::filesystem::path folder = directory;
        if (folder.empty())
            folder = Prefs::IsOpen() ? Prefs::Path().parent_path() : Prefs::DataDirectory();
        const std::filesystem::path file = folder / IdFileName;
        {
            std::ifstream in(file);
            std::string kept;
            // Only the first line counts. If it does not parse as a GUID, a new id replaces the
            // whole file.
            if (in && std::getline(in, kept) && Guid::TryParse(kept))
                return kept;
        }
        std::string made = Guid::NewGuid().ToString();
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::ofstream out(file, std::ios::trunc);
        out << made << '\n';
        if (!out) {
            error = "the installation id cannot be kept in " + file.string();
            return std::nullopt;
        }
        return made;
    }
};

InstallationsStandIn::InstallationsStandIn() : state(std::make_shared<State>()) {}

InstallationsStandIn::~InstallationsStandIn() {
    WaitUntilIdle();
}

InstallationsStandIn& InstallationsStandIn::Default() {
    static auto* service = new InstallationsStandIn();
    return *service;
}

void InstallationsStandIn::SetDataDirectory(std::filesystem::path directory) {
    std::lock_guard lock(state->mutex);
    state->directory = std::move(directory);
}

void InstallationsStandIn::SetAnswerDelayMs(int milliseconds) {
    std::lock_guard lock(state->mutex);
    state->delayMs = milliseconds;
}

void InstallationsStandIn::SetFails(bool fails) {
    std::lock_guard lock(state->mutex);
    state->fails = fails;
}

InstallationsStandIn::Request InstallationsStandIn::GetId() {
    Request request;
    request.state = std::make_shared<Request::State>();
    int delay = 0;
    {
        std::lock_guard lock(state->mutex);
        delay = state->delayMs;
    }
    state->workers.Start([s = state, r = request.state, delay] {
        // The delay is the one set when the request was made. The failure switch and the directory
        // are read after the sleep, so changing them during a 200 ms delay still affects this
        // request. The sleep is outside the lock, so setters are not held up.
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        std::optional<std::string> id;
        std::string error;
        {
            std::lock_guard inner(s->mutex);
            if (s->fails)
                error = "the installations service is unavailable";
            else
                id = s->IdOfFolder(error);
        }
        // Id, error and done change under one lock, so a caller that sees completion also finds
        // the result.
        std::lock_guard done(r->mutex);
        r->id = std::move(id);
        r->error = std::move(error);
        r->done = true;
    });
    return request;
}

void InstallationsStandIn::WaitUntilIdle() {
    // Joined without taking the mutex: a worker still needs it to finish.
    state->workers.JoinAll();
}

} // namespace Orvo
