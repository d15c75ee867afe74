#include "framework/extras/Data/SerializeUtility.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Reflection::BindingFlags;
using Reflection::MemberTable;
using Reflection::Type;

namespace Fixture {

struct Reward {
    int gems = 0;
    std::string skin;
    ORVO_JSON_FIELDS(Reward, gems, skin)
};

struct Opaque {
    int handle = 0;
};

constexpr int InstanceFields = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

struct Unit {
    virtual ~Unit() = default;
    float speed = 1.0f;
    int cache = 0;
    std::string baseName = "unit";
    std::string note;

    static void Declare() {
        static bool declared = (MemberTable::Declare<Unit>()
                                    .Field("speed", &Unit::speed, {"SerializeMark"})
                                    .Field("cache", &Unit::cache, {"SerializeMark", "NonSerialized"})
                                    .Field("name", &Unit::baseName, {"SerializeMark"})
                                    .Field("note", &Unit::note),
                                true);
        (void)declared;
    }
};

struct Hero : Unit {
    using ServiceBases = Reflection::Bases<Unit>;
    int level = 1;
    std::string name = "hero";
    Reward reward;
    bool shiny = false;
    Opaque opaque;
    static inline int count = 0;

    static void Declare() {
        Unit::Declare();
        static bool declared = (MemberTable::Declare<Hero>()
                                    .Field("level", &Hero::level, {"SerializeMark"})
                                    .Field("name", &Hero::name, {"SerializeMark"})
                                    .Field("reward", &Hero::reward, {"SerializeMark"})
                                    .Field("shiny", &Hero::shiny, {"OtherMark"})
                                    .Field("opaque", &Hero::opaque, {"OpaqueMark"})
                                    .StaticField("count", &Hero::count),
                                true);
        (void)declared;
    }
};

std::vector<std::string> NamesOf(const std::vector<DeepField>& fields) {
    std::vector<std::string> names;
    for (const DeepField& field : fields)
        names.push_back(field.info->name);
    return names;
}

std::vector<std::string> NamesOf(const FieldValues& values) {
    std::vector<std::string> names;
    for (const auto& [name, value] : values)
        names.push_back(name);
    return names;
}

} // namespace Fixture

using namespace Fixture;

struct SerializeUtilityTest : ::testing::Test {
    SerializeUtilityTest() { Hero::Declare(); }
    Type hero = Type::Of<Hero>();
    Type unit = Type::Of<Unit>();
};

TEST_F(SerializeUtilityTest, DeepFieldIsLookedUpOnTheTypeThenOnItsBases) {
    DeepField speed = SerializeUtility::GetDeepField(hero, "speed", InstanceFields);
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed.declaringType, unit);
    // The derived type's own field hides the base's of the same name.
    EXPECT_EQ(SerializeUtility::GetDeepField(hero, "name", InstanceFields).declaringType, hero);
    EXPECT_FALSE(SerializeUtility::GetDeepField(hero, "missing", InstanceFields));
    EXPECT_FALSE(SerializeUtility::GetDeepField(Type(), "speed", InstanceFields));
    EXPECT_FALSE(SerializeUtility::GetDeepField(unit, "level", InstanceFields));

    EXPECT_FALSE(SerializeUtility::GetDeepField(hero, "count", InstanceFields));
    EXPECT_TRUE(SerializeUtility::GetDeepField(hero, "count", BindingFlags::Static | BindingFlags::Public));
    EXPECT_FALSE(SerializeUtility::GetDeepField(hero, "speed", BindingFlags::Instance)); // no access flag
}

TEST_F(SerializeUtilityTest, DeepFieldsListOwnFieldsFirstWithoutNonSerializedOnes) {
    EXPECT_EQ(
        NamesOf(SerializeUtility::GetDeepFields(hero, InstanceFields)),
        (std::vector<std::string>{"level", "name", "reward", "shiny", "opaque", "speed", "name", "note"}));
    EXPECT_EQ(NamesOf(SerializeUtility::GetDeepFields(hero, BindingFlags::Static | BindingFlags::NonPublic)),
              (std::vector<std::string>{"count"}));
    EXPECT_TRUE(SerializeUtility::GetDeepFields(Type(), InstanceFields).empty());
}

TEST_F(SerializeUtilityTest, FindFieldsCollectsMarkedFieldsOfTheRunTimeClass) {
    Hero object;
    object.level = 4;
    object.speed = 2.0f;
    Unit& seenAsBase = object;

    FieldValues values = SerializeUtility::FindFields(seenAsBase, "SerializeMark");
    // "cache" is NonSerialized; the base's "name" is hidden by the hero's.
    EXPECT_EQ(NamesOf(values), (std::vector<std::string>{"level", "name", "reward", "speed"}));
    EXPECT_EQ(std::any_cast<int>(values[0].second), 4);
    EXPECT_EQ(std::any_cast<std::string>(values[1].second), "hero");
    EXPECT_EQ(std::any_cast<float>(values[3].second), 2.0f);

    EXPECT_EQ(NamesOf(SerializeUtility::FindFields(object, "OtherMark")),
              (std::vector<std::string>{"shiny"}));
    EXPECT_TRUE(SerializeUtility::FindFields(object, "").empty());
    EXPECT_TRUE(SerializeUtility::FindFields(object, "Unknown").empty());
    EXPECT_TRUE(SerializeUtility::FindFields(Reflection::Object(), "SerializeMark").empty());
}

