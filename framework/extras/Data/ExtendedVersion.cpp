/*
 * Holds a version as numbers and, in step with them, the text of each part. Both constructors fill
 * the two lists to the same length, which the comparison relies on. Ordering looks at the numbers
 * first and at the texts only to break a tie, while equality and the hash use the texts alone. The
 * joined text is built on first request and kept.
 */
#include "framework/extras/Data/ExtendedVersion.h"

#include "engine/base/Format.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeName.h"

#include <algorithm>

namespace Modules::General {

ExtendedVersion::ExtendedVersion(std::vector<int> versionNumbers) {
    if (versionNumbers.empty())
        throw ArgumentException("At least one version number must be specified!");
    // Checks the whole list before any member is filled.
    for (int number : versionNumbers)
        if (number < 0)
            throw ArgumentOutOfRangeException(
                "versionNumbers", Orvo::Format("Negative version numbers like {0} are not allowed!", number));
    for (int number : versionNumbers)
        splitStringRepresentation.push_back(std::to_string(number));
    // The move comes last because the loops above still read the argument.
    intRepresentation = std::move(versionNumbers);
}

ExtendedVersion::ExtendedVersion(std::string_view version) {
    // Rejects text made only of whitespace as well as empty text.
    if (version.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos)
        throw ArgumentException("Empty version string is not allowed!");
    size_t start = 0;
    while (true) {
        size_t dot = version.find(VersionSeparator, start);
        std::string part(
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        std::optional<int32_t> value = Orvo::ParseInt(part);
        if (!value)
            throw ArgumentException("Can't parse version " + part + "!");
        if (*value < 0)
            throw ArgumentOutOfRangeException("subversion",
                                              "Negative version numbers like " + part + " are not allowed!");
        intRepresentation.push_back(*value);
        // Keeps the part as it was written: "05" is stored as the number 5 and the text "05", so
        // leading zeros survive in the joined text.
        splitStringRepresentation.push_back(std::move(part));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
}

const std::string& ExtendedVersion::StringRepresentation() const {
    // An empty cache means it has not been built yet; since there is at least one part, the joined
    // text itself is not empty. This const method writes the cache, so first calls from several
    // threads need outside locking.
    if (stringRepresentation.empty()) {
        for (size_t i = 0; i < splitStringRepresentation.size(); ++i) {
            if (i > 0)
                stringRepresentation += VersionSeparator;
            stringRepresentation += splitStringRepresentation[i];
        }
    }
    return stringRepresentation;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& version) const {
    size_t common = std::min(intRepresentation.size(), version.intRepresentation.size());
    for (size_t i = 0; i < common; ++i) {
        // Parts compare as numbers, so 2 comes before 10, although as text "10" would come first.
        if (intRepresentation[i] != version.intRepresentation[i])
            return intRepresentation[i] < version.intRepresentation[i] ? -1 : 1;
        // Reached when the numbers agree but the spelling may not. For "5" against "05" the first
        // characters differ and '5' is above '0', so the result is 1. This keeps the order in line
        // with Equals, which also tells the two apart.
        const std::string& mine = splitStringRepresentation[i];
        const std::string& theirs = version.splitStringRepresentation[i];
        if (mine == theirs)
            continue;
        size_t shorter = std::min(mine.size(), theirs.size());
        for (size_t c = 0; c < shorter; ++c)
            if (mine[c] != theirs[c])
                return static_cast<unsigned char>(mine[c]) < static_cast<unsigned char>(theirs[c]) ? -1 : 1;
        return mine.size() < theirs.size() ? -1 : 1;
    }
    if (intRepresentation.size() == version.intRepresentation.size())
        return 0;
    // When the shared parts are identical the longer version is greater: parts 1, 2 come before 1,
    // 2, 0.
    return intRepresentation.size() < version.intRepresentation.size() ? -1 : 1;
}

int ExtendedVersion::CompareTo(const std::any& obj) const {
    // An empty value sorts before any version.
    if (!obj.has_value())
        return 1;
    const auto* version = std::any_cast<ExtendedVersion>(&obj);
    if (!version)
        throw ArgumentException("Argument must be " + Reflection::TypeNameOf<ExtendedVersion>() +
                                " instance!");
    return CompareTo(*version);
}

bool ExtendedVersion::Equals(const ExtendedVersion& version) const {
    return splitStringRepresentation == version.splitStringRepresentation;
}

bool ExtendedVersion::Equals(const std::any& obj) const {
    // The pointer form of any_cast gives null for an empty value or another type, so both are
    // simply unequal here, where CompareTo throws for a wrong type.
    const auto* version = std::any_cast<ExtendedVersion>(&obj);
    return version && Equals(*version);
}

// Built from the same texts as Equals, so equal versions hash alike. A sum ignores order: parts 1,
// 2 and 2, 1 share a hash and are told apart by Equals.
size_t ExtendedVersion::GetHashCode() const {
    size_t sum = 0;
    for (const std::string& text : splitStringRepresentation)
        sum += std::hash<std::string>{}(text);
    return sum;
}

} // namespace Modules::General
