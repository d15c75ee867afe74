#include "game/shell/Firebase/Firebase.h"

#include "game/shell/Firebase/RemoteDefaults.h"

namespace Tumblix {

namespace {

std::shared_ptr<IFirebaseBackend>& Current() {
    static std::shared_ptr<IFirebaseBackend> backend;
    return backend;
}

} // namespace

void Firebase::SetBackend(std::shared_ptr<IFirebaseBackend> backend) {
    Current() = std::move(backend);
}

IFirebaseBackend& Firebase::Backend() {
    std::shared_ptr<IFirebaseBackend>& backend = Current();
    if (!backend)
        backend = std::make_shared<RemoteDefaults>();
    return *backend;
}

int Firebase::GetRemoteSettingsInt(std::string_view key) {
    return Backend().GetRemoteSettingsInt(key);
}

std::string Firebase::GetRemoteSettingsString(std::string_view key) {
    return Backend().GetRemoteSettingsString(key);
}

void Firebase::LogEvent(std::string_view name, const AnalyticsParameters* parameters) {
    Backend().LogEvent(name, parameters);
}

void Firebase::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    Backend().SetUserProperty(propertyName, propertyValue);
}

void Firebase::SendBannerShowEvent() {
    LogEvent("ironsource_banner_show");
}

} // namespace Tumblix
