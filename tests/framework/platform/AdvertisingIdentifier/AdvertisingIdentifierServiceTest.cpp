/*
 * Checks how the advertising identifier is looked up, kept and delivered for different store
 * targets. A Google Play service asks Java on the first request and answers later ones from the
 * kept value unless a reset is requested. The other targets tested deliver the default identifier.
 * Callbacks have run by the time the request returns, so these tests read their results without
 * Drain or Step.
 */
#include "framework/platform/AdvertisingIdentifier/AdvertisingIdentifierService.h"

#include "engine/prefs/Prefs.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "support/TempDir.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace {

struct AdvertisingIdentifierServiceTest : Testing::PlatformFixture {};

TEST_F(AdvertisingIdentifierServiceTest, LooksUpOnceUnlessAskedToReset) {
    AdvertisingIdentifierService service(AndroidTarget::GooglePlay);
    std::vector<std::string> got;
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); });
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); });
    EXPECT_EQ(service.Lookups(), 1) << "the kept identifier answers at once";
    EXPECT_EQ(StaticCalls(AdvertisingIdentifierService::GetGooglePlayAdvertisingIdMethodName).size(), 1u);
    // The true argument discards the kept answer and forces a second lookup. The store reports the
    // same identifier again, so the first and third answers match.
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); }, true);
    EXPECT_EQ(service.Lookups(), 2);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], got[2]);
    EXPECT_FALSE(got[0].empty());
}

TEST_F(AdvertisingIdentifierServiceTest, StoresWithoutALookupGetTheZeroIdentifier) {
    // A new service per target keeps one target's identifier from answering for the next.
    for (AndroidTarget target : {AndroidTarget::Huawei, AndroidTarget::Samsung, AndroidTarget::None}) {
        AdvertisingIdentifierService service(target);
        std::string got;
        service.GetAdvertisingIdentifier([&](const std::string& id) { got = id; });
        EXPECT_EQ(got, AdvertisingIdentifierService::DefaultAdvertisingId) << static_cast<int>(target);
    }
}

TEST_F(AdvertisingIdentifierServiceTest, StartUpCompletesAndTheAwaitableAnswers) {
    AdvertisingIdentifierService service(AndroidTarget::GooglePlay);
    ServiceLocator::ServiceContainer container;
    bool completed = false;
    service.InitializeService(container, [&] { completed = true; }, {});
    // Completion is reported before InitializeService returns, so no waiting is needed here.
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.GetAdvertisingIdentifierAsync(5, true).get(), service.AdvertisingIdentifier());
}

} // namespace

namespace {

TEST_F(AdvertisingIdentifierServiceTest, TheDesktopIdIsStablePerDataFolderAndALookupCanFail) {
    // Each call builds a new service, so an identifier can carry over only through the prefs file
    // in the folder. Prefs are closed again before returning, so that the next call can open
    // another folder's file.
    auto idIn = [](const std::filesystem::path& folder) {
        Orvo::Prefs::Open(folder / "prefs.json");
        AdvertisingIdentifierService service(AndroidTarget::GooglePlay);
        std::string id;
        service.GetAdvertisingIdentifier([&](const std::string& got) { id = got; });
        Orvo::Prefs::Close();
        return id;
    };
    TestSupport::TempDir one{"adid-one"}, two{"adid-two"};
    const std::string first = idIn(one.path());
    EXPECT_EQ(first.size(), 36u) << first;
    EXPECT_NE(first, AdvertisingIdentifierService::DefaultAdvertisingId);
    EXPECT_EQ(idIn(one.path()), first) << "the same folder keeps its id";
    EXPECT_NE(idIn(two.path()), first);

    // Folder one already has an identifier from the calls above, so this also shows that a stored
    // one does not stand in for a failed lookup.
    library.SetAdvertisingIdLookupFails(true);
    EXPECT_EQ(idIn(one.path()), "") << "a failed store lookup delivers no text";
}

} // namespace
