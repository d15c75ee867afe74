/*
 * Passes remote settings, events and user properties to one replaceable backend. Each call goes
 * through Backend(), which creates the default on first need, so a replacement set by SetBackend
 * takes effect from the next call. The advert helpers build on LogEvent and so follow the same
 * route.
 */
#include "game/shell/Firebase/Firebase.h"

#include "game/shell/Firebase/FirebaseManagerBackend.h"

namespace Tumblix {

namespace {

std::shared_ptr<IFirebaseBackend>& Current() {
    // Constructed on the first call, so the slot is ready even if another static's initialization
    // needs it.
    static std::shared_ptr<IFirebaseBackend> backend;
    return backend;
}

} // namespace

void Firebase::SetBackend(std::shared_ptr<IFirebaseBackend> backend) {
    Current() = std::move(backend);
}

IFirebaseBackend& Firebase::Backend() {
    std::shared_ptr<IFirebaseBackend>& backend = Current();
    // Also runs after SetBackend(nullptr), which empties the slot. The returned reference may
    // dangle once the backend is replaced, so callers shouldn't keep it.
    if (!backend)
        backend = std::make_shared<FirebaseManagerBackend>();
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

void Firebase::SendAdEvent(CustomAdvertisingManager::AdType type) {
    switch (type) {
    case CustomAdvertisingManager::AdType::Interstitial:
        LogEvent("ironsource_interstitial_show");
        break;
    case CustomAdvertisingManager::AdType::Video:
        LogEvent("ironsource_video_show");
        break;
    case CustomAdvertisingManager::AdType::Banner:
        SendBannerShowEvent();
        break;
    }
}

void Firebase::SendBannerShowEvent() {
    LogEvent("ironsource_banner_show");
}

void Firebase::SendBannerLoadedEvents(bool isBannerLoaded) {
    // A banner loaded while hidden is not a show and logs nothing.
    if (isBannerLoaded && CustomAdvertisingManager::IsBannerShowing())
        SendBannerShowEvent();
}

} // namespace Tumblix
