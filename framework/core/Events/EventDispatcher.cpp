#include "framework/core/Events/EventDispatcher.h"

namespace Modules::General::Ioc {

EventAggregator& EventDispatcher::Aggregator() {
    // Never destroyed: subscribers may unsubscribe from static destructors.
    static EventAggregator* eventAggregator = new EventAggregator();
    return *eventAggregator;
}

} // namespace Modules::General::Ioc
