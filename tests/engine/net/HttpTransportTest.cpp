/*
 * Exercises URL escaping and whole HTTP exchanges against a local scripted server. A test scripts
 * replies for a path, fills in a request with the server's URL, performs it and reads the outcome
 * from the result. Failures are reported through the result's fields: networkError set, code -1
 * and an empty body.
 */
#include "engine/net/HttpTransport.h"

#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

using Orvo::HttpTransport;

TEST(HttpTransport, EscapesEverythingOutsideTheUnreservedSet) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Escaping works byte by byte, so the two UTF-8 bytes of one accented letter become two
    // escapes, and a space becomes %20 rather than a plus sign.
    for (Case c : {Case{"aZ09-._~", "aZ09-._~"}, Case{"a b", "a%20b"}, Case{"&=?#/", "%26%3D%3F%23%2F"},
                   Case{"\xC3\xA9", "%C3%A9"}, Case{"", ""}})
        EXPECT_EQ(HttpTransport::Escape(c.in), c.out);
}

TEST(HttpTransport, SendsHeadersAndReturnsStatusHeadersAndBody) {
    TestSupport::TestHttpServer server;
    server.Script("/x",
                  {TestSupport::TestHttpServer::Reply{418, "teapot", "text/plain", {{"X-Reply", "1"}}}});
    Orvo::HttpTransferRequest request;
    request.url = server.Url("/x");
    request.headers = {{"X-Ask", "yes"}};
    Orvo::HttpTransferResult result = HttpTransport::Perform(request);
    // An error status such as 418 is still a completed exchange, so networkError stays false and
    // the body is delivered.
    EXPECT_EQ(result.code, 418);
    EXPECT_EQ(result.body, "teapot");
    EXPECT_FALSE(result.networkError);
    // The reply may carry other headers too, so the whole list is searched and a match is kept
    // once found.
    bool sawReply = false;
    for (const auto& [name, value] : result.headers)
        sawReply |= name == "X-Reply" && value == "1";
    EXPECT_TRUE(sawReply);
    EXPECT_EQ(server.Requests().at(0).Header("X-Ask"), "yes");
}

TEST(HttpTransport, OnlyHttpIsSpokenAndAFailureHasNoStatus) {
    Orvo::HttpTransferRequest request;
    // The first URL has a scheme other than HTTP; the second is well formed but is expected to
    // find nobody listening on port 1. Both must end the same way.
    for (const char* url : {"file:///etc/hostname", "http://127.0.0.1:1/"}) {
        request.url = url;
        Orvo::HttpTransferResult result = HttpTransport::Perform(request);
        EXPECT_TRUE(result.networkError) << url;
        EXPECT_EQ(result.code, -1) << url;
        EXPECT_TRUE(result.body.empty()) << url;
    }
}

// An answer larger than the request's limit ends as a network error that says so, and keeps nothing of it;
// one of exactly the limit is kept whole.
TEST(HttpTransport, ABodyOverItsLimitIsAClearNetworkError) {
    TestSupport::TestHttpServer server;
    const std::string body(4096, 'x');
    server.Script("/big", {TestSupport::TestHttpServer::Reply{200, body, "text/plain"},
                           TestSupport::TestHttpServer::Reply{200, body, "text/plain"}});
    Orvo::HttpTransferRequest request;
    request.url = server.Url("/big");
    // One byte short of the body, 4095 against 4096, which is also the number the error text must
    // name.
    request.maxBodyBytes = body.size() - 1;
    Orvo::HttpTransferResult refused = HttpTransport::Perform(request);
    EXPECT_TRUE(refused.networkError);
    EXPECT_EQ(refused.code, -1);
    EXPECT_TRUE(refused.body.empty());
    EXPECT_NE(refused.error.find("larger than 4095 bytes"), std::string::npos) << refused.error;

    // The same request is sent again with just the limit changed, so the different outcome comes
    // from that one byte.
    request.maxBodyBytes = body.size();
    Orvo::HttpTransferResult kept = HttpTransport::Perform(request);
    EXPECT_FALSE(kept.networkError) << kept.error;
    EXPECT_EQ(kept.body, body);
    EXPECT_EQ(Orvo::HttpTransferRequest().maxBodyBytes, Orvo::HttpTransferRequest::DefaultMaxBodyBytes);
}
