#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/AnalyticsLoggers.h"

#include <string>

namespace Modules::Analytics {

using General::Abstraction::AnalyticsServiceType;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

// Records kept in stored settings until the analytics processor can take them. `type` names the one back
// end a record is meant for (none: all). Stored as JSON objects with the members in field order; `type` is
// the back end's full class name, or null.

struct CachedEvent {
    bool Complete = false;
    AnalyticsServiceType type;
    std::string eventName;
    EventParameters parameters;
};

struct CachedConversionEvent {
    bool Complete = false;
    AnalyticsServiceType type;
    std::string eventName;
    ConversionParameters parameters;
};

struct CachedImpressionEvent {
    bool Complete = false;
    AnalyticsServiceType type;
    std::string eventName;
    std::string impressionJsonData;
    std::string adIdentifier;
    float revenue = 0.0f;
    std::string sessionId;
};

struct CachedUserProperty {
    bool Complete = false;
    AnalyticsServiceType type;
    std::string name;
    std::string value;
};

// A conversion value keeps its kind through the text: a fractional number stays fractional, a whole one
// whole, a boolean a boolean. Other JSON kinds read back as their JSON text.
Orvo::OrderedJson ConversionValueToJson(const General::Abstraction::ConversionValue& value);
General::Abstraction::ConversionValue ConversionValueFromJson(const Orvo::OrderedJson& json);

void to_json(Orvo::OrderedJson& json, const CachedEvent& record);
void from_json(const Orvo::OrderedJson& json, CachedEvent& record);
void to_json(Orvo::OrderedJson& json, const CachedConversionEvent& record);
void from_json(const Orvo::OrderedJson& json, CachedConversionEvent& record);
void to_json(Orvo::OrderedJson& json, const CachedImpressionEvent& record);
void from_json(const Orvo::OrderedJson& json, CachedImpressionEvent& record);
void to_json(Orvo::OrderedJson& json, const CachedUserProperty& record);
void from_json(const Orvo::OrderedJson& json, CachedUserProperty& record);

} // namespace Modules::Analytics
