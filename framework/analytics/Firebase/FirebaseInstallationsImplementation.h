#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

namespace Modules::Firebase {

// The installation id from the SDK: the request is polled on the main thread every
// FirebaseIdFetchRetryDelay milliseconds of the settings it was started with (250 without).
class FirebaseInstallationsImplementation : public IFirebaseInstallations {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings* settings) override;

    // `callback(id)` on the main thread; empty text when the request failed.
    void FetchInstanceId(std::function<void(const std::string&)> callback) override;

private:
    int retryDelay = 250;
};

} // namespace Modules::Firebase
