#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

namespace Modules::Firebase {

// Crash reporting over the SDK; custom keys also go to the engine's crash-report metadata.
class FirebaseCrashlyticsImplementation : public IFirebaseCrashlytics {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }

    void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::exception& exception) override;
    void Log(const std::string& msg) override;
};

} // namespace Modules::Firebase
