/*
 * Checks version parsing and ordering, and that enum values come back sorted by number.
 */
#include "framework/core/Extensions/BaseExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
enum class Shape { Square = 4, None = 0, Triangle = 3 };
} // namespace

template <>
struct EnumValues<Shape> {
    // Listed as 4, 0, 3 on purpose, so the expected 0, 3, 4 differs from the table's own order.
    static constexpr Shape values[] = {Shape::Square, Shape::None, Shape::Triangle};
};

TEST(BaseExtension, ToVersionAndEnumValuesInAscendingOrder) {
    EXPECT_EQ(BaseExtension::ToVersion("1.4.0").ToString(), "1.4.0");
    EXPECT_LT(BaseExtension::ToVersion("1.4"), BaseExtension::ToVersion("1.4.0"));
    EXPECT_THROW(BaseExtension::ToVersion("1"), std::invalid_argument);
    EXPECT_EQ(BaseExtension::GetEnumValues<Shape>(),
              (std::vector<Shape>{Shape::None, Shape::Triangle, Shape::Square}));
}
