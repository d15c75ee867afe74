#pragma once

namespace Orvo {

// Where the frame loop reads the time from: seconds on a monotonic scale with an arbitrary origin.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

// The machine's monotonic clock.
class RealClock : public IClock {
public:
    double Now() const override;
};

// A clock that moves only when told: tests advance it frame by frame for exact, repeatable timing.
class ManualClock : public IClock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};

} // namespace Orvo
