/*
 * Keeps an in-memory record of what the game reports for attribution, with one mutex around all of
 * State so that threads can share it. Start opens the recording and starts the clock that Adid and
 * GetAttribution are measured against; events and revenues are kept only while Recording() holds.
 * Reset brings back the state before Start.
 */
#include "platform/desktop/sdk/AttributionStandIn.h"

#include "engine/base/Guid.h"

#include <mutex>

namespace Orvo {

using Clock = std::chrono::steady_clock;

// Arrived and Recording take no lock themselves; the mutex is not recursive, so their callers must
// already hold it.
struct AttributionStandIn::State {
    mutable std::mutex mutex;
    std::optional<Config> config;
    std::optional<Clock::time_point> startedAt;
    std::optional<bool> consent;
    bool paused = false;
    int pauses = 0;
    int resumes = 0;
    // Compared at each read, not fixed at Start: with 1000 the id is empty at 999 ms and there at
    // 1000 ms, and a new delay also applies to a start already made.
    std::chrono::milliseconds delay{1000};
    std::string adid;
    std::optional<Attribution> attribution;
    std::vector<Event> events;
    std::vector<AdRevenue> revenues;

    // Under the lock.
    bool Arrived() const { return startedAt && Clock::now() - *startedAt >= delay; }
    // Consent that was never set counts as given, so events are kept from Start on until someone
    // refuses.
    bool Recording() const { return config && consent.value_or(true); }
};

AttributionStandIn::AttributionStandIn() : state(std::make_unique<State>()) {}
AttributionStandIn::~AttributionStandIn() = default;

AttributionStandIn& AttributionStandIn::Default() {
    static auto* service = new AttributionStandIn();
    return *service;
}

// A second Start is ignored, configuration and clock included, until Reset. An id set beforehand
// is kept; otherwise one is generated.
void AttributionStandIn::Start(const Config& config) {
    std::lock_guard lock(state->mutex);
    if (state->config)
        return;
    state->config = config;
    state->startedAt = Clock::now();
    if (state->adid.empty())
        state->adid = "adid-" + Guid::NewGuid().ToString("N");
}

bool AttributionStandIn::IsStarted() const {
    std::lock_guard lock(state->mutex);
    return state->config.has_value();
}

std::optional<AttributionStandIn::Config> AttributionStandIn::StartedWith() const {
    std::lock_guard lock(state->mutex);
    return state->config;
}

void AttributionStandIn::SetMeasurementConsent(bool consent) {
    std::lock_guard lock(state->mutex);
    state->consent = consent;
}

std::optional<bool> AttributionStandIn::MeasurementConsent() const {
    std::lock_guard lock(state->mutex);
    return state->consent;
}

// An event that comes before Start or under refused consent is dropped, not queued, so later
// consent does not bring it back.
void AttributionStandIn::TrackEvent(const Event& event) {
    std::lock_guard lock(state->mutex);
    if (state->Recording())
        state->events.push_back(event);
}

void AttributionStandIn::TrackAdRevenue(const AdRevenue& revenue) {
    std::lock_guard lock(state->mutex);
    if (state->Recording())
        state->revenues.push_back(revenue);
}

// Counts calls, not changes of state: two pauses in a row count as 2.
void AttributionStandIn::Pause() {
    std::lock_guard lock(state->mutex);
    state->paused = true;
    ++state->pauses;
}

void AttributionStandIn::Resume() {
    std::lock_guard lock(state->mutex);
    state->paused = false;
    ++state->resumes;
}

bool AttributionStandIn::IsPaused() const {
    std::lock_guard lock(state->mutex);
    return state->paused;
}

std::string AttributionStandIn::Adid() const {
    std::lock_guard lock(state->mutex);
    return state->Arrived() ? state->adid : std::string();
}

std::optional<AttributionStandIn::Attribution> AttributionStandIn::GetAttribution() const {
    std::lock_guard lock(state->mutex);
    return state->Arrived() ? state->attribution : std::nullopt;
}

void AttributionStandIn::SetAttributionIdDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(state->mutex);
    state->delay = delay;
}

void AttributionStandIn::SetAttributionId(std::string adid) {
    std::lock_guard lock(state->mutex);
    state->adid = std::move(adid);
}

void AttributionStandIn::SetAttribution(std::optional<Attribution> attribution) {
    std::lock_guard lock(state->mutex);
    state->attribution = std::move(attribution);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<AttributionStandIn::Event> AttributionStandIn::Events() const {
    std::lock_guard lock(state->mutex);
    return state->events;
}

std::vector<AttributionStandIn::AdRevenue> AttributionStandIn::AdRevenues() const {
    std::lock_guard lock(state->mutex);
    return state->revenues;
}

int AttributionStandIn::PauseCount() const {
    std::lock_guard lock(state->mutex);
    return state->pauses;
}

int AttributionStandIn::ResumeCount() const {
    std::lock_guard lock(state->mutex);
    return state->resumes;
}

// The pause and resume counts stay; Reset clears those too.
void AttributionStandIn::ClearRecords() {
    std::lock_guard lock(state->mutex);
    state->events.clear();
    state->revenues.clear();
}

void AttributionStandIn::Reset() {
    std::lock_guard lock(state->mutex);
    state->config.reset();
    state->startedAt.reset();
    state->consent.reset();
    state->paused = false;
    state->pauses = state->resumes = 0;
    state->delay = std::chrono::milliseconds(1000);
    // Emptied so that the next Start generates a fresh id, unless one is set before it.
    state->adid.clear();
    state->attribution.reset();
    state->events.clear();
    state->revenues.clear();
}

} // namespace Orvo
