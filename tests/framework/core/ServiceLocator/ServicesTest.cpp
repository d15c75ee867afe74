/*
 * Exercises the static facade that registers services in one shared container and reads them back.
 * Services go in through `CreateServiceSingleton`, or through a `CreateService` descriptor that
 * needs a finishing call, and come out through `GetService`, `GetRequiredService` or a named
 * getter. A named getter keeps the first object it finds, while `GetService` follows later
 * registrations. Since state outlives each test, a type registered in one test must not be reused
 * in another.
 */
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using namespace Modules::General::Abstraction;

// The facade's container and caches live for the whole test program, so each test uses its own types.
namespace Fixture {

struct Notifications : INotificationManager {};
struct OtherNotifications : INotificationManager {};
struct Popups : ISystemPopupService {};
struct OtherPopups : ISystemPopupService {};
struct ISettings {
    virtual ~ISettings() = default;
};
struct Settings : ISettings {};
struct OtherSettings : ISettings {};
struct IUnfinished {
    virtual ~IUnfinished() = default;
};
struct Unfinished : IUnfinished {};

} // namespace Fixture

using namespace Fixture;

TEST(Services, AGetterAsksUntilItFindsTheServiceAndThenKeepsIt) {
    // An empty answer must not be cached, or the getter below would stay null after the
    // registration.
    EXPECT_EQ(Services::NotificationManager(), nullptr);
    auto first = std::make_shared<Notifications>();
    Services::CreateServiceSingleton<INotificationManager, Notifications>(first);
    EXPECT_EQ(Services::NotificationManager(), first);

    // Later registrations do not reach the cache.
    Services::CreateServiceSingleton<INotificationManager, OtherNotifications>();
    // A direct request sees the later registration, while the named getter stays with `first`.
    EXPECT_NE(Services::GetService<INotificationManager>(), first);
    EXPECT_EQ(Services::NotificationManager(), first);
}

TEST(Services, AnInstanceOfAnotherClassRegistersNothingAndSaysNothing) {
    std::shared_ptr<ISystemPopupService> other = std::make_shared<OtherPopups>();
    // The pointer is typed as the interface, so this compiles and the class is checked at run
    // time. The inner parentheses keep the comma in the template list from splitting the macro's
    // arguments.
    EXPECT_FALSE((Services::CreateService<ISystemPopupService, Popups>(other)));
    Services::CreateServiceSingleton<ISystemPopupService, Popups>(other);
    EXPECT_EQ(Services::GetService<ISystemPopupService>(), nullptr);

    std::shared_ptr<ISystemPopupService> right = std::make_shared<Popups>();
    // The two mismatched attempts left `Popups` unregistered, so this one is not refused as a
    // duplicate.
    Services::CreateServiceSingleton<ISystemPopupService, Popups>(right);
    EXPECT_EQ(Services::SystemPopupService(), right);
}

TEST(Services, ASecondSingletonOfOneClassIsRefusedAsADuplicate) {
    Services::CreateServiceSingleton<ISettings, Settings>();
    try {
        Services::CreateServiceSingleton<ISettings, Settings>(std::make_shared<Settings>());
        ADD_FAILURE();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "Unable to add a new service of type 'Fixture.Settings'. The service container "
                     "already contains a service with the same type.");
    }
    // The refusal leaves the first registration in place.
    EXPECT_TRUE(Services::GetRequiredService<ISettings>());
}

TEST(Services, ADescriptorLeftUnfinishedRegistersNothing) {
    // The container is shared by the tests, so the count is compared with an earlier reading
    // instead of a fixed number.
    int before = Services::Container().Count();
    {
        auto descriptor = Services::CreateService<IUnfinished, Unfinished>();
        (void)descriptor;
    }
    EXPECT_EQ(Services::Container().Count(), before);
    EXPECT_THROW(Services::GetRequiredService<IUnfinished>(), InvalidOperationException);
}

TEST(Services, AnEngineObjectGivenToTheFacadeIsAnsweredAsItIs) {
    struct IHud {
        virtual ~IHud() = default;
    };
    struct Hud : IHud {};
    auto hud = std::make_shared<Hud>();
    Services::CreateOrvoService<IHud, Hud>(hud).AsTransient();
    // Registered as transient, yet both requests return `hud` itself, because a given instance
    // wins over the lifetime.
    EXPECT_EQ(Services::GetService<IHud>(), hud);
    EXPECT_EQ(Services::GetService<IHud>(), hud);
}
