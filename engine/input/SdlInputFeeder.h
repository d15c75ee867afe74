#pragma once

#include "engine/input/Input.h"

#include <memory>

namespace Orvo {

// Feeds the window's mouse, keyboard and touch events into an Input. It watches the window system's event
// queue, so it sees every event whoever drains the queue; events are pumped on the main thread, between
// frames. Mouse events that the system made up from a touch are left out: the touch itself is reported.
class SdlInputFeeder {
public:
    explicit SdlInputFeeder(Input& input);
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Orvo
