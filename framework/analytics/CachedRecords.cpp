/*
 * Turns the four cached record types into JSON objects and back. Each to_json writes the members
 * in a fixed order; each from_json starts with ReadHead, which rejects anything but an object, and
 * then fills the remaining fields. Absent members fall back to defaults, so partial records still
 * load. The two event types differ in their parameters: CachedEvent reads them as text, while
 * CachedConversionEvent goes through the ConversionValue pair to keep each value's kind.
 */
#include "framework/analytics/CachedRecords.h"

namespace Modules::Analytics {

using General::Abstraction::ConversionValue;
using Orvo::OrderedJson;

namespace {

OrderedJson TypeToJson(const AnalyticsServiceType& type) {
    return type ? OrderedJson(type.FullName()) : OrderedJson(nullptr);
}

AnalyticsServiceType TypeFromJson(const OrderedJson& json) {
    auto it = json.find("type");
    if (it == json.end() || it->is_null())
        return {};
    return AnalyticsServiceType(it->get<std::string>());
}

// Reads the two fields all four records share. It has to run first in a from_json: it throws for a
// non-object before any field of the record is changed.
template <class Record>
void ReadHead(const OrderedJson& json, Record& record) {
    if (!json.is_object())
        throw Orvo::JsonError("a cached record is no object");
    record.Complete = json.value("Complete", false);
    record.type = TypeFromJson(json);
}

// A missing or null member reads as empty text, so the two cannot be told apart afterwards.
std::string Text(const OrderedJson& json, const char* member) {
    auto it = json.find(member);
    if (it == json.end() || it->is_null())
        return {};
    return it->get<std::string>();
}

} // namespace

OrderedJson ConversionValueToJson(const ConversionValue& value) {
    return std::visit([](const auto& v) { return OrderedJson(v); }, value);
}

// The kind is taken from the JSON value alone: 3 comes back as int64_t, 3.5 as double, and "3" as
// a string.
ConversionValue ConversionValueFromJson(const OrderedJson& json) {
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_boolean())
        return json.get<bool>();
    if (json.is_number_integer())
        return json.get<int64_t>();
    if (json.is_number_unsigned())
        return static_cast<int64_t>(json.get<uint64_t>());
    if (json.is_number_float())
        return json.get<double>();
    // Null, arrays and objects end up here as text: null gives the string "null".
    return json.dump();
}

void to_json(OrderedJson& json, const CachedEvent& record) {
    OrderedJson parameters = OrderedJson::object();
    // A key that occurs twice in the list collapses into one member, with the later value winning.
    for (const auto& [key, value] : record.parameters)
        parameters[key] = value;
    json = {{"Complete", record.Complete},
            {"type", TypeToJson(record.type)},
            {"eventName", record.eventName},
            {"parameters", parameters}};
}

void from_json(const OrderedJson& json, CachedEvent& record) {
    ReadHead(json, record);
    record.eventName = Text(json, "eventName");
    // Entries are appended below, so a reused record must be emptied first.
    record.parameters.clear();
    // A non-string member is kept as its JSON text, so 5 becomes "5".
    if (auto it = json.find("parameters"); it != json.end() && it->is_object())
        for (auto member = it->begin(); member != it->end(); ++member)
            record.parameters.emplace_back(member.key(),
                                           member->is_string() ? member->get<std::string>() : member->dump());
}

void to_json(OrderedJson& json, const CachedConversionEvent& record) {
    OrderedJson parameters = OrderedJson::object();
    for (const auto& [key, value] : record.parameters)
        parameters[key] = ConversionValueToJson(value);
    json = {{"Complete", record.Complete},
            {"type", TypeToJson(record.type)},
            {"eventName", record.eventName},
            {"parameters", parameters}};
}

void from_json(const OrderedJson& json, CachedConversionEvent& record) {
    ReadHead(json, record);
    record.eventName = Text(json, "eventName");
    record.parameters.clear();
    // Parameters that are missing or not an object leave the list empty.
    if (auto it = json.find("parameters"); it != json.end() && it->is_object())
        for (auto member = it->begin(); member != it->end(); ++member)
            record.parameters.emplace_back(member.key(), ConversionValueFromJson(*member));
}

void to_json(OrderedJson& json, const CachedImpressionEvent& record) {
    // The session id is stored with the record, so reading it back gives that id, whatever session
    // is running by then.
    json = {
        {"Complete", record.Complete},         {"type", TypeToJson(record.type)},
        {"eventName", record.eventName},       {"impressionJsonData", record.impressionJsonData},
        {"adIdentifier", record.adIdentifier}, {"revenue", Orvo::JsonDetail::ShortestFloat(record.revenue)},
        {"sessionId", record.sessionId}};
}

void from_json(const OrderedJson& json, CachedImpressionEvent& record) {
    ReadHead(json, record);
    record.eventName = Text(json, "eventName");
    record.impressionJsonData = Text(json, "impressionJsonData");
    record.adIdentifier = Text(json, "adIdentifier");
    record.revenue = json.value("revenue", 0.0f);
    record.sessionId = Text(json, "sessionId");
}

void to_json(OrderedJson& json, const CachedUserProperty& record) {
    json = {{"Complete", record.Complete},
            {"type", TypeToJson(record.type)},
            {"name", record.name},
            {"value", record.value}};
}

void from_json(const OrderedJson& json, CachedUserProperty& record) {
    ReadHead(json, record);
    record.name = Text(json, "name");
    record.value = Text(json, "value");
}

} // namespace Modules::Analytics
