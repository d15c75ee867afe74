/*
 * Exercises the HTTP client against a local server that replays scripted replies and records what
 * it was sent. A request is built from the client, adjusted through the extension helpers and
 * sent; its outcome is then awaited by pumping main-thread frames. An outcome holds either a
 * response or an exception: HTTP error statuses and network failures count as responses, while
 * cancellation through a token is an exception. The tests also cover credentials, logging,
 * shutdown with transfers still running, and downloads that keep the old file on a bad answer.
 */
#include "framework/analytics/Http/OrvoHttpClient.h"

#include "engine/base/LogCapture.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/NetworkAvailability.h"
#include "tests/support/MainThreadPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Modules::Http;
using TestSupport::TestHttpServer;
using Reply = TestHttpServer::Reply;

namespace {

// A file that cannot be opened reads as an empty string, so a lost download target fails the
// comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct HttpClientTest : ::testing::Test {
    TestSupport::MainThreadPump main;
    TestHttpServer server;
    // The extra slashes are deliberate: the endpoint must drop all three, or joining "/geo" would
    // give doubled slashes.
    std::shared_ptr<OrvoHttpClient> client = std::make_shared<OrvoHttpClient>(server.Url("/v2///"));

    template <class T>
    Outcome<T> Await(Async<T> async) {
        EXPECT_TRUE(main.Pump([&] { return async.IsCompleted(); })) << "the send never completed";
        return async.Result();
    }
};

} // namespace

TEST_F(HttpClientTest, UrlsJoinTheEndpointWithoutItsTrailingSlashesAndFullUrlsStandAlone) {
    EXPECT_EQ(client->Endpoint(), server.Url("/v2"));
    EXPECT_EQ(client->Get("/geo")->Url(), server.Url("/v2/geo"));
    EXPECT_EQ(client->Get("https://elsewhere.test/x")->Url(), "https://elsewhere.test/x");
    // An empty address is refused with an exception and does not fall back to the bare endpoint.
    EXPECT_THROW(client->GetCompleteUrl(""), std::out_of_range);
}

TEST_F(HttpClientTest, AGetSendsEscapedParametersInOrderAndItsOwnHeaders) {
    server.Script("/v2/geo", {Reply{200, "{\"ok\":1}", "application/json", {{"ETag", "\"abc\""}}}});
    client->Headers().Set("X-Shared", "1");
    auto request = client->Get("/geo");
    HttpRequestExtensions::SetParameter(request, "a", 1);
    HttpRequestExtensions::SetParameter(request, "b", std::string("x y&z=1"));
    // The tag is given bare and sent in quotes, and the quotes around the reply's ETag are
    // removed. A value read from one response can therefore be passed straight to the next
    // request.
    HttpRequestExtensions::IfNonMatch(request, std::optional<std::string>("abc"));

    auto outcome = Await(request->SendAsync());
    ASSERT_FALSE(outcome.Failed());
    const auto& response = *outcome.value;
    EXPECT_EQ(response->ResponseCode(), 200);
    EXPECT_EQ(response->Body(), std::optional<std::string>("{\"ok\":1}"));
    EXPECT_EQ(response->ETag(), std::optional<std::string>("abc"));

    auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.params.find("b")->second, "x y&z=1"); // escaped on the wire, so it arrives whole
    // Had the value gone out unescaped, its "&z=1" would have arrived as a separate parameter z.
    EXPECT_EQ(seen.params.count("z"), 0u);
    EXPECT_EQ(seen.Header("If-None-Match"), "\"abc\"");
    EXPECT_EQ(seen.Header("X-Shared"), "1");
}

TEST_F(HttpClientTest, AHeaderSetOnOneRequestDoesNotLeakIntoTheNext) {
    server.Script("/v2/a", {Reply{200, "{}"}});
    // The header is set on a request that began from the client's shared headers, so the second
    // request and the client itself must both be without it.
    auto first = HttpRequestExtensions::SetHeader(client->Get("/a"), "X-Once", "yes");
    Await(first->SendAsync());
    Await(client->Get("/a")->SendAsync());
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Header("X-Once"), "yes");
    EXPECT_EQ(seen[1].Header("X-Once"), "");
    EXPECT_FALSE(client->Headers().Get("X-Once"));
}

