#include "engine/base/Version.h"

#include "engine/base/Format.h"

#include <stdexcept>
#include <vector>

namespace Orvo {

Version::Version(int major, int minor, int build, int revision)
    : major(major), minor(minor), build(build), revision(revision) {
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build == -1 && revision != -1))
        throw std::invalid_argument("Version: components must not be negative");
}

std::optional<Version> Version::TryParse(std::string_view text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        auto value = ParseInt(part);
        if (!value || *value < 0)
            return std::nullopt;
        parts.push_back(*value);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    parts.resize(4, -1);
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

Version Version::Parse(std::string_view text) {
    if (auto version = TryParse(text))
        return *version;
    throw std::invalid_argument("Version: \"" + std::string(text) +
                                "\" is not a version of two to four numbers");
}

std::string Version::ToString() const {
    // Appended piece by piece: concatenating temporaries trips a false overlap warning in optimised builds.
    std::string text = std::to_string(major);
    text += '.';
    text += std::to_string(minor);
    for (int part : {build, revision}) {
        if (part >= 0) {
            text += '.';
            text += std::to_string(part);
        }
    }
    return text;
}

} // namespace Orvo
