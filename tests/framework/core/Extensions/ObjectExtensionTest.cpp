#include "framework/core/Extensions/ObjectExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {
// Stands in for an engine handle: reads as null once its object is destroyed.
struct Handle {
    bool alive = true;
    friend bool operator==(const Handle& h, std::nullptr_t) { return !h.alive; }
};
} // namespace

TEST(ObjectExtension, NullForNoReferenceAndForDestroyedHandlesOnly) {
    int value = 0;
    int* none = nullptr;
    EXPECT_TRUE(ObjectExtension::IsNull(none));
    EXPECT_FALSE(ObjectExtension::IsNull(&value));
    EXPECT_TRUE(ObjectExtension::IsNull(std::shared_ptr<int>()));
    EXPECT_TRUE(ObjectExtension::IsNull(std::optional<int>()));
    EXPECT_TRUE(ObjectExtension::IsNull(Handle{false}));
    EXPECT_FALSE(ObjectExtension::IsNull(Handle{true}));
    // Plain values are never null, not even 0 or an empty text.
    EXPECT_FALSE(ObjectExtension::IsNull(0));
    EXPECT_FALSE(ObjectExtension::IsNull(std::string()));
}
