/*
 * Exercises how a container picks a constructor for a registered type, supplies its parameters and
 * reacts when it cannot. Each test builds its own container, registers services, sends requests
 * and then looks at the object or the exception that comes back. Registration itself is expected
 * to succeed throughout, so cycles, missing parameters and throwing constructors show up only at
 * the request.
 */
#include "Fixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using namespace Fixture;

namespace Fixture {

struct Parameterless {
    // Static, so the count carries over between containers and tests; a test has to compare it
    // with a value taken beforehand.
    static inline int created = 0;
    Parameterless() { ++created; }
};

// Takes an IA that the test registers, so the constructor is chosen and entered, and the exception
// comes from its body rather than from a missing parameter.
struct ThrowsWhenBuilt {
    using ServiceConstructors = Constructors<ThrowsWhenBuilt(std::shared_ptr<IA>)>;
    explicit ThrowsWhenBuilt(std::shared_ptr<IA>) { throw std::runtime_error("broken on purpose"); }
};

// A three-step cycle through abstractions: X needs IY, Y needs IZ, Z needs IX.
struct IX {
    virtual ~IX() = default;
};
struct IY {
    virtual ~IY() = default;
};
struct IZ {
    virtual ~IZ() = default;
};
struct X : IX {
    using ServiceConstructors = Constructors<X(std::shared_ptr<IY>)>;
    explicit X(std::shared_ptr<IY>) {}
};
struct Y : IY {
    using ServiceConstructors = Constructors<Y(std::shared_ptr<IZ>)>;
    explicit Y(std::shared_ptr<IZ>) {}
};
struct Z : IZ {
    using ServiceConstructors = Constructors<Z(std::shared_ptr<IX>)>;
    explicit Z(std::shared_ptr<IX>) {}
};

// Only reaches itself through a list of its own abstraction.
struct SelfThroughList : IA {
    using ServiceConstructors = Constructors<SelfThroughList(ReadOnlyList<IA>)>;
    explicit SelfThroughList(ReadOnlyList<IA>) {}
};

} // namespace Fixture

TEST(CallSiteFactory, ConstructorChoiceFollowsWhatTheContainerCanSupply) {
    struct Case {
        const char* name;
        bool registerB;
        bool allowDefaults;
        bool expectBoth;
        bool expectB;
    };
    // In the last row IB is missing but may be defaulted: the two-parameter constructor runs with
    // a null b, giving usedBoth true and b null.
    const Case cases[] = {
        {"A and B registered: the longer constructor", true, false, true, true},
        {"only A: the shorter constructor", false, false, false, false},
        {"only A, defaults allowed: the longer one with no B", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceContainerOptions options;
        options.AllowToInjectDefaults = c.allowDefaults;
        ServiceContainer container(options);
        AddSingletonService<A, IA>(container);
        if (c.registerB)
            AddSingletonService<B, IB>(container);
        AddTransientService<WithTwoConstructors>(container);
        auto built = GetRequiredService<WithTwoConstructors>(container);
        EXPECT_EQ(built->usedBoth, c.expectBoth);
        // IA is a singleton, so the injected object and the one requested here must be the same
        // pointer.
        EXPECT_EQ(built->a, GetService<IA>(container));
        EXPECT_EQ(built->b != nullptr, c.expectB);
    }
}

TEST(CallSiteFactory, AParameterlessTypeIsCreatedDirectlyAndEachTransientRequestIsNew) {
    ServiceContainer container;
    AddTransientService<Parameterless>(container);
    int before = Parameterless::created;
    auto first = GetService<Parameterless>(container);
    auto second = GetService<Parameterless>(container);
    EXPECT_NE(first, second);
    EXPECT_EQ(Parameterless::created - before, 2);
}

TEST(CallSiteFactory, CyclesAreFoundThroughAbstractionsAndLists) {
    {
        ServiceContainer container;
        AddTransientService<X, IX>(container);
        AddTransientService<Y, IY>(container);
        AddTransientService<Z, IZ>(container);
        try {
            // The request enters the cycle at Y, so the path runs Y, Z, X and closes on Y, naming
            // implementation types although IY was asked for.
            container.GetService(Type::Of<IY>());
            ADD_FAILURE();
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "A circular dependency was detected for the service of type 'Fixture.Y'.\n"
                                   "Fixture.Y ->\nFixture.Z ->\nFixture.X ->\nFixture.Y");
        }
    }
    {
        ServiceContainer container;
        AddSingletonService<A, IA>(container);
        AddSingletonService<SelfThroughList, IA>(container);
        // The later registration answers IA, and its list parameter covers both IA registrations,
        // itself included; that closes the cycle.
        EXPECT_THROW(container.GetService(Type::Of<IA>()), InvalidOperationException);
    }
}

TEST(CallSiteFactory, AFailedBuildKeepsNoCallSiteSoALaterRequestSucceeds) {
    ServiceContainer container;
    AddTransientService<WithTwoConstructors>(container);
    // No IA is registered yet, so neither constructor can be satisfied. If that outcome were
    // remembered, the same request after A is added would still fail.
    EXPECT_THROW(container.GetService(Type::Of<WithTwoConstructors>()), InvalidOperationException);
    AddSingletonService<A, IA>(container);
    EXPECT_TRUE(GetService<WithTwoConstructors>(container));
}

TEST(CallSiteFactory, AFailureInsideAConstructorReachesTheCallerAsRaisedAndCachesNothing) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    AddSingletonService<ThrowsWhenBuilt>(container);
    // The second attempt must throw again: a singleton slot filled by the failed first build would
    // return something instead.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(container.GetService(Type::Of<ThrowsWhenBuilt>()), std::runtime_error);
}

TEST(CallSiteFactory, AListParameterNeedsAtLeastOneRegistrationUnlessDefaultsAreAllowed) {
    {
        ServiceContainer container;
        AddTransientService<WithList>(container);
        // An empty list counts as an unsatisfied parameter here; once A and A2 are added, the same
        // container answers the request with both in registration order.
        EXPECT_THROW(container.GetService(Type::Of<WithList>()), InvalidOperationException);
        auto first = std::make_shared<A>();
        auto second = std::make_shared<A2>();
        AddSingletonService<A, IA>(container, first);
        AddSingletonService<A2, IA>(container, second);
        EXPECT_EQ(GetRequiredService<WithList>(container)->all, (ReadOnlyList<IA>{first, second}));
    }
    {
        ServiceContainerOptions options;
        options.AllowToInjectDefaults = true;
        ServiceContainer container(options);
        AddTransientService<WithList>(container);
        EXPECT_TRUE(GetRequiredService<WithList>(container)->all.empty());
    }
}
