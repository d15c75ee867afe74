/*
 * Tells whether the game is up to date by negating the activity's update flag.
 */
#pragma once

#include "framework/platform/Activity/NxActivity.h"

namespace Modules::General {

class NxApplicationVersionComparator {
public:
    static bool IsCurrentGameVersionLatest() { return !NxActivity::IsNeedUpdate(); }
};

} // namespace Modules::General
