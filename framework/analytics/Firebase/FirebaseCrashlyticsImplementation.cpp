/*
 * Passes crash-reporting calls straight to the SDK's default object and keeps no state of its own,
 * so nothing here depends on Initialize having run.
 */
#include "framework/analytics/Firebase/FirebaseCrashlyticsImplementation.h"

#include "platform/desktop/sdk/CrashReportingStandIn.h"

namespace Modules::Firebase {

using Sdk = Orvo::CrashReportingStandIn;

void FirebaseCrashlyticsImplementation::SetUserMetadata(const std::string& dataKey,
                                                        const std::string& dataValue) {
    Sdk::Default().SetCustomKey(dataKey, dataValue);
    Sdk::Default().SetEngineMetadata(dataKey, dataValue);
}

void FirebaseCrashlyticsImplementation::SetUserId(const std::string& userId) {
    Sdk::Default().SetUserId(userId);
}

void FirebaseCrashlyticsImplementation::LogException(const std::exception& exception) {
    // Only the what() text is handed over, so the exception's type is not part of the record.
    Sdk::Default().RecordException(exception.what());
}

void FirebaseCrashlyticsImplementation::Log(const std::string& msg) {
    Sdk::Default().Log(msg);
}

} // namespace Modules::Firebase