TEST_F(SerializeUtilityTest, DiffFieldsRecordsTheInstanceTextsThatDiffer) {
    Hero original;
    Hero instance;
    instance.speed = 2.5f;
    instance.reward = {3, "gold"};
    instance.shiny = true; // another marker
    instance.note = "x";   // unmarked

    Orvo::LogCapture log;
    auto changed = SerializeUtility::DiffFields(original, instance, "SerializeMark");
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].field, "reward");
    EXPECT_EQ(changed[0].jsonValue, R"({"gems":3,"skin":"gold"})");
    EXPECT_EQ(changed[1].field, "speed");
    EXPECT_EQ(changed[1].jsonValue, "2.5");
    EXPECT_TRUE(log.Contains("speed : 2.5"));

    // Only names both objects have are compared.
    Unit plain;
    plain.baseName = "other";
    auto againstBase = SerializeUtility::DiffFields(plain, instance, "SerializeMark");
    ASSERT_EQ(againstBase.size(), 2u);
    EXPECT_EQ(againstBase[0].field, "name");
    EXPECT_EQ(againstBase[0].jsonValue, "\"hero\"");
    EXPECT_EQ(againstBase[1].field, "speed");

    EXPECT_TRUE(SerializeUtility::DiffFields(original, Hero(), "SerializeMark").empty());
    EXPECT_TRUE(
        SerializeUtility::DiffFields(Reflection::Object(), SerializeDetail::ViewOf(instance), "SerializeMark")
            .empty());
}

TEST_F(SerializeUtilityTest, AMarkedFieldWithNoJsonFormCannotBeCompared) {
    Hero a;
    Hero b;
    EXPECT_THROW(SerializeUtility::DiffFields(a, b, "OpaqueMark"), InvalidOperationException);
}

TEST_F(SerializeUtilityTest, RecordedDifferencesApplyBackToTheOriginal) {
    Hero original;
    Hero instance;
    instance.level = 9;
    instance.speed = 0.1f;
    instance.reward = {1, "jade"};
    for (const SerializedField& field : SerializeUtility::DiffFields(original, instance, "SerializeMark"))
        field.ApplyValue(original);
    EXPECT_EQ(original.level, 9);
    EXPECT_EQ(original.speed, 0.1f);
    EXPECT_EQ(original.reward.skin, "jade");
    EXPECT_TRUE(SerializeUtility::DiffFields(original, instance, "SerializeMark").empty());
}

TEST_F(SerializeUtilityTest, ApplyValueChangesNothingForAMissingFieldOrAValueOfAnotherType) {
    const std::vector<SerializedField> unchanged = {
        {"missing", "1"},  {"level", "\"7\""}, {"level", "2.5"}, {"level", "true"},
        {"level", "null"}, {"shiny", "1"},     {"name", "5"},    {"reward", R"({"gems":"many"})"},
        {"reward", "[1]"}, {"opaque", "{}"}, // no JSON form
        {"count", "3"},                      // static
    };
    for (const SerializedField& recorded : unchanged) {
        Hero object;
        recorded.ApplyValue(object);
        EXPECT_EQ(object.level, 1) << recorded.field << " " << recorded.jsonValue;
        EXPECT_FALSE(object.shiny) << recorded.jsonValue;
        EXPECT_EQ(object.name, "hero") << recorded.jsonValue;
        EXPECT_EQ(object.reward.gems, 0) << recorded.jsonValue;
        EXPECT_EQ(Hero::count, 0) << recorded.jsonValue;
    }
    SerializedField{"level", "7"}.ApplyValue(Reflection::Object()); // no object: nothing
}

TEST_F(SerializeUtilityTest, ApplyValueWritesThroughTheRunTimeClassAndRaisesUnparsableText) {
    Hero object;
    Unit& seenAsBase = object;
    SerializedField{"level", "7"}.ApplyValue(seenAsBase);
    SerializedField{"speed", "3"}.ApplyValue(seenAsBase); // an integer text is a number for a float
    SerializedField{"name", "\"ace\""}.ApplyValue(seenAsBase);
    EXPECT_EQ(object.level, 7);
    EXPECT_EQ(object.speed, 3.0f);
    EXPECT_EQ(object.name, "ace");
    EXPECT_EQ(object.baseName, "unit");

    EXPECT_THROW(SerializedField({"level", "{broken"}).ApplyValue(object), Orvo::JsonError);
    EXPECT_EQ(object.level, 7);
}
