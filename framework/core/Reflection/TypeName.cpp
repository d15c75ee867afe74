/*
 * Turns the compiler's spelling of a type into the dotted name shown in messages.
 * CutTypeFromSignature isolates the spelling, ToDisplayName rewrites it, and SimpleTypeName
 * shortens a finished name; all three are plain text scans that keep no state.
 */
#include "framework/core/Reflection/TypeName.h"

namespace Modules::General::Reflection::Detail {

std::string_view CutTypeFromSignature(std::string_view signature) {
    // GCC: "... SignatureOf() [with T = Ns::Foo]"; Clang: "... SignatureOf() [T = Ns::Foo]".
    std::string_view marker = "T = ";
    std::size_t start = signature.find(marker);
    // Without the marker the whole signature becomes the name, so a type never ends up with an
    // empty one.
    if (start == std::string_view::npos)
        return signature;
    start += marker.size();
    int depth = 0;
    std::size_t end = start;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == ']') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ';' && depth == 0)
            break;
    }
    return signature.substr(start, end - start);
}

std::string ToDisplayName(std::string_view spelling) {
    std::string name;
    name.reserve(spelling.size());
    for (std::size_t i = 0; i < spelling.size(); ++i) {
        if (spelling[i] == ':' && i + 1 < spelling.size() && spelling[i + 1] == ':') {
            name += '.';
            ++i;
        } else if (spelling[i] == ' ' && !name.empty() && name.back() == '>' && i + 1 < spelling.size() &&
                   spelling[i + 1] == '>') {
            continue; // "A<B<C> >" from older spellings
        } else {
            name += spelling[i];
        }
    }
    return name;
}

} // namespace Modules::General::Reflection::Detail

namespace Modules::General::Reflection {

// Dots count only outside angle brackets; with none there, start stays 0 and the whole name comes
// back.
std::string SimpleTypeName(std::string_view fullName) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return std::string(fullName.substr(start));
}

} // namespace Modules::General::Reflection
