#pragma once

#include "framework/analytics/Http/HttpContracts.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace Orvo {
struct HttpTransferRequest;
}

namespace Modules::Http {

// GET, POST and file downloads against one endpoint. Requests are made and sent on the main thread; the
// transfer runs on a worker thread and its response comes back on the main thread through the framework
// scheduler, so a send never blocks the frame. HTTP error statuses are responses, not errors; only a
// cancellation fails a send.
class OrvoHttpClient : public IHttpClient, public std::enable_shared_from_this<OrvoHttpClient> {
public:
    // Every trailing "/" of `endpoint` is dropped.
    explicit OrvoHttpClient(std::string endpoint);

    const std::string& Endpoint() const { return endpoint; }
    // Headers every request of this client starts with. "Authorization" among them goes only to the
    // endpoint's own scheme, host and port.
    TextTable& Headers() override { return headers; }

    // A url starting with "/" is joined to the endpoint; any other is taken as a full URL. Throws
    // std::out_of_range for an empty url.
    std::string GetCompleteUrl(const std::string& url) const;

    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                           std::string outputPath) override;

    // "scheme://host:port" of a URL, lower case; empty when it has none.
    static std::string OriginOf(const std::string& url);
    // The request line and headers as a log shows them, with the value of every credential header
    // replaced by "***".
    static std::string DescribeForLog(const Orvo::HttpTransferRequest& request);

    // The application is going: aborts every transfer in flight, waits up to `wait` for their workers, and
    // drops their answers quietly (nothing is left to hand them to). Transfers started later still run.
    static void CancelRequestsInFlight(std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
    // Workers of transfers not yet finished.
    static int RequestsInFlight();

    class HttpRequestBase;

private:
    TextTable HeadersFor(const std::string& completeUrl) const;

    std::string endpoint;
    TextTable headers{true};
};

namespace HttpClientExtensions {
std::optional<std::string> GetHeader(IHttpClient& client, std::string_view key);
void SetHeader(IHttpClient& client, std::string_view key, std::string value);
// "Authorization: Basic <token>".
void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token);
} // namespace HttpClientExtensions

namespace HttpRequestExtensions {
template <class R>
std::shared_ptr<R> SetHeader(std::shared_ptr<R> request, std::string_view key, std::string value) {
    request->Headers().Set(key, std::move(value));
    return request;
}
template <class R>
std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, std::string_view key, std::string value) {
    request->Parameters().Set(key, std::move(value));
    return request;
}
template <class R>
std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, std::string_view key, int value) {
    request->Parameters().Set(key, std::to_string(value));
    return request;
}
template <class R>
std::optional<std::string> GetHeader(const std::shared_ptr<R>& request, std::string_view key) {
    return request->Headers().Get(key);
}
template <class R>
std::optional<std::string> GetParameter(const std::shared_ptr<R>& request, std::string_view key) {
    return request->Parameters().Get(key);
}
// Copies the client's non-empty "Authorization" onto the request, unless the request goes to another
// origin than the client's endpoint.
template <class R>
std::shared_ptr<R> UseAuthorizationHeader(std::shared_ptr<R> request) {
    auto* client = dynamic_cast<OrvoHttpClient*>(&request->HttpClient());
    auto authorization = request->HttpClient().Headers().Get("Authorization");
    if (authorization && !authorization->empty() &&
        (!client || OrvoHttpClient::OriginOf(request->Url()) == OrvoHttpClient::OriginOf(client->Endpoint())))
        request->Headers().Set("Authorization", *authorization);
    return request;
}
// Sets "If-None-Match" to the tag in double quotes; no tag gives two double quotes.
template <class R>
std::shared_ptr<R> IfNonMatch(std::shared_ptr<R> request, const std::optional<std::string>& eTag) {
    // Appended rather than prefixed: GCC 12 warns (-Wrestrict) on the inlined insert-at-front.
    std::string quoted(1, '"');
    quoted += eTag.value_or("");
    quoted += '"';
    request->Headers().Set("If-None-Match", std::move(quoted));
    return request;
}
} // namespace HttpRequestExtensions

} // namespace Modules::Http
