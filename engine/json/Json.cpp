/*
 * Reads and writes JSON text on top of nlohmann::json, turning the library's parse and dump errors
 * into JsonError. Strict and lenient reading share one template; lenient and prefix reading first
 * strip trailing commas and then let the library skip comments. Prefix reading builds the value
 * from parser events, so a failure leaves the part already read. The JsonDetail helpers serve the
 * field-binding macros, which use them to check the shape, name the failing member and keep float
 * text short.
 */
#include "engine/json/Json.h"
#include "engine/json/JsonChecks.h"

#include <charconv>
#include <cmath>

namespace Orvo {
namespace {

template <typename BasicJson>
BasicJson Parse(std::string_view text, bool lenient) {
    try {
        if (lenient) {
            // The library is told to ignore comments (the last argument), but trailing commas have
            // to go before it sees the text.
            std::string stripped = StripTrailingCommas(text);
            return BasicJson::parse(stripped, nullptr, true, true);
        }
        return BasicJson::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
}

// Builds the document event by event, so what was read before an error stays.
class PrefixBuilder {
public:
    explicit PrefixBuilder(Json& result) : root(result) {}

    bool null() { return Scalar(nullptr, false); }
    bool boolean(bool value) { return Scalar(value, false); }
    bool number_integer(Json::number_integer_t value) { return Scalar(value, true); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(value, true); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(value, true); }
    bool string(std::string& value) { return Scalar(std::move(value), false); }
    bool binary(Json::binary_t& value) { return Scalar(Json::binary(std::move(value)), false); }
    bool start_object(std::size_t) {
        // The new container is attached to its parent at once, not on closing; that is why
        // containers still open at an error remain in the result.
        open.push_back(Place(Json::object()));
        lastWasNumber = false;
        return true;
    }
    bool key(std::string& value) {
        pendingKey = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        open.push_back(Place(Json::array()));
        lastWasNumber = false;
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
        // A number right before the error may be cut short: "[1, 23" could have been going on to
        // 234, so the result is [1]. Likewise {"a": 7 leaves an empty object. Strings need no such
        // care, since they are reported only once their closing quote is read.
        if (lastWasNumber && lastParent) {
            if (lastParent->is_array() && !lastParent->empty())
                lastParent->erase(lastParent->size() - 1);
            else if (lastParent->is_object())
                lastParent->erase(lastKey);
        } else if (lastWasNumber) {
            // The number was the whole document, so nothing dependable remains.
            root = nullptr;
        }
        return false;
    }

private:
    Json* Place(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key overwrites the earlier value.
        Json& slot = parent[pendingKey];
        slot = std::move(value);
        return &slot;
    }
    bool Scalar(Json value, bool isNumber) {
        // Noted before placing, so that parse_error can find this value again and take it out.
        lastParent = open.empty() ? nullptr : open.back();
        lastKey = pendingKey;
        Place(std::move(value));
        lastWasNumber = isNumber;
        return true;
    }
    bool Close() {
        if (!open.empty())
            open.pop_back();
        lastWasNumber = false;
        return true;
    }

    Json& root;
    // Containers not yet closed, outermost first. Only the innermost one is added to, so an array
    // holding an open child never reallocates and these pointers stay valid.
    std::vector<Json*> open;
    std::string pendingKey;
    bool lastWasNumber = false;
    Json* lastParent = nullptr;
    std::string lastKey;
};

} // namespace

Json ParseJsonPrefix(std::string_view text) {
    // Starts as null, which is what the caller gets if the parser reports no value.
    Json result;
    PrefixBuilder builder(result);
    std::string stripped = StripTrailingCommas(text);
    Json::sax_parse(stripped, &builder, Json::input_format_t::json, true, true);
    return result;
}

Json ParseJson(std::string_view text) {
    return Parse<Json>(text, false);
}
OrderedJson ParseOrderedJson(std::string_view text) {
    return Parse<OrderedJson>(text, false);
}
Json ParseJsonLenient(std::string_view text) {
    return Parse<Json>(text, true);
}
OrderedJson ParseOrderedJsonLenient(std::string_view text) {
    return Parse<OrderedJson>(text, true);
}

std::string StripTrailingCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // Past white space and comments from `from`; the index of the next meaningful character.
    auto skipQuiet = [&](size_t from) {
        while (from < text.size()) {
            char c = text[from];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++from;
            } else if (c == '/' && from + 1 < text.size() && text[from + 1] == '/') {
                while (from < text.size() && text[from] != '\n')
                    ++from;
            } else if (c == '/' && from + 1 < text.size() && text[from + 1] == '*') {
                size_t end = text.find("*/", from + 2);
                // An unclosed block comment runs to the end of the text.
                from = end == std::string_view::npos ? text.size() : end + 2;
            } else {
                break;
            }
        }
        return from;
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            size_t start = i++;
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. The skip can pass the end of cut-off text, which the clamp below corrects.
            while (i < text.size() && text[i] != '"')
                i += text[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text.size());
            out.append(text.substr(start, i - start));
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            size_t end = skipQuiet(i);
            // Copy just the comment run; white space inside it is harmless.
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == ',') {
            size_t next = skipQuiet(i + 1);
            if (next < text.size() && (text[next] == ']' || text[next] == '}')) {
                ++i; // drop it
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace JsonDetail {

double ShortestFloat(float value) {
    // Infinities and NaN have no decimal text to go through.
    if (!std::isfinite(value))
        return value;
    char buffer[32];
    // Prints the shortest text that identifies the float, then reads it as a double: 0.1f gives
    // "0.1" and so the double nearest 0.1, not the widened float.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

void RethrowInMember(const char* name) {
    try {
        // Rethrows the exception being handled to sort it by type, so this must be called from
        // inside a catch block; with none active, the program terminates.
        throw;
    } catch (const JsonError& error) {
        // Nested members build one path: "member outer.inner: why".
        std::string_view inner = error.what();
        // The 7 is the length of "member ". For name "outer", "member inner: why" becomes "member
        // outer.inner: why".
        if (inner.starts_with("member "))
            throw JsonError("member " + std::string(name) + "." + std::string(inner.substr(7)));
        throw JsonError("member " + std::string(name) + ": " + std::string(inner));
    } catch (const std::exception& error) {
        throw JsonError("member " + std::string(name) + ": " + error.what());
    }
}

void RequireObject(bool isObject, const char* typeName) {
    // Looking up a member in a non-object just finds nothing, so without this check an array or a
    // number would read as a record full of defaults.
    if (!isObject)
        throw JsonError(std::string(typeName) + " must be a JSON object");
}

std::string Dump(const OrderedJson& json, int indent) {
    try {
        // A negative indent writes everything on one line. Dumping throws when a string is not
        // valid UTF-8.
        return json.dump(indent);
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(std::string("cannot write JSON: ") + error.what());
    }
}

} // namespace JsonDetail
} // namespace Orvo
