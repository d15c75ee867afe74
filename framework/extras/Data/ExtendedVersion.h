#pragma once

#include <any>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

// A version of any number of dot-separated non-negative components (1.4.0, 2.10, 1.0.0.7). Components
// compare by value and then by how they were written, so 1.02 sorts before 1.2 and is not equal to it;
// fewer components sort first (1.2 < 1.2.0).
class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // ArgumentException for none; ArgumentOutOfRangeException for a negative number.
    explicit ExtendedVersion(std::vector<int> versionNumbers);
    // ArgumentException for an empty text or a part that is no integer; ArgumentOutOfRangeException for a
    // negative part. Surrounding white space and a sign are allowed in a part and kept in its text.
    explicit ExtendedVersion(std::string_view version);

    const std::string& StringRepresentation() const;
    std::string ToString() const { return StringRepresentation(); }

    // -1, 0 or 1.
    int CompareTo(const ExtendedVersion& version) const;
    // An empty value answers 1; anything but an ExtendedVersion is an ArgumentException.
    int CompareTo(const std::any& obj) const;
    bool Equals(const ExtendedVersion& version) const;
    bool Equals(const std::any& obj) const;
    size_t GetHashCode() const;
    // From the numbers: component texts come back in plain decimal form.
    ExtendedVersion Clone() const { return ExtendedVersion(intRepresentation); }

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend std::strong_ordering operator<=>(const ExtendedVersion& a, const ExtendedVersion& b) {
        return a.CompareTo(b) <=> 0;
    }

private:
    std::vector<std::string> splitStringRepresentation;
    std::vector<int> intRepresentation;
    mutable std::string stringRepresentation;
};

} // namespace Modules::General

template <>
struct std::hash<Modules::General::ExtendedVersion> {
    size_t operator()(const Modules::General::ExtendedVersion& version) const noexcept {
        return version.GetHashCode();
    }
};
