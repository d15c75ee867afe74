#include "framework/extras/Data/SerializedValue.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Modules::General;

namespace {
enum class Mode { A, B, C };
}

TEST(SerializedValue, KindComesFromTheValueType) {
    EXPECT_EQ(SerializedValue(true, "b").ParameterType(), SerializedType::Boolean);
    EXPECT_EQ(SerializedValue(3, "i").ParameterType(), SerializedType::Integer);
    EXPECT_EQ(SerializedValue(1.5f, "f").ParameterType(), SerializedType::Float);
    EXPECT_EQ(SerializedValue(std::string("t"), "s").ParameterType(), SerializedType::String);
    EXPECT_EQ(SerializedValue(Orvo::Vector3(1, 2, 3), "v").ParameterType(), SerializedType::Vector3);
    SerializedValue mode(Mode::C, "m");
    EXPECT_EQ(mode.ParameterType(), SerializedType::Integer);
    EXPECT_EQ(std::get<int32_t>(mode.GetValue()), 2);
}

TEST(SerializedValue, ValueFollowsTheKind) {
    SerializedValue value(SerializedType::Float, "speed");
    value.SetValue(2.5f);
    EXPECT_EQ(std::get<float>(value.GetValue()), 2.5f);
    EXPECT_THROW(value.SetValue(std::string("fast")), InvalidCastException);
    value.SetParameterType(SerializedType::Gradient);
    value.SetValue(7);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value.GetValue()));
}

TEST(SerializedValue, StoredFormRoundTrips) {
    SerializedValue value(Orvo::Vector2(1, 2), "offset");
    auto read = Orvo::FromJsonText<SerializedValue>(Orvo::ToJsonText(value));
    EXPECT_EQ(read.ParameterName(), "offset");
    EXPECT_EQ(std::get<Orvo::Vector2>(read.GetValue()), Orvo::Vector2(1, 2));
}

TEST(SerializedValue, ObjectReferencesAreHeldByTheirKind) {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::Object* target = &engine.CreateObject("Target");
    SerializedValue value(target, "target");
    EXPECT_EQ(value.ParameterType(), SerializedType::ObjectReference);
    EXPECT_EQ(std::get<Orvo::Ref<Orvo::Object>>(value.GetValue()).Get(), target);
    EXPECT_THROW(value.SetValue(3), InvalidCastException);
}
