#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"

#include <gtest/gtest.h>

#include <map>

using namespace Modules::General;
using namespace Modules::General::Reflection;

namespace Game::Shop {

struct IPriced {
    virtual ~IPriced() = default;
};
struct IItem : IPriced {
    using ServiceBases = Bases<IPriced>;
};
struct INamed {
    virtual ~INamed() = default;
    std::string label = "named";
};
// Two bases, one reached through the other, with an address shift for the second.
struct Item : IItem, INamed {
    using ServiceBases = Bases<IItem, INamed>;
    int price = 3;
};
struct Sword : Item {
    using ServiceBases = Bases<Item>;
};
template <class T, int N>
struct Bundle {};
struct IPurchasable {
    virtual ~IPurchasable() = default;
    virtual void Buy() = 0;
};
struct NeedsArgument {
    explicit NeedsArgument(int) {}
};

} // namespace Game::Shop

using namespace Game::Shop;

TEST(Type, DisplayNamesAreDottedWithTemplateArgumentsWrittenOut) {
    const std::vector<std::pair<Type, std::string>> cases = {
        {Type::Of<Item>(), "Game.Shop.Item"},
        {Type::Of<const Item>(), "Game.Shop.Item"},
        {Type::Of<Bundle<Item, 2>>(), "Game.Shop.Bundle<Game.Shop.Item, 2>"},
        {Type::Of<Bundle<Bundle<Sword, 1>, 3>>(),
         "Game.Shop.Bundle<Game.Shop.Bundle<Game.Shop.Sword, 1>, 3>"},
        {Type::Of<ReadOnlyList<IItem>>(), "Modules.General.Reflection.ReadOnlyList<Game.Shop.IItem>"},
        {Type::Of<ServiceLocator::ServiceContainer>(), "Modules.General.ServiceLocator.ServiceContainer"},
        {Type::Of<int>(), "int"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(type.FullName(), name);
    EXPECT_EQ((Type::Of<Bundle<Item, 2>>().Name()), "Bundle<Game.Shop.Item, 2>");
    EXPECT_EQ(Type::Of<Item>().Name(), "Item");
    EXPECT_EQ(Type().FullName(), "null");
}

TEST(Type, IdentitiesCompareAndKeyMapsAndAreFoundByName) {
    EXPECT_EQ(Type::Of<Item>(), Type::Of<Item>());
    EXPECT_NE(Type::Of<Item>(), Type::Of<Sword>());
    std::unordered_map<Type, int> counts{{Type::Of<Item>(), 1}, {Type::Of<Sword>(), 2}};
    EXPECT_EQ(counts.at(Type::Of<Sword>()), 2);

    TypeRegistry::Register<Sword>();
    EXPECT_EQ(TypeRegistry::Find("Game.Shop.Sword"), Type::Of<Sword>());
    EXPECT_EQ(TypeRegistry::Find(typeid(Sword)), Type::Of<Sword>());
    EXPECT_FALSE(TypeRegistry::Find("Game.Shop.Shield"));
}

TEST(Type, AnObjectIsSeenAsAnyDeclaredBaseTransitivelyAndAsNothingElse) {
    auto sword = std::make_shared<Sword>();
    Object object = Object::Of(sword);
    EXPECT_EQ(object.As<IPriced>().get(), static_cast<IPriced*>(sword.get()));
    EXPECT_EQ(object.As<INamed>()->label, "named");
    EXPECT_EQ(object.As<Item>()->price, 3);
    EXPECT_EQ(object.As<NeedsArgument>(), nullptr);
    EXPECT_TRUE(Type::Of<Sword>().IsAssignableTo(Type::Of<IPriced>()));
    EXPECT_FALSE(Type::Of<IPriced>().IsAssignableTo(Type::Of<Sword>()));

    // The view shares ownership with the object.
    std::weak_ptr<Sword> watch = sword;
    auto named = object.As<INamed>();
    sword.reset();
    object = nullptr;
    EXPECT_FALSE(watch.expired());
    named.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Type, FromTakesTheRunTimeClassWhenItIsRegistered) {
    TypeRegistry::Register<Sword>();
    std::shared_ptr<INamed> named = std::make_shared<Sword>();
    Object object = Object::From(named);
    EXPECT_EQ(object.GetType(), Type::Of<Sword>());
    EXPECT_EQ(object.As<INamed>(), named);
    EXPECT_EQ(Object::Of(named).GetType(), Type::Of<INamed>());
}

TEST(Type, PlainConstructionNeedsAPublicParameterlessConstructor) {
    Object item = TypeRegistry::Register<Item>().CreateInstance();
    ASSERT_TRUE(item.As<Item>());
    EXPECT_EQ(item.GetType(), Type::Of<Item>());
    EXPECT_TRUE(Type::Of<NeedsArgument>().Constructors().empty());
    EXPECT_THROW(Type::Of<NeedsArgument>().CreateInstance(), InvalidOperationException);
    EXPECT_THROW(Type::Of<IPurchasable>().CreateInstance(), InvalidOperationException);
}
