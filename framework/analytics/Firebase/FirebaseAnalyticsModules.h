#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

namespace Modules::Firebase {

// The analytics module over the SDK. Every event parameter keeps its kind: whole numbers and fractional
// numbers go to the SDK as such, texts and booleans as text.
class FirebaseAnalyticsImplementation : public IFirebaseAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }

    // Collection follows the decision: a refusal keeps it off.
    void SetUserConsent(bool isConsentAvailable) override;
    void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string& userId) override;
};

// The analytics module used when no settings asset is given: consent and user id reach the SDK, events
// and properties are dropped.
class FirebaseAnalyticsAttribution : public IFirebaseAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }

    void SetUserConsent(bool isConsentAvailable) override;
    void LogEvent(const std::string&, const FirebaseParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string& userId) override;
};

class FirebaseAnalyticsDummy : public IFirebaseAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }

    void SetUserConsent(bool) override {}
    void LogEvent(const std::string&, const FirebaseParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
};

} // namespace Modules::Firebase