TEST_F(HttpClientTest, CredentialsGoOnlyToTheEndpointsOwnOrigin) {
    HttpClientExtensions::SetBasicAuthorizationToken(*client, "c2VjcmV0");
    EXPECT_EQ(client->Get("/geo")->Headers().Get("Authorization"),
              std::optional<std::string>("Basic c2VjcmV0"));
    // The addresses vary the host, the scheme and the port. Sharing the loopback address with the
    // endpoint is not enough, because an origin is all three together.
    for (const char* other : {"http://example.test/geo", "https://127.0.0.1/geo", "http://127.0.0.1:1/geo"}) {
        auto request = client->Get(other);
        EXPECT_FALSE(request->Headers().Get("Authorization")) << other;
        // Asking for the authorization header explicitly does not get round the origin rule.
        EXPECT_FALSE(HttpRequestExtensions::UseAuthorizationHeader(request)->Headers().Get("Authorization"))
            << other;
    }

    Orvo::HttpTransferRequest logged;
    logged.url = "https://h/x";
    // The header name is in lower case on purpose: the log text must leave out the credential
    // whatever the case of the name, yet still show ordinary headers.
    logged.headers = {{"authorization", "Basic c2VjcmV0"}, {"Accept", "*/*"}};
    std::string text = OrvoHttpClient::DescribeForLog(logged);
    EXPECT_EQ(text.find("c2VjcmV0"), std::string::npos);
    EXPECT_NE(text.find("Accept: */*"), std::string::npos);
}

TEST_F(HttpClientTest, APostUploadsItsBodyAsJsonUnlessAContentTypeIsSet) {
    server.Script("/v2/p", {Reply{201, "made"}});
    Await(client->Post("/p", "{\"n\":1}")->SendAsync());
    // A content type set by the caller replaces the JSON default instead of being sent next to it.
    auto typed = HttpRequestExtensions::SetHeader(client->Post("/p", "a=b"), "Content-Type",
                                                  "application/x-www-form-urlencoded");
    auto outcome = Await(typed->SendAsync());
    EXPECT_EQ((*outcome.value)->ResponseCode(), 201);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "{\"n\":1}");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ErrorStatusesAreResponsesAndANetworkFailureIsANegativeCodeWithALogLine) {
    server.Script("/v2/gone", {Reply{404, "nope"}});
    auto missing = Await(client->Get("/gone")->SendAsync());
    // The server did answer, so a 404 is a completed send and callers have to look at the code
    // themselves.
    ASSERT_FALSE(missing.Failed());
    EXPECT_EQ((*missing.value)->ResponseCode(), 404);

    Orvo::LogCapture log;
    // Port 1 on loopback: nothing listens there.
    auto refused = Await(client->Get("http://127.0.0.1:1/x")->SendAsync());
    ASSERT_FALSE(refused.Failed());
    // No HTTP status is negative, so the sign alone separates a transport failure from a server's
    // answer.
    EXPECT_LT((*refused.value)->ResponseCode(), 0);
    EXPECT_TRUE(log.Contains("Network exception"));
}

// Offline is expected: one warning for the spell, not an error per request; online failures stay errors.
TEST_F(HttpClientTest, AnOfflineDeviceWarnsOnceThatTheNetworkIsUnreachable) {
    Orvo::LogCapture log;
    // This state is global, so it is set back to reachable further down, which also ends the
    // offline spell.
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT((*Await(client->Get("http://127.0.0.1:1/x")->SendAsync()).value)->ResponseCode(), 0);
    int warnings = 0;
    for (const auto& entry : log.Entries())
        if (entry.message.find("The network is unreachable") != std::string::npos) {
            EXPECT_EQ(entry.level, Orvo::LogLevel::Warning);
            ++warnings;
        }
    // Two requests failed but share one warning, and both still gave their callers a negative
    // code.
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(log.Contains("Network exception"));
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same unreachable port now counts as a real failure, since the device is online again.
    Await(client->Get("http://127.0.0.1:1/x")->SendAsync());
    EXPECT_TRUE(log.Contains("Network exception"));
}

