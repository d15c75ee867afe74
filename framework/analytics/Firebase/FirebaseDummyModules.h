/*
 * Inert modules that meet their feature contracts without a service behind them: setters drop
 * their input, queries give negative or empty answers, and callbacks run before the call returns.
 * Initialize ignores its settings and hands back a finished task, so these modules never hold up
 * their start group. Logging an exception is the one call that does not stay quiet: it throws.
 */
#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

#include <stdexcept>

namespace Modules::Firebase {

// Modules for the features this build does not use, or that can stand in for a real module. Each starts
// at once; a missing callback is skipped.

class FirebaseCrashlyticsDummy : public IFirebaseCrashlytics {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
    void SetUserMetadata(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    // Nobody records it, so the caller hears of it.
    void LogException(const std::exception& exception) override {
        // The new exception carries only the text, so a handler for a more specific original type
        // will not catch it.
        throw std::runtime_error(exception.what());
    }
    void Log(const std::string&) override {}
};

class FirebaseInstallationsDummy : public IFirebaseInstallations {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
    void FetchInstanceId(std::function<void(const std::string&)> callback) override {
        // Invoking an empty std::function would throw std::bad_function_call. The empty id is also
        // what the SDK-backed module passes after a failed fetch, so callers need only one check.
        if (callback)
            callback(std::string());
    }
};

class FirebaseMessagingDummy : public IFirebaseMessaging {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
    // Subscribing and unsubscribing work on a real delegate, but nothing in this class raises it.
    Orvo::MulticastDelegate<const std::string&>& OnReceiveMessage() override { return onReceiveMessage; }
    bool IsInitialized() const override { return false; }
    bool IsSubscribed() const override { return false; }

private:
    Orvo::MulticastDelegate<const std::string&> onReceiveMessage;
};

class FirebaseDatabaseDummy : public IFirebaseDatabase {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
    void SetUserData(const std::string&, std::function<void(bool)> callback) override {
        // False tells the caller that the data was not stored.
        if (callback)
            callback(false);
    }
    void GetUserData(std::function<void(const std::string&)> callback) override {
        if (callback)
            callback(std::string());
    }
};

class FirebaseAuthenticationDummy : public IFirebaseAuthentication {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
    bool IsLoggedIn() const override { return false; }
    void SignIn(const std::string&, std::function<void(bool)> callback) override {
        // The refusal agrees with IsLoggedIn, which stays false after any sign-in attempt.
        if (callback)
            callback(false);
    }
};

class FirebaseInitializationDummy : public IFirebaseInitialization {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings*) override { return General::Task::CompletedTask(); }
};

} // namespace Modules::Firebase
