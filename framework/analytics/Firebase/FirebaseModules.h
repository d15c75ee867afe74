/*
 * Contracts between the Firebase manager and the code behind each feature. The manager stores
 * modules as IFirebaseModule under the type of their contract, starts them through that base, and
 * casts back to the contract to forward a call. Results that arrive later come through callbacks
 * or multicast delegates, not return values.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Tasks/Task.h"

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Modules::Firebase {

struct NxFirebaseSettings;

// A parameter value of a Firebase analytics event.
using FirebaseParameterValue = std::variant<std::string, bool, int64_t, double>;
using FirebaseParameters = std::vector<std::pair<std::string, FirebaseParameterValue>>;

// One Firebase feature behind the manager. Modules of equal priority start together; higher ones first.
class IFirebaseModule {
public:
    virtual ~IFirebaseModule() = default;
    // Read repeatedly while modules are sorted and grouped, so it has to stay constant during a
    // start.
    virtual int InitializationPriority() const = 0;
    // `settings` may be null (no settings asset). The task ends when the module has started.
    virtual General::Task Initialize(const NxFirebaseSettings* settings) = 0;
};

// The base is virtual in these contracts, so a class implementing several of them has a single
// IFirebaseModule part. Going from that base to a contract therefore needs a dynamic cast, as
// static_cast cannot leave a virtual base.
class IFirebaseAnalytics : public virtual IFirebaseModule {
public:
    // The manager calls this before it allows Initialize, so an implementation must accept it
    // while not yet started.
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetScreenName(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

class IFirebaseRemoteConfig : public virtual IFirebaseModule {
public:
    // May be raised from within Initialize, so listeners should be attached before that call.
    virtual Orvo::MulticastDelegate<bool>& OnRemoteConfigFetch() = 0;
    virtual bool IsDataFetched() const = 0;
    virtual float GetRemoteSettingsFloat(const std::string& key) const = 0;
    virtual int GetRemoteSettingsInt(const std::string& key) const = 0;
    virtual bool GetRemoteSettingsBool(const std::string& key) const = 0;
    virtual std::string GetRemoteSettingsString(const std::string& key) const = 0;
};

class IFirebaseCrashlytics : public virtual IFirebaseModule {
public:
    virtual void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // May throw: the dummy turns the logged exception into a new one.
    virtual void LogException(const std::exception& exception) = 0;
    virtual void Log(const std::string& msg) = 0;
};

class IFirebaseInstallations : public virtual IFirebaseModule {
public:
    // Empty text passed to the callback means that no id could be obtained.
    virtual void FetchInstanceId(std::function<void(const std::string&)> callback) = 0;
};

class IFirebaseMessaging : public virtual IFirebaseModule {
public:
    virtual Orvo::MulticastDelegate<const std::string&>& OnReceiveMessage() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSubscribed() const = 0;
};

class IFirebaseDatabase : public virtual IFirebaseModule {
public:
    virtual void SetUserData(const std::string& data, std::function<void(bool)> callback) = 0;
    virtual void GetUserData(std::function<void(const std::string&)> callback) = 0;
};

class IFirebaseAuthentication : public virtual IFirebaseModule {
public:
    virtual bool IsLoggedIn() const = 0;
    virtual void SignIn(const std::string& token, std::function<void(bool)> callback) = 0;
};

// Adds no calls; the separate type gives the start-up step its own key in the registry.
class IFirebaseInitialization : public virtual IFirebaseModule {};

} // namespace Modules::Firebase
