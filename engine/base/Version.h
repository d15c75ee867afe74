#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Orvo {

// A version number of two to four non-negative components. Build and Revision are -1 when not written, so a
// missing component orders below any present one.
class Version {
public:
    Version() = default;
    Version(int major, int minor, int build = -1, int revision = -1);

    // "1.2", "1.2.3" or "1.2.3.4"; each component may have surrounding white space.
    static std::optional<Version> TryParse(std::string_view text);
    // As TryParse; throws std::invalid_argument on any other text.
    static Version Parse(std::string_view text);

    int Major() const { return major; }
    int Minor() const { return minor; }
    int Build() const { return build; }
    int Revision() const { return revision; }

    std::string ToString() const;

    friend bool operator==(const Version&, const Version&) = default;
    friend auto operator<=>(const Version&, const Version&) = default;

private:
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;
};

} // namespace Orvo
