#pragma once

#include <cstdint>
#include <functional>

namespace Orvo {

// Process-wide state that must outlive any one engine (lazily made instances, caches, handler lists of static
// events) says here how it is cleared, so a fresh world can start from a clean process: the test programs do
// this between tests. Each piece registers when it is first made; ResetAll clears them newest first, as
// destructors would run. Thread-safe.
class ProcessState {
public:
    // Keeps a reset registered for as long as it lives. Move-only.
    class Registration {
    public:
        Registration() = default;
        explicit Registration(std::function<void()> reset);
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

    private:
        uint64_t id = 0;
    };

    // Registers how one piece of state is cleared; hold the result (usually in a static beside the state).
    [[nodiscard]] static Registration OnReset(std::function<void()> reset) {
        return Registration(std::move(reset));
    }

    // Runs every registered reset, newest first. A reset registered while this runs (state a reset made for
    // the first time) runs too, before ResetAll returns; a reset that calls ResetAll again does nothing.
    static void ResetAll();
};

} // namespace Orvo
