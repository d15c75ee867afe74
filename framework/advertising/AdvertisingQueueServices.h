#pragma once

namespace Modules::Advertising {

// Makes the advertising queue classes known to the start-up queue by the names its configuration uses.
struct AdvertisingQueueServices {
    static void Register();
};

} // namespace Modules::Advertising
