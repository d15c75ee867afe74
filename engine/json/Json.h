#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvo {

using Json = nlohmann::json;
// Keeps members in insertion order: for formats where the order is part of the text.
using OrderedJson = nlohmann::ordered_json;

// Malformed JSON text, or a member whose value does not fit the field it binds to. The message names the
// member path and, for text, the position.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict reading (throws JsonError).
Json ParseJson(std::string_view text);
OrderedJson ParseOrderedJson(std::string_view text);
// Lenient reading: // and /* */ comments are skipped and a comma before a closing ']' or '}' is dropped.
Json ParseJsonLenient(std::string_view text);
OrderedJson ParseOrderedJsonLenient(std::string_view text);
// Drops every comma (outside strings and comments) that is followed, past white space and comments, by a
// closing bracket or brace.
std::string StripTrailingCommas(std::string_view text);

namespace JsonDetail {

template <typename T>
inline constexpr bool IsJson = std::is_same_v<T, Json> || std::is_same_v<T, OrderedJson>;

[[noreturn]] void RethrowInMember(const char* name);
void RequireObject(bool isObject, const char* typeName);
std::string Dump(const OrderedJson& json, int indent);

// A float field is written with its shortest decimal text (0.1f as 0.1, not 0.10000000149011612); it reads
// back to the same float.
double ShortestFloat(float value);

template <typename Field>
decltype(auto) WriteValue(const Field& field) {
    if constexpr (std::is_same_v<Field, float>)
        return ShortestFloat(field);
    else
        return (field);
}

template <typename BasicJson, typename Field>
void ReadField(const BasicJson& json, const char* name, Field& field) {
    auto it = json.find(name);
    // Absent (and null) members keep the field's default.
    if (it == json.end() || it->is_null())
        return;
    try {
        it->get_to(field);
    } catch (...) {
        RethrowInMember(name);
    }
}

} // namespace JsonDetail

// Record <-> text with the record's declared fields; members are written in declaration order.
template <typename T>
std::string ToJsonText(const T& value, int indent = -1) {
    return JsonDetail::Dump(OrderedJson(value), indent);
}

template <typename T>
T FromJson(const Json& json) {
    T value{};
    try {
        json.get_to(value);
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception& error) {
        throw JsonError(error.what());
    }
    return value;
}

template <typename T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(ParseJson(text));
}

template <typename T>
T FromJsonTextLenient(std::string_view text) {
    return FromJson<T>(ParseJsonLenient(text));
}

} // namespace Orvo

// Field lists: ORVO_JSON_FIELDS(Type, field1, field2, ...) inside a record declares how it reads and writes
// itself; each member is named after its field. ORVO_JSON_FIELDS_EXTERNAL does the same at namespace scope
// (the record's own namespace) for records whose declaration cannot hold it.
#define ORVO_JSON_PARENS ()
#define ORVO_JSON_EXPAND(...)                                                                                \
    ORVO_JSON_EXPAND3(ORVO_JSON_EXPAND3(ORVO_JSON_EXPAND3(ORVO_JSON_EXPAND3(__VA_ARGS__))))
#define ORVO_JSON_EXPAND3(...)                                                                               \
    ORVO_JSON_EXPAND2(ORVO_JSON_EXPAND2(ORVO_JSON_EXPAND2(ORVO_JSON_EXPAND2(__VA_ARGS__))))
#define ORVO_JSON_EXPAND2(...)                                                                               \
    ORVO_JSON_EXPAND1(ORVO_JSON_EXPAND1(ORVO_JSON_EXPAND1(ORVO_JSON_EXPAND1(__VA_ARGS__))))
#define ORVO_JSON_EXPAND1(...) __VA_ARGS__
#define ORVO_JSON_FOR_EACH(macro, ...)                                                                       \
    __VA_OPT__(ORVO_JSON_EXPAND(ORVO_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ORVO_JSON_FOR_EACH_STEP(macro, first, ...)                                                           \
    macro(first) __VA_OPT__(ORVO_JSON_FOR_EACH_AGAIN ORVO_JSON_PARENS(macro, __VA_ARGS__))
#define ORVO_JSON_FOR_EACH_AGAIN() ORVO_JSON_FOR_EACH_STEP

#define ORVO_JSON_WRITE_FIELD(field) orvoJson[#field] = ::Orvo::JsonDetail::WriteValue(orvoValue.field);
#define ORVO_JSON_READ_FIELD(field) ::Orvo::JsonDetail::ReadField(orvoJson, #field, orvoValue.field);

#define ORVO_JSON_BINDINGS(prefix, Type, ...)                                                                \
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>          \
    prefix void to_json(BasicJson& orvoJson, const Type& orvoValue) {                                        \
        orvoJson = BasicJson::object();                                                                      \
        ORVO_JSON_FOR_EACH(ORVO_JSON_WRITE_FIELD, __VA_ARGS__)                                               \
    }                                                                                                        \
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>          \
    prefix void from_json(const BasicJson& orvoJson, Type& orvoValue) {                                      \
        ::Orvo::JsonDetail::RequireObject(orvoJson.is_object(), #Type);                                      \
        ORVO_JSON_FOR_EACH(ORVO_JSON_READ_FIELD, __VA_ARGS__)                                                \
    }

#define ORVO_JSON_FIELDS(Type, ...) ORVO_JSON_BINDINGS(friend, Type, __VA_ARGS__)
#define ORVO_JSON_FIELDS_EXTERNAL(Type, ...) ORVO_JSON_BINDINGS(inline, Type, __VA_ARGS__)
