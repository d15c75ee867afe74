#include "platform/desktop/android/JavaValue.h"
#include "platform/desktop/android/JavaObject.h"
#include "platform/desktop/android/JavaProxy.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orvo;

TEST(JavaValue, IntAndLongStayDistinct) {
    JavaValue i = 5;
    JavaValue l = int64_t{5};
    EXPECT_TRUE(i.IsInt());
    EXPECT_TRUE(l.IsLong());
    EXPECT_NE(i, l);
    EXPECT_FALSE(i.Fits(JavaKind::Long));
    EXPECT_FALSE(l.Fits(JavaKind::Int));
    EXPECT_THROW(i.AsLong(), std::logic_error);
    EXPECT_EQ(l.AsLong(), 5);
}

TEST(JavaValue, NullFitsReferenceTypesOnly) {
    JavaValue null;
    for (JavaKind kind : {JavaKind::String, JavaKind::StringArray, JavaKind::Object})
        EXPECT_TRUE(null.Fits(kind)) << ToString(kind);
    for (JavaKind kind : {JavaKind::Boolean, JavaKind::Int, JavaKind::Long, JavaKind::Float, JavaKind::Double,
                          JavaKind::Void})
        EXPECT_FALSE(null.Fits(kind)) << ToString(kind);
    EXPECT_TRUE(JavaValue(JavaObjectRef()).IsNull());
    EXPECT_EQ(JavaValue().AsNullableString(), std::nullopt);
}

TEST(JavaValue, ReferencesFitTheirOwnClassOrInterfaceOrObject) {
    auto object = std::make_shared<JavaObject>("android.content.ContentResolver");
    JavaValue value = object;
    EXPECT_TRUE(value.Fits(JavaType::Object("android.content.ContentResolver")));
    EXPECT_TRUE(value.Fits(JavaKind::Object));
    EXPECT_FALSE(value.Fits(JavaType::Object("android.app.Activity")));
    EXPECT_FALSE(value.Fits(JavaKind::String));
    EXPECT_TRUE(JavaValue("text").Fits(JavaKind::Object));
    EXPECT_FALSE(JavaValue(true).Fits(JavaKind::Object));
    // Identity, as Java references compare.
    EXPECT_EQ(value, JavaValue(object));
    EXPECT_NE(value, JavaValue(std::make_shared<JavaObject>("android.content.ContentResolver")));
}

TEST(JavaValue, PrintsLikeJavaLiterals) {
    struct Case {
        JavaValue value;
        const char* text;
    };
    const Case cases[] = {
        {{}, "null"},
        {true, "true"},
        {-7, "-7"},
        {int64_t{35}, "35L"},
        {1.5f, "1.5f"},
        {0.25, "0.25d"},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {JavaStringArray{"Update now", std::nullopt, "Remind later"},
         "[\"Update now\", null, \"Remind later\"]"},
        {std::make_shared<JavaObject>("a.B"), "<a.B>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(ToString(JavaArgs{1, "x"}), "(1, \"x\")");
    EXPECT_EQ(ToString(JavaType::Object("com.nxtoolset.NxActivity.INxToolsetCallback")),
              "com.nxtoolset.NxActivity.INxToolsetCallback");
}
