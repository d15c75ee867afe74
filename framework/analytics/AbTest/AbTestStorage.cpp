/*
 * Passes the A/B keys to the data-state service, so the service and the client share one way into
 * stored settings. Reading a missing key gives a default, empty text or false, which callers take
 * as "nothing stored".
 */
#include "framework/analytics/AbTest/AbTestStorage.h"

#include "framework/core/DataState/DataStateService.h"

namespace Modules::AbTest {

std::string AbTestStorage::Read(const std::string& key) {
    return General::DataStateService::Instance()->Get<std::string>(key, std::string());
}

void AbTestStorage::Write(const std::string& key, const std::string& text) {
    General::DataStateService::Instance()->Set<std::string>(key, text, true);
}

void AbTestStorage::Remove(const std::string& key) {
    General::DataStateService::Instance()->Remove(key);
}

// Each key has one side slot, so a second unreadable text replaces the first.
void AbTestStorage::KeepUnreadable(const std::string& key, const std::string& text) {
    Write(key + UnreadableSuffix, text);
}

bool AbTestStorage::ShouldUseTestUrl() {
    return General::DataStateService::Instance()->Get<bool>(TestUrlToggleState, false);
}

void AbTestStorage::SetShouldUseTestUrl(bool value) {
    General::DataStateService::Instance()->Set<bool>(TestUrlToggleState, value, true);
}

} // namespace Modules::AbTest