// At exit the transfers still out are aborted and their workers waited for; their answers go nowhere, and
// nothing is logged about the main thread they can no longer reach.
TEST_F(HttpClientTest, RequestsInFlightAtExitAreCancelledQuietly) {
    server.Script("/v2/slow", {Reply{200, "late", "text/plain", {}, 5000}});
    Orvo::LogCapture log;
    auto sent = client->Get("/slow")->SendAsync();
    // Gives the transfer time to get under way. The scripted delay of 5000 keeps it open while the
    // count is checked.
    main.Frames(2);
    ASSERT_EQ(OrvoHttpClient::RequestsInFlight(), 1);
    OrvoHttpClient::CancelRequestsInFlight();
    // The count is zero as soon as the call returns, because it waits for the workers and does not
    // merely ask them to stop.
    EXPECT_EQ(OrvoHttpClient::RequestsInFlight(), 0);
    main.Frames(5);
    EXPECT_FALSE(sent.IsCompleted()) << "nobody is left to hear the answer";
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, Orvo::LogLevel::Error) << entry.message;

    // Later requests still run.
    server.Script("/v2/fast", {Reply{200, "ok"}});
    EXPECT_EQ((*Await(client->Get("/fast")->SendAsync()).value)->ResponseCode(), 200);
}

TEST_F(HttpClientTest, CancellingAbortsASlowTransferAndFailsTheSend) {
    server.Script("/v2/slow", {Reply{200, "late", "text/plain", {}, 5000}});
    // Unlike the cancellation at exit, which leaves the send incomplete, a token completes it with
    // OperationCanceledException, so the waiting caller is told.
    CancellationTokenSource source;
    auto sent = client->Get("/slow")->SendAsync(source.Token());
    main.Frames(2);
    source.Cancel();
    auto outcome = Await(sent);
    ASSERT_TRUE(outcome.Failed());
    EXPECT_THROW(std::rethrow_exception(outcome.error), OperationCanceledException);

    // A token cancelled before the send fails it as well, so callers need not check the token
    // first.
    CancellationTokenSource already;
    already.Cancel();
    EXPECT_TRUE(Await(client->Get("/slow")->SendAsync(already.Token())).Failed());
}

TEST_F(HttpClientTest, ADownloadReplacesTheFileOnlyWithAUsableAnswer) {
    TestSupport::TempDir dir("download");
    struct Case {
        int status;
        bool replaced;
    };
    // Only the 200 may replace the file. A 304 has no body and means that the old copy is still
    // good, and an error body must not overwrite it. Each status gets its own file name, so the
    // rows cannot affect each other.
    for (Case c : {Case{200, true}, Case{304, false}, Case{400, false}, Case{404, false}, Case{503, false}}) {
        std::filesystem::path target = dir.path() / ("file" + std::to_string(c.status));
        std::ofstream(target) << "old copy";
        server.Script("/v2/f", {Reply{c.status, c.status == 304 ? "" : "new body", "text/plain"}});
        auto outcome = Await(client->DownloadFile("/f", target.string())->SendAsync());
        ASSERT_FALSE(outcome.Failed()) << c.status;
        EXPECT_EQ((*outcome.value)->ResponseCode(), c.status);
        // The path is reported even when the file was left alone, so the status code decides
        // whether the content is new.
        EXPECT_EQ((*outcome.value)->OutputPath(), target.string());
        EXPECT_EQ(ReadFile(target), c.replaced ? "new body" : "old copy") << c.status;
        // No partial file may remain beside the target, whether the download was taken over or
        // rejected.
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.status;
    }
}
