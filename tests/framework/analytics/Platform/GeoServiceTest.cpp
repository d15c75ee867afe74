/*
 * Runs the country lookup as a start-up step and checks which status each kind of server reply
 * leads to. The service takes the statistics manager from the container, asks the scripted server
 * and writes the country code into that manager. Run starts the service and pumps frames until one
 * of its two callbacks has set the outcome. A stored country code makes the service skip the
 * request, so tests that repeat the lookup must clear it first.
 */
#include "framework/analytics/Platform/GeoService.h"

#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/Statistics/StatisticsManager.h"
#include "tests/framework/analytics/Platform/PlatformServicesFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace Modules::General {
namespace {

namespace Replies = TestSupport::PlatformServicesReplies;
using Abstraction::InitializationStatus;
using Reply = TestSupport::TestHttpServer::Reply;

struct GeoServiceTest : Testing::PlatformServicesFixture {
    ServiceLocator::ServiceContainer container;
    // The same object is registered in the container, so tests read here what the service wrote.
    // The base fixture opens the stored settings in its constructor, before this member is
    // created.
    std::shared_ptr<StatisticsManager> statistics = std::make_shared<StatisticsManager>();
    std::shared_ptr<GeoService> service = std::make_shared<GeoService>();
    // Empty until a callback arrives, which lets Run tell "not reported yet" from every real
    // status.
    std::optional<InitializationStatus> outcome;

    GeoServiceTest() {
        ServiceLocator::AddSingletonService<StatisticsManager, Abstraction::IStatisticsManager>(container,
                                                                                                statistics);
    }
    // Success and error callbacks both write to outcome, so one wait covers either ending. The
    // reset makes Run repeatable. If nothing is reported in time, the check fails and None is
    // returned.
    InitializationStatus Run() {
        outcome.reset();
        service->InitializeService(
            container, [this] { outcome = InitializationStatus::Success; },
            [this](auto&, InitializationStatus status) { outcome = status; });
        EXPECT_TRUE(Pump([this] { return outcome.has_value(); })) << "the geo service never reported";
        return outcome.value_or(InitializationStatus::None);
    }
};

TEST_F(GeoServiceTest, AFoundPlaceStoresItsCountryOnceWithTheCredential) {
    server.Script(Replies::GeoPath, {Replies::Place("DE")});
    EXPECT_EQ(Run(), InitializationStatus::Success);
    EXPECT_EQ(statistics->CountryCode(), "DE");
    ASSERT_EQ(server.Count(Replies::GeoPath), 1);
    // The single request asserted above makes front() valid and certain to be the lookup.
    EXPECT_EQ(server.Requests().front().Header("Authorization"), Replies::BasicAuthorization(AuthKey));

    // Later start-ups find the code (also in a new manager over the stored settings) and ask nobody.
    auto later = std::make_shared<GeoService>();
    bool done = false;
    // The new manager shares nothing with the first one but the stored settings. No frame is
    // pumped before done is checked, so a known code has to be reported inside Initialize.
    later->Initialize(std::make_shared<StatisticsManager>(), [&](bool result) { done = result; });
    EXPECT_TRUE(done);
    EXPECT_EQ(server.Count(Replies::GeoPath), 1);
}

TEST_F(GeoServiceTest, EveryFailureIsAWarningSoStartUpGoesOn) {
    struct Case {
        const char* name;
        Reply reply;
        InitializationStatus expected;
    };
    // A readable reply that says "not found" or "lookup failed" still counts as Success. Refused
    // requests, server errors and bodies that cannot be used give Warning, which includes status 1
    // without a place.
    const std::vector<Case> cases = {
        {"not found", Replies::Place("FR", 0), InitializationStatus::Success},
        {"lookup failed", Replies::Place("FR", 2), InitializationStatus::Success},
        {"forbidden", Replies::Status(403), InitializationStatus::Warning},
        {"server error", Replies::Status(500), InitializationStatus::Warning},
        {"not json", Replies::Json("<html>"), InitializationStatus::Warning},
        {"wrong types", Replies::Json(R"({"place":{"address":{"country_code":7}},"status":1})"),
         InitializationStatus::Warning},
        {"success without a place", Replies::Json(R"({"status":1})"), InitializationStatus::Warning},
        {"slow but fine", Replies::Place("IT", 1, 300), InitializationStatus::Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a code stored by an earlier row would answer the next lookup and its
        // scripted reply would never be asked for.
        statistics->SetCountryCode("");
        server.Script(Replies::GeoPath, {c.reply});
        EXPECT_EQ(Run(), c.expected);
    }
    // Relies on the slow "IT" row being last, since every row starts by clearing the code.
    EXPECT_EQ(statistics->CountryCode(), "IT");
}

// A server that takes the request and never answers cannot hold the launch: the lookup is given up after its
// time limit and start-up goes on as it does offline.
TEST_F(GeoServiceTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    server.Script(Replies::GeoPath, {Reply{200, "{}", "application/json", {}, 600000}});
    // Run itself returns None when its 1000 frames pass without a callback, so Warning can come
    // only from the service reporting that it gave up.
    EXPECT_EQ(Run(), InitializationStatus::Warning);
    EXPECT_EQ(statistics->CountryCode(), "");
}

TEST_F(GeoServiceTest, OfflineOrUnsafeEndpointsSendNothing) {
    library.SetNetworkStatus(Orvo::NxToolsetDesktop::NotReachable);
    Drain();
    EXPECT_EQ(Run(), InitializationStatus::Warning);
    // Puts the network back so that the next Warning is caused by the endpoint and not by being
    // offline.
    library.SetNetworkStatus(Orvo::NxToolsetDesktop::ReachableViaWiFi);
    Drain();

    // The credential never travels in the clear to another machine.
    GeoServiceSettings::Instance().Endpoint = "http://geo.example.com/api";
    EXPECT_EQ(Run(), InitializationStatus::Warning);
    EXPECT_EQ(server.Count(Replies::GeoPath), 0);
    EXPECT_TRUE(GeoService::MaySendCredentialTo("https://geo.example.com/api"));
    EXPECT_FALSE(GeoService::MaySendCredentialTo("http://127.0.0.1.example.com:80/api"));

    // A container without a statistics manager gives Failed rather than Warning, and it is
    // reported before InitializeService returns, as no frame is pumped here.
    ServiceLocator::ServiceContainer empty;
    std::optional<InitializationStatus> status;
    service->InitializeService(
        empty, [] {}, [&](auto&, InitializationStatus s) { status = s; });
    EXPECT_EQ(status, InitializationStatus::Failed);
}

} // namespace
} // namespace Modules::General
