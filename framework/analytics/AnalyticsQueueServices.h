#pragma once

namespace Modules::Analytics {

// Makes the analytics classes of the start-up queue known by their full names, so the queue's
// configuration can name them ("Modules.Analytics.AnalyticsManager", ...). Call before the queue runs;
// calling again changes nothing.
class AnalyticsQueueServices {
public:
    static void Register();
};

} // namespace Modules::Analytics
