/*
 * Holds seven settings for interstitials and banners with built-in defaults, and converts them to
 * readable text and to and from JSON. Reading lays the JSON over the values the record already
 * has, so a partial document changes just the settings it names. The writer and the reader must
 * agree on the key names, which for the three flags differ from the member names.
 */
#pragma once

#include "engine/base/Format.h"
#include "engine/json/Json.h"
#include "framework/core/Abstraction/AbTestData.h"

#include <string>

namespace AbTest::Demo::V2 {

// A sample A/B data record of the kind a game registers with the A/B test service.
struct GameTestData : Modules::General::Abstraction::IAbTestData {
    int MinLevelForInterstitialShowing = 4;
    int MatchesBetweenInterstitials = 3;
    int DelayBetweenInterstitials = 60;
    int MinLevelForBannerShowing = 2;
    bool AllowsInterstitialAfterResult = false;
    bool AllowsInterstitialAfterBackground = false;
    bool AllowsInactivityInterstitial = false;

    // Gives one "name = value" line per setting, with no newline after the last. The labels are
    // the member names, so for the flags they are not the JSON keys.
    std::string ToString() const {
        auto flag = [](bool value) { return value ? "True" : "False"; };
        return Orvo::Format("MinLevelForInterstitialShowing = {0}", MinLevelForInterstitialShowing) + "\n" +
               Orvo::Format("MatchesBetweenInterstitials = {0}", MatchesBetweenInterstitials) + "\n" +
               Orvo::Format("DelayBetweenInterstitials = {0}", DelayBetweenInterstitials) + "\n" +
               Orvo::Format("MinLevelForBannerShowing = {0}", MinLevelForBannerShowing) + "\n" +
               Orvo::Format("AllowsInterstitialAfterResult = {0}", flag(AllowsInterstitialAfterResult)) +
               "\n" +
               Orvo::Format("AllowsInterstitialAfterBackground = {0}",
                            flag(AllowsInterstitialAfterBackground)) +
               "\n" + Orvo::Format("AllowsInactivityInterstitial = {0}", flag(AllowsInactivityInterstitial));
    }

    // Replaces whatever json held before. A key renamed here but not in from_json would be passed
    // over on reading, and the setting would keep its old value without an error.
    friend void to_json(Orvo::OrderedJson& json, const GameTestData& data) {
        json = {{"MinLevelForInterstitialShowing", data.MinLevelForInterstitialShowing},
                {"MatchesBetweenInterstitials", data.MatchesBetweenInterstitials},
                {"DelayBetweenInterstitials", data.DelayBetweenInterstitials},
                {"MinLevelForBannerShowing", data.MinLevelForBannerShowing},
                {"isNeedShowInterstitialAfterResult", data.AllowsInterstitialAfterResult},
                {"isNeedShowInterstitialAfterBackground", data.AllowsInterstitialAfterBackground},
                {"isNeedShowInactivityInterstitial", data.AllowsInactivityInterstitial}};
    }
    // A template, so it reads from any JSON type that offers value(key, fallback), not just the
    // ordered one written above.
    template <class J>
    friend void from_json(const J& json, GameTestData& data) {
        // The member's present value is the fallback: {"MinLevelForInterstitialShowing": 7} read
        // into a default record sets 7 here and leaves MatchesBetweenInterstitials at 3.
        data.MinLevelForInterstitialShowing =
            json.value("MinLevelForInterstitialShowing", data.MinLevelForInterstitialShowing);
        data.MatchesBetweenInterstitials =
            json.value("MatchesBetweenInterstitials", data.MatchesBetweenInterstitials);
        data.DelayBetweenInterstitials =
            json.value("DelayBetweenInterstitials", data.DelayBetweenInterstitials);
        data.MinLevelForBannerShowing = json.value("MinLevelForBannerShowing", data.MinLevelForBannerShowing);
        // The flags are looked up under their isNeedShow keys; a document that used the member
        // name instead would leave the flag as it was.
        data.AllowsInterstitialAfterResult =
            json.value("isNeedShowInterstitialAfterResult", data.AllowsInterstitialAfterResult);
        data.AllowsInterstitialAfterBackground =
            json.value("isNeedShowInterstitialAfterBackground", data.AllowsInterstitialAfterBackground);
        data.AllowsInactivityInterstitial =
            json.value("isNeedShowInactivityInterstitial", data.AllowsInactivityInterstitial);
    }
};

} // namespace AbTest::Demo::V2
