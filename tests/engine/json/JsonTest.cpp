/*
 * Checks the mapping between structs and JSON text. A struct names its fields once through a
 * macro, and ToJsonText and FromJsonText work from that list; reading starts from a default-built
 * value and overwrites only the members the text supplies. Strict reading raises JsonError on
 * malformed text or a wrong type, while the lenient readers first allow comments and trailing
 * commas.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Orvo;

namespace {

// The gap before Ricochet shows that the enum's value, 3, is written and not its position.
enum class Mode { None = 0, Classic = 1, Ricochet = 3 };

struct Inner {
    int count = 7;
    std::string label = "inner";
    bool operator==(const Inner&) const = default;
    ORVO_JSON_FIELDS(Inner, count, label)
};

// The fields cover each kind of value the mapping handles, including a nested struct. Equality
// compares all members, so one left out of the macro's list would come back as its default and
// fail the round trip.
struct Record {
    int id = -1;
    float speed = 2.5f;
    bool enabled = true;
    std::string name = "unnamed";
    Mode mode = Mode::Classic;
    std::vector<int> values;
    Inner inner;
    std::map<std::string, double> weights;
    bool operator==(const Record&) const = default;
    ORVO_JSON_FIELDS(Record, id, speed, enabled, name, mode, values, inner, weights)
};

struct Plain {
    double x = 0, y = 0;
};
// Declares the fields from outside, leaving the struct itself untouched.
ORVO_JSON_FIELDS_EXTERNAL(Plain, x, y)

} // namespace

TEST(Json, RecordsWriteTheirDeclaredFieldsInOrderAndReadBack) {
    Record record;
    record.id = 12;
    record.speed = -0.75f;
    record.enabled = false;
    record.name = "Zoë \"quoted\"";
    record.mode = Mode::Ricochet;
    record.values = {3, 1, 2};
    record.inner.count = 9;
    record.inner.label = "deep";
    record.weights = {{"a", 0.5}, {"b", -1.25}};
    std::string text = ToJsonText(record);
    EXPECT_EQ(text,
              R"({"id":12,"speed":-0.75,"enabled":false,"name":"Zoë \"quoted\"","mode":3,"values":[3,1,2],)"
              R"("inner":{"count":9,"label":"deep"},"weights":{"a":0.5,"b":-1.25}})");
    // Every declared field comes back, none left at its default.
    EXPECT_EQ(FromJsonText<Record>(text), record);
    EXPECT_EQ(ToJsonText(Plain{1.5, -2}), R"({"x":1.5,"y":-2.0})");
    // Floats are written short and read back exactly.
    Record tenth;
    // Widened to double, 0.1f would print as 0.10000000149011612; the short form must still read
    // back to the same float.
    tenth.speed = 0.1f;
    EXPECT_NE(ToJsonText(tenth).find(R"("speed":0.1,)"), std::string::npos);
    EXPECT_EQ(FromJsonText<Record>(ToJsonText(tenth)).speed, 0.1f);
    EXPECT_EQ(FromJsonText<Plain>(R"({"y":4})").y, 4.0);
}

TEST(Json, AbsentNullAndUnknownMembersLeaveDefaults) {
    // A null counts as absent, and extra is ignored. The nested object is merged too: label is
    // replaced while count keeps its 7.
    Record record = FromJsonText<Record>(R"({"id":5,"name":null,"inner":{"label":"x"},"extra":[1,2]})");
    EXPECT_EQ(record.id, 5);
    EXPECT_EQ(record.name, "unnamed");
    EXPECT_FLOAT_EQ(record.speed, 2.5f);
    EXPECT_EQ(record.mode, Mode::Classic);
    EXPECT_EQ(record.inner.count, 7);
    EXPECT_EQ(record.inner.label, "x");
    EXPECT_TRUE(record.enabled);
    EXPECT_TRUE(record.values.empty());
    EXPECT_TRUE(record.weights.empty());
    EXPECT_EQ(FromJsonText<Record>("{}"), Record{});
}

TEST(Json, MalformedTextAndMistypedMembersRaiseJsonError) {
    struct Case {
        const char* text;
        const char* messagePart;
    };
    const Case cases[] = {
        {R"({"id": 1,)", "malformed JSON"},
        {"", "malformed JSON"},
        {R"({"id": "one"})", "member id:"},
        {R"({"mode": "Classic"})", "member mode:"},
        {R"({"inner": {"count": [1]}})", "member inner.count:"},
        {R"({"inner": 3})", "member inner: Inner must be a JSON object"},
        {"[1, 2]", "Record must be a JSON object"},
    };
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the member,
    // with a dotted path for nested ones such as inner.count.
    for (const Case& c : cases) {
        try {
            FromJsonText<Record>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
    // Strict reading refuses what the lenient reader accepts.
    EXPECT_THROW(ParseJson("[1, 2,]"), JsonError);
    EXPECT_THROW(ParseJson("// note\n{}"), JsonError);
    // Text that is not UTF-8 cannot be written.
    Record broken;
    // The byte 0xff never occurs in valid UTF-8.
    broken.name = "\xff";
    EXPECT_THROW(ToJsonText(broken), JsonError);
}

TEST(Json, LenientReaderSkipsCommentsAndTrailingCommas) {
    const char* text = R"(// settings
    {
        "id": 3, /* the first */
        "name": "a, ] b,}",   // commas and brackets inside strings stay
        "values": [1, 2, 3, // last
        ],
        "inner": {"count": 4,},
    })";
    Record record = FromJsonTextLenient<Record>(text);
    EXPECT_EQ(record.id, 3);
    EXPECT_EQ(record.name, "a, ] b,}");
    EXPECT_EQ(record.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.inner.count, 4);
    // The escaped quote does not end the string, so the comma before the first bracket stays. Only
    // the last comma goes, leaving the spaces on both sides of it.
    EXPECT_EQ(StripTrailingCommas(R"(["x\",]", 1 , ])"), R"(["x\",]", 1  ])");
    // A bracket inside a comment closes nothing, and the comma after 1 is followed by a real
    // value, so both commas stay.
    EXPECT_EQ(StripTrailingCommas("[1, /* , ] */ 2]"), "[1, /* , ] */ 2]");
    // One comma before a closing bracket is forgiven; a missing element or value is still an
    // error.
    EXPECT_THROW(ParseJsonLenient("[1,,]"), JsonError);
    EXPECT_THROW(ParseJsonLenient("{\"a\": }"), JsonError);
    // The ordered reader keeps members as written, b before a.
    EXPECT_EQ(ParseOrderedJsonLenient(R"({"b":1,"a":2,})").dump(), R"({"b":1,"a":2})");
}
