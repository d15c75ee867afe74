#include "framework/analytics/AnalyticsBackEnds.h"

// The one place that names every back end: each is described in its own file. A list, not registrars that
// add themselves at static start-up: a static library drops an object file nothing refers to, and the order
// of static start-up across files is unspecified, while the processor starts the back ends in this order.
namespace Modules::Firebase {
extern const Analytics::AnalyticsBackEnd FirebaseBackEnd;
}
namespace Modules::Adjust {
extern const Analytics::AnalyticsBackEnd AdjustBackEnd;
}

namespace Modules::Analytics {

const std::vector<const AnalyticsBackEnd*>& AnalyticsBackEnds::All() {
    static const std::vector<const AnalyticsBackEnd*> list{&Firebase::FirebaseBackEnd,
                                                           &Adjust::AdjustBackEnd};
    return list;
}

} // namespace Modules::Analytics
