#pragma once

#include "framework/core/Abstraction/AnalyticsServiceType.h"
#include "framework/core/Abstraction/IEventLogger.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Modules::General::Abstraction {

// One parameter value of a conversion event: a text, a boolean, a whole number or a fractional number
// (a 32-bit float is carried by its shortest decimal value, so it reads back as the same float).
using ConversionValue = std::variant<std::string, bool, int64_t, double>;
using ConversionParameters = std::vector<std::pair<std::string, ConversionValue>>;

// A 32-bit float as a conversion value.
ConversionValue FloatValue(float value);

class ITypedEventLogger {
public:
    virtual ~ITypedEventLogger() = default;
    virtual void SendEvent(const AnalyticsServiceType& type, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

class IMultipleTypedEventLogger {
public:
    virtual ~IMultipleTypedEventLogger() = default;
    virtual void SendEvent(const std::vector<AnalyticsServiceType>* types, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

class IConversionEventLogger {
public:
    virtual ~IConversionEventLogger() = default;
    virtual void SendConversionEvent(const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
};

class ITypedConversionEventLogger {
public:
    virtual ~ITypedConversionEventLogger() = default;
    virtual void SendConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
};

class IImpressionEventLogger {
public:
    virtual ~IImpressionEventLogger() = default;
    virtual void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                                     const std::string& adIdentifier, float revenue,
                                     const std::string& sessionId) = 0;
};

class ITypedImpressionEventLogger {
public:
    virtual ~ITypedImpressionEventLogger() = default;
    virtual void SendImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                     const std::string& impressionJsonData, const std::string& adIdentifier,
                                     float revenue, const std::string& sessionId) = 0;
};

class IUserPropertySetter {
public:
    virtual ~IUserPropertySetter() = default;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class ITypedUserPropertySetter {
public:
    virtual ~ITypedUserPropertySetter() = default;
    virtual void SetUserProperty(const AnalyticsServiceType& type, const std::string& name,
                                 const std::string& value) = 0;
};

class IMultipleTypedUserPropertySetter {
public:
    virtual ~IMultipleTypedUserPropertySetter() = default;
    virtual void SetUserProperty(const std::vector<AnalyticsServiceType>* types, const std::string& name,
                                 const std::string& value) = 0;
};

} // namespace Modules::General::Abstraction
