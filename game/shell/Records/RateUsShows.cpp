/*
 * Keeps the count in the preference store; Add reads it back and writes one more.
 */
#include "game/shell/Records/RateUsShows.h"

#include "framework/core/Storage/CustomPrefstore.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

int RateUsShows::Count() {
    return CustomPrefstore::GetInt(Key);
}

void RateUsShows::Add() {
    CustomPrefstore::SetInt(Key, Count() + 1);
}

} // namespace Tumblix
