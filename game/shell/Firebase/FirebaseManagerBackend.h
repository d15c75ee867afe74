#pragma once

#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Firebase/RemoteDefaults.h"

namespace Tumblix {

// The facade's road in the running game: the framework's Firebase manager. A key the manager has no value
// for yet (its remote-config module not started) answers the settings asset's default, which is what the
// module would answer once started.
class FirebaseManagerBackend : public IFirebaseBackend {
public:
    int GetRemoteSettingsInt(std::string_view key) override;
    std::string GetRemoteSettingsString(std::string_view key) override;
    void LogEvent(std::string_view name, const AnalyticsParameters* parameters) override;
    void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) override;

private:
    RemoteDefaults defaults;
};

} // namespace Tumblix
