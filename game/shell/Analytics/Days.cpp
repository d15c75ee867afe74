/*
 * Counts the local days on which Init runs, keeping the last one and the total in CustomPrefstore.
 */
#include "game/shell/Analytics/Days.h"

#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

void Days::Init() {
    Orvo::DateTime today = LocalTime::Today();
    Orvo::DateTime last = CustomPrefstore::GetDateTime(LastEntryDateKey, Orvo::DateTime::MinValue().Date());
    // With the clock set back, nothing counts until the stored day is passed.
    if (today > last.Date()) {
        CustomPrefstore::SetDateTime(LastEntryDateKey, today);
        CustomPrefstore::SetInt(EnteredDaysKey, CustomPrefstore::GetInt(EnteredDaysKey) + 1);
    }
}

int Days::Current() {
    return CustomPrefstore::GetInt(EnteredDaysKey);
}

} // namespace Tumblix
