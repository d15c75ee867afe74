/*
 * Checks the player's statistics and settings as a thin layer over the preference store: defaults
 * when nothing is stored, the key and form of each stored value, and the change event for the
 * level. Tests write through the manager and read `Prefs` directly, or the other way round, so
 * both sides of the format are pinned down. Setting a value equal to the current one must leave
 * the store untouched. The last test finds the manager through a service container by its
 * interface.
 */
#include "framework/core/Statistics/StatisticsManager.h"

#include "engine/prefs/Prefs.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Modules::General;
using Orvo::Prefs;

namespace {

class StatisticsManagerTest : public ::testing::Test {
protected:
    // The store is closed before and after each test, so values from one test do not reach the
    // next; the fresh-install defaults depend on that.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }
    StatisticsManager statistics;
};

} // namespace

TEST_F(StatisticsManagerTest, AFreshInstallReadsTheDefaults) {
    EXPECT_TRUE(statistics.IsVibrationEnabled());
    EXPECT_TRUE(statistics.IsMusicEnabled());
    EXPECT_TRUE(statistics.IsSoundEnabled());
    EXPECT_EQ(statistics.CurrentLevelNumber(), 1);
    EXPECT_EQ(statistics.CurrentKeysCount(), 0);
    EXPECT_EQ(statistics.CurrentStarsCount(), 0);
    EXPECT_EQ(statistics.SoftCurrency(), 0);
    EXPECT_EQ(statistics.CountryCode(), "");
    EXPECT_FALSE(statistics.IsLocatedInChina());
}

TEST_F(StatisticsManagerTest, ValuesLiveUnderTheirKeys) {
    statistics.SetIsMusicEnabled(false);
    statistics.SetCurrentStarsCount(12);
    statistics.SetSoftCurrency(300);
    statistics.SetCountryCode("de");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("settings_music_state", -1), 0);
    EXPECT_EQ(Prefs::GetInt("current_stars_count"), 12);
    EXPECT_EQ(Prefs::GetInt("soft_currency"), 300);
    EXPECT_EQ(Prefs::GetString("country_code"), "de");
    // Written straight to the store, past the manager: a stored 2 does not count as on.
    Prefs::SetInt("settings_sound_state", 2);
    EXPECT_FALSE(statistics.IsSoundEnabled());
}

TEST_F(StatisticsManagerTest, LevelChangesAreStoredAndRaisedOnlyWhenTheLevelDiffers) {
    std::vector<int> raised;
    statistics.OnCurrentLevelChanged().Add([&](int level) { raised.push_back(level); });
    // Level 1 is already the default, so the call is no change and writes no key.
    statistics.SetCurrentLevelNumber(1);
    EXPECT_FALSE(Prefs::HasKey("current_level_number"));
    statistics.SetCurrentLevelNumber(2);
    statistics.SetCurrentLevelNumber(2);
    EXPECT_EQ(Prefs::GetInt("current_level_number"), 2);
    // Three calls raise one event: 1 equals the default, the first 2 is a change and the second 2
    // is not.
    EXPECT_EQ(raised, std::vector<int>{2});
}

TEST_F(StatisticsManagerTest, CountersEqualToTheCurrentValueStoreNothing) {
    // Both counters read 0 when unset, so writing 0 must not create a key.
    statistics.SetCurrentKeysCount(0);
    statistics.SetSoftCurrency(0);
    EXPECT_FALSE(Prefs::HasKey("current_keys_count"));
    EXPECT_FALSE(Prefs::HasKey("soft_currency"));
}

TEST_F(StatisticsManagerTest, ChinaIsTheCodeCnInAnyCase) {
    struct Case {
        const char* code;
        bool china;
    };
    // `ch`, `c` and `cnn` rule out a comparison of the first letter or of a prefix.
    for (Case c :
         {Case{"cn", true}, {"CN", true}, {"Cn", true}, {"ch", false}, {"c", false}, {"cnn", false}}) {
        statistics.SetCountryCode(c.code);
        EXPECT_EQ(statistics.IsLocatedInChina(), c.china) << c.code;
    }
}

TEST_F(StatisticsManagerTest, IsFoundUnderItsContract) {
    ServiceLocator::ServiceContainer container;
    // The binding comes from the class's own `InitQueueBindTo`, while the lookup below names the
    // interface, so the two have to agree.
    ServiceLocator::CreateService<StatisticsManager>(container)
        .BindTo<StatisticsManager::InitQueueBindTo>()
        .AsSingleton();
    auto found = ServiceLocator::GetService<Abstraction::IStatisticsManager>(container);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->CurrentLevelNumber(), 1);
    EXPECT_EQ(StatisticsManager::InitQueueOrder, -10);
}
