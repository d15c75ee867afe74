/*
 * Exercises lookup by name for fields, properties and methods on a class that registers its
 * members in a table. The fixture declares the table and gives each test a fresh object; the
 * helper then finds members through the type, with the object pointer choosing between instance
 * and static ones. The tests also pin down which failures give an empty result and which throw.
 */
#include "framework/extras/Reflection/ReflectionHelper.h"

#include <gtest/gtest.h>

using namespace Modules::General::Reflection;
using Modules::General::ArgumentException;
using Modules::General::InvalidCastException;

namespace Fixture {

// An instance field and a static field are both registered under the name "count", with the values
// 3 and 10, so a lookup shows by its result which of them it found.
class Counter {
public:
    int count = 3;
    std::string label = "c";
    static inline int count_static = 10;
    static inline int total = 100;

    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    std::string Label() const { return label; }
    int Add(int a, int b) { return count + a + b; }
    static int Twice(int x) { return 2 * x; }

    // The function-local static makes the registration run once per process, however many tests
    // call this. The comma expression discards the table builder and leaves true as the value.
    static void Declare() {
        static bool declared = (MemberTable::Declare<Counter>()
                                    .Field("count", &Counter::count)
                                    .Field("label", &Counter::label)
                                    .StaticField("count", &Counter::count_static)
                                    .StaticField("total", &Counter::total)
                                    .Property("Count", &Counter::Count, &Counter::SetCount)
                                    .Property("Label", &Counter::Label)
                                    .Method("Add", &Counter::Add, {"a", "b"}, false)
                                    .StaticMethod("Twice", &Counter::Twice, {"x"}),
                                true);
        (void)declared;
    }
};

} // namespace Fixture

using Fixture::Counter;

struct ReflectionHelperTest : ::testing::Test {
    ReflectionHelperTest() { Counter::Declare(); }
    // Member initializers run before the constructor body, so the type is obtained before Declare
    // is called on the first test. Members are looked up only later, in the tests.
    Type type = Type::Of<Counter>();
    Counter counter;
};

TEST_F(ReflectionHelperTest, AnObjectReadsInstanceFieldsAndNoObjectReadsStaticOnes) {
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &counter, "count"), 3);
    // Without an object the same name leads to the static field, hence 10 instead of 3.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "count"), 10);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &counter, "total"), std::nullopt); // static only
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(Type(), &counter, "count"), std::nullopt);
    // The field exists but holds an int. A wrong value type throws, unlike a missing field or an
    // empty type, which give nullopt.
    EXPECT_THROW(ReflectionHelper::GetFieldValue<float>(type, &counter, "count"), InvalidCastException);
}

TEST_F(ReflectionHelperTest, SettingAMissingMemberChangesNothing) {
    // The misspelt name is intended: it matches no field, and the call must pass without throwing.
    ReflectionHelper::SetFieldValue(type, &counter, "cuont", 7);
    ReflectionHelper::SetPropertyValue(type, &counter, "Label", std::string("x")); // no setter
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ(counter.label, "c");
    ReflectionHelper::SetFieldValue(type, &counter, "count", 7);
    // The static keeps the value 5 for the rest of the process. No other test here depends on its
    // value.
    ReflectionHelper::SetFieldValue(type, nullptr, "total", 5);
    EXPECT_EQ(counter.count, 7);
    EXPECT_EQ(Counter::total, 5);
    ReflectionHelper::SetPropertyValue(type, &counter, "Count", 9);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, &counter, "Count"), 9);
}

TEST_F(ReflectionHelperTest, PropertyCallbacksBindOnlyToTheirOwnType) {
    auto get =
        ReflectionHelper::CreateDelegateToPropertyGet<std::function<int()>>(type, &counter, "Count", true);
    // Changed after the getter was made: the callback must read the live object, not a value saved
    // at binding.
    counter.count = 4;
    EXPECT_EQ(get(), 4);
    auto set = ReflectionHelper::CreateDelegateToPropertySet<std::function<void(int)>>(type, &counter,
                                                                                       "Count", true);
    set(8);
    EXPECT_EQ(counter.count, 8);

    // The last argument decides what a wrong signature does: false gives an empty function, true
    // throws.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToPropertyGet<std::function<float()>>(type, &counter,
                                                                                       "Count", false));
    EXPECT_THROW(
        ReflectionHelper::CreateDelegateToPropertyGet<std::function<float()>>(type, &counter, "Count", true),
        ArgumentException);
    // A property that does not exist throws even when the last argument is false.
    EXPECT_THROW(
        ReflectionHelper::CreateDelegateToPropertyGet<std::function<int()>>(type, &counter, "None", false),
        ArgumentException);
}

TEST_F(ReflectionHelperTest, MethodsAreFoundWithTheCallersFlags) {
    // Add was registered with false as its last argument, and it is found under NonPublic but not
    // under Public. On a fresh counter the call gives 3 + 1 + 2 = 6.
    auto add = ReflectionHelper::CreateDelegateToMethod<std::function<int(int, int)>>(
        type, "Add", BindingFlags::Instance | BindingFlags::NonPublic, true, &counter);
    EXPECT_EQ(add(1, 2), 6);
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod<std::function<int(int, int)>>(
                     type, "Add", BindingFlags::Instance | BindingFlags::Public, false, &counter),
                 ArgumentException);
    // Here the method is found but takes two ints, not one, so with false the result is empty. Not
    // finding it, as above, throws regardless.
    EXPECT_FALSE((ReflectionHelper::CreateDelegateToMethod<std::function<int(int)>>(
        type, "Add", BindingFlags::Instance | BindingFlags::NonPublic, false, &counter)));

    // This overload needs no signature at compile time. It returns the parameter list together
    // with a call that takes and returns std::any, so the caller casts the result: 2 * 21 = 42.
    DynamicMethod twice =
        ReflectionHelper::CreateDelegateToMethod(type, "Twice", BindingFlags::Static | BindingFlags::Public);
    ASSERT_EQ(twice.parameters.size(), 1u);
    EXPECT_EQ(twice.parameters[0].name, "x");
    std::vector<std::any> arguments{std::any(21)};
    EXPECT_EQ(std::any_cast<int>(twice.invoke(arguments)), 42);
}
