/*
 * Checks that colours and models survive the trip through JSON and BSON, and that bad input is
 * reported as JsonError. Both serializers are driven through their common base, with values,
 * streams and strings.
 */
#include "framework/host/Serialization/QuillsonSerializers.h"

#include "framework/platform/Serialization/ColorConverter.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Modules::Vrex::Serialization;
using QuillsonJson::ColorConverter;

namespace {

struct Model {
    // The default list is not empty on purpose: a reader that appended to it would turn a stored
    // {9} into {1, 2, 3, 9}.
    std::vector<int> list{1, 2, 3};
    std::string name = "m";
    ORVO_JSON_FIELDS(Model, list, name)
};

} // namespace

TEST(ColorConverter, WritesARGBAndReadsAnyOrder) {
    // Compares the dumped text, because the key order a, r, g, b is part of what is tested.
    // Reading, below, accepts the keys in any order.
    EXPECT_EQ(ColorConverter::WriteJson(Orvo::Color(0.25f, 0.5f, 0.75f, 1.0f)).dump(),
              R"({"a":1.0,"r":0.25,"g":0.5,"b":0.75})");
    Orvo::Color read =
        ColorConverter::ReadJson<Orvo::Color>(Orvo::ParseJson(R"({"b":0.75,"r":0.25,"a":1,"g":0.5})"));
    EXPECT_FLOAT_EQ(read.r, 0.25f);
    EXPECT_FLOAT_EQ(read.b, 0.75f);
    // A null value is no error. It gives a colour whose alpha is 0.
    Orvo::Color none = ColorConverter::ReadJson<Orvo::Color>(Orvo::Json());
    EXPECT_FLOAT_EQ(none.a, 0.0f);
    EXPECT_THROW(ColorConverter::ReadJson<Orvo::Color>(Orvo::ParseJson(R"({"r":1,"g":1,"b":"x","a":1})")),
                 Orvo::JsonError);
}

TEST(ColorConverter, AByteColourReadsBackAsTheSameBytes) {
    // The channels include 0, 255 and values next to the ends, so a conversion that is off by one
    // step would show.
    for (Orvo::Color32 c :
         {Orvo::Color32(0, 0, 0, 0), Orvo::Color32(128, 1, 254, 255), Orvo::Color32(17, 99, 200, 3)}) {
        Orvo::Color32 back =
            ColorConverter::ReadJson<Orvo::Color32>(Orvo::Json(ColorConverter::WriteJson(c)));
        EXPECT_EQ(back.r, c.r);
        EXPECT_EQ(back.g, c.g);
        EXPECT_EQ(back.b, c.b);
        EXPECT_EQ(back.a, c.a);
    }
}

TEST(QuillsonSerializers, BothKindsRoundTripAndReplaceConstructedLists) {
    QuillsonBsonSerializer bson;
    QuillsonJsonSerializer json;
    Model stored;
    stored.list = {9};
    stored.name = "kept";
    // The casts give both pointers the same type, which the braced list needs.
    for (QuillsonJsonSerializerBase* serializer :
         {static_cast<QuillsonJsonSerializerBase*>(&bson), static_cast<QuillsonJsonSerializerBase*>(&json)}) {
        Model back = serializer->DeserializeValue<Model>(serializer->SerializeValue(stored));
        EXPECT_EQ(back.list, std::vector<int>{9});
        EXPECT_EQ(back.name, "kept");
        std::stringstream stream;
        serializer->Serialize(stream, Orvo::Json(Orvo::OrderedJson(stored)));
        EXPECT_EQ(serializer->Deserialize(stream)["name"], "kept");
    }
    EXPECT_EQ(json.SerializeValue(stored), R"({"list":[9],"name":"kept"})");
}

TEST(QuillsonSerializers, BsonTextIsStrictBase64) {
    QuillsonBsonSerializer bson;
    std::string text = bson.Serialize(Orvo::Json{{"a", 1}});
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(bson.Deserialize(text)["a"], 1);
    // "abc" is not a multiple of four long, "ab=c" has padding inside the group, and "####" is
    // outside the alphabet. "AAAA" is valid Base64, but its three zero bytes are too short for a
    // BSON document, so decoding errors and parsing errors both come out as JsonError.
    for (const char* bad : {"abc", "ab=c", "####", "AAAA"})
        EXPECT_THROW(bson.Deserialize(bad), Orvo::JsonError) << bad;
    EXPECT_EQ(DecodeBase64("aGk="), "hi");
}
