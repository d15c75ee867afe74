/*
 * Passes the facade's analytics calls on to the default SDK object, turning each parameter into a
 * value kind the SDK takes. Both classes share the consent step, and only the implementation class
 * sends events and user properties. Neither holds any state of its own here.
 */
#include "framework/analytics/Firebase/FirebaseAnalyticsModules.h"

#include "engine/base/Format.h"
#include "framework/core/Debug/CustomDebug.h"
#include "platform/desktop/sdk/FirebaseAnalyticsStandIn.h"

namespace Modules::Firebase {

using General::CustomDebug;
using Sdk = Orvo::FirebaseAnalyticsStandIn;

namespace {

// These spellings also go out as event parameter values, so changing them changes the data that is
// reported.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The consent step of both SDK-backed modules. A refusal keeps collection off.
void ApplyConsent(bool isConsentAvailable) {
    CustomDebug::Log(
        Orvo::Format("[Firebase] Requested set user consent to {0}", BoolText(isConsentAvailable)));
    Sdk::Default().SetAnalyticsCollectionEnabled(isConsentAvailable);
    CustomDebug::Log(Orvo::Format("[Firebase] Set user consent to {0}", BoolText(isConsentAvailable)));
}

// The held kind picks the overload: true becomes the text "True", the whole number 5 stays whole
// and 5.0 stays fractional. All overloads return Sdk::Value because std::visit needs one common
// result type.
Sdk::Value ToSdk(const FirebaseParameterValue& value) {
    struct Visitor {
        Sdk::Value operator()(const std::string& text) const { return text; }
        Sdk::Value operator()(bool flag) const { return std::string(BoolText(flag)); }
        Sdk::Value operator()(int64_t whole) const { return whole; }
        Sdk::Value operator()(double fraction) const { return fraction; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace

void FirebaseAnalyticsImplementation::SetUserConsent(bool isConsentAvailable) {
    ApplyConsent(isConsentAvailable);
}

void FirebaseAnalyticsImplementation::LogEvent(const std::string& eventName,
                                               const FirebaseParameters& parameters) {
    // An event with no parameters uses the SDK's name-only call.
    if (parameters.empty()) {
        Sdk::Default().LogEvent(eventName);
        return;
    }
    Sdk::Parameters sdkParameters;
    sdkParameters.reserve(parameters.size());
    // Parameters keep the caller's order, and repeated names are passed on as they are.
    for (const auto& [name, value] : parameters)
        sdkParameters.emplace_back(name, ToSdk(value));
    Sdk::Default().LogEvent(eventName, sdkParameters);
}

void FirebaseAnalyticsImplementation::SetUserProperty(const std::string& name, const std::string& value) {
    Sdk::Default().SetUserProperty(name, value);
}

void FirebaseAnalyticsImplementation::SetUserId(const std::string& userId) {
    Sdk::Default().SetUserId(userId);
}

void FirebaseAnalyticsAttribution::SetUserConsent(bool isConsentAvailable) {
    ApplyConsent(isConsentAvailable);
}

void FirebaseAnalyticsAttribution::SetUserId(const std::string& userId) {
    Sdk::Default().SetUserId(userId);
}

} // namespace Modules::Firebase
