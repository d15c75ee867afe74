#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvo {

// A 128-bit identifier. Bytes are kept in the order the text shows them.
class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytes) : bytes(bytes) {}

    // A random version-4 identifier from the system's entropy (not from the seeded engine random).
    static Guid NewGuid();
    static Guid Empty() { return Guid(); }

    // Accepts "N" (32 hex digits), "D" (8-4-4-4-12), and "D" inside {} or (); case-insensitive,
    // surrounding white space ignored.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse; throws std::invalid_argument on a malformed text.
    static Guid Parse(std::string_view text);

    // "D" (default) or "N"; lower-case hex. Any other format throws std::invalid_argument.
    std::string ToString(std::string_view format = "D") const;

    bool IsEmpty() const { return *this == Guid(); }
    const std::array<uint8_t, 16>& Bytes() const { return bytes; }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> bytes{};
};

} // namespace Orvo

template <>
struct std::hash<Orvo::Guid> {
    size_t operator()(const Orvo::Guid& guid) const noexcept {
        size_t h = 1469598103934665603ull;
        for (uint8_t b : guid.Bytes())
            h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
