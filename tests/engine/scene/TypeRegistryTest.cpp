/*
 * Checks the naming rules of the global type registry: a name belongs to one type, and registering
 * a type again replaces its earlier entry.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/scene/TypeRegistryNames.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orvo;

TEST(TypeRegistry, ANameBelongsToOneType) {
    struct First : Component {};
    struct Second : Component {
        int n = 0;
    };
    // The registry is shared by the whole process, so the names used here must not clash with
    // those of other tests.
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<First>("RegistryTestType");
    EXPECT_THROW(r.Register<Second>("RegistryTestType"), std::logic_error);
    r.Register<Second>("RegistryTestSecond").Field("n", &Second::n);
    r.Register<Second>("RegistryTestSecond"); // again: the field list starts afresh
    EXPECT_EQ(r.Find("RegistryTestSecond")->fields.size(), 0u);
    // The refused call above must have left First's entry in place.
    EXPECT_EQ(r.Find(typeid(First))->name, "RegistryTestType");
}

TEST(TypeRegistry, RegisteredTypeNamesListsEachTypeOnceUnderItsLatestName) {
    struct Renamed : Component {};
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Renamed>("RegistryTestOldName");
    r.Register<Renamed>("RegistryTestNewName");
    const std::vector<std::string> names = RegisteredTypeNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryTestNewName"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryTestOldName"), 0);
}
