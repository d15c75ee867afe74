#include "framework/analytics/AbTest/AbTestManifest.h"

#include <gtest/gtest.h>

using namespace Modules::AbTest;

namespace {

AbTestDataModel Groups(int percent, const char* data) {
    AbTestDataModel model;
    model.percent = percent;
    model.data = Orvo::ParseJson(data);
    return model;
}

} // namespace

TEST(AbTestManifest, TheGroupDrawFollowsParticipationAndTheSortedShares) {
    // Listed out of order on purpose: the shares are taken in ascending order.
    auto model = Groups(100, R"({"big": {"distributionPercent": 60}, "small": {"distributionPercent": 10},
                               "mid": {"distributionPercent": 30}, "none": {"x": 1}})");
    struct Case {
        int participation;
        int share;
        const char* group; // nullptr: no group
    };
    for (Case c : {Case{0, 0, "small"}, Case{99, 9, "small"}, Case{0, 10, "mid"}, Case{0, 39, "mid"},
                   Case{0, 40, "big"}, Case{0, 99, "big"}}) {
        auto drawn = model.Draw(c.participation, c.share);
        ASSERT_TRUE(drawn) << c.share;
        EXPECT_EQ(drawn->first, c.group) << c.share;
    }
    EXPECT_FALSE(Groups(0, R"({"g": {"distributionPercent": 100}})").Draw(0, 0));
    EXPECT_FALSE(Groups(40, R"({"g": {"distributionPercent": 100}})").Draw(40, 0));
    auto half = Groups(100, R"({"a": {"distributionPercent": 25}, "b": {"distributionPercent": 25}})");
    EXPECT_TRUE(half.Draw(0, 49));
    EXPECT_FALSE(half.Draw(0, 50));
    EXPECT_FALSE(Groups(100, "{}").Draw(0, 0));

    // Equal shares keep the document's order, not the alphabet's.
    auto tied = AbTestManifestModel::FromText(
        R"({"ab_test": {"percent": 100, "data": {"zeta": {"distributionPercent": 50}, "alpha": {"distributionPercent": 50}}}})");
    EXPECT_EQ(tied.abTestDataModel->Draw(0, 0)->first, "zeta");
    EXPECT_EQ(tied.abTestDataModel->Draw(0, 50)->first, "alpha");
    EXPECT_EQ(tied.ToJson()["ab_test"]["data"].begin().key(), "zeta");
}

TEST(AbTestManifest, ADocumentReadsItsPartsWithoutRegardToCaseAndRefusesWrongTypes) {
    auto model = AbTestManifestModel::FromJson(Orvo::ParseJson(
        R"({"CONFIG": {"version": "3", "data": {"k": 1}}, "Ab_Test": {"Percent": 0, "DATA": {}}})"));
    ASSERT_NE(model.RemoteConfig(), nullptr);
    EXPECT_EQ(model.RemoteConfig()->Version(), "3");
    EXPECT_EQ(model.AbTest()->Percent(), 0);
    auto manifest = model.ToManifest();
    EXPECT_EQ(manifest->AbTestGroupName(), "hardcoded");
    EXPECT_EQ(manifest->RemoteConfigAlias(), "3_default");
    EXPECT_EQ(AbTestManifest::CreateDefault()->RemoteConfigAlias(), "hardcoded");

    for (const char* bad : {R"([1])", R"({"config": 5})", R"({"config": {"Version": 1}})",
                            R"({"ab_test": {"percent": 1.5}})", R"({"ab_test": {"data": "x"}})"})
        EXPECT_THROW(AbTestManifestModel::FromJson(Orvo::ParseJson(bad)), Orvo::JsonError) << bad;
}

TEST(AbTestManifest, TheLocalManifestIsStoredInItsMemberOrderAndReadsBack) {
    AbTestManifest manifest;
    manifest.eTag = "e";
    manifest.remoteConfigVersion = "1";
    manifest.remoteConfigData = Orvo::ParseJson(R"({"a": 1})");
    manifest.abTestGroupName = "g";
    manifest.abTestData = Orvo::ParseJson(R"({"b": 2})");
    EXPECT_EQ(
        manifest.ToJson().dump(),
        R"({"ETag":"e","RemoteConfigVersion":"1","RemoteConfigData":{"a":1},"AbTestGroupName":"g","AbTestData":{"b":2}})");
    auto back = AbTestManifest::FromJson(Orvo::Json(manifest.ToJson()));
    EXPECT_EQ(back->AbTestGroupName(), "g");
    EXPECT_EQ(back->ETag(), std::optional<std::string>("e"));
    EXPECT_EQ(back->abTestData["b"], 2);
    EXPECT_THROW(AbTestManifest::FromJson(Orvo::ParseJson(R"({"AbTestGroupName": 3})")), Orvo::JsonError);
}
