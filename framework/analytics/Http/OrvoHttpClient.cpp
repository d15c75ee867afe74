/*
 * Turns client calls into request objects and each send into a detached worker thread whose result
 * is posted back through the scheduler. HttpRequestBase composes the transfer, SendWebRequestAsync
 * runs it, and a continuation in each request kind converts the raw result into the typed
 * response. A process-wide table holds one abort flag per running worker; a token's cancellation
 * and CancelRequestsInFlight both work by setting that flag. The TextTable methods that headers
 * and parameters rest on are defined here too.
 */
#include "framework/analytics/Http/OrvoHttpClient.h"

#include "engine/base/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/NetworkAvailability.h"
#include "framework/analytics/Http/TaskExtensions.h"
#include "framework/core/Debug/CustomDebug.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Modules::Http {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Decides both which headers HeadersFor withholds from a foreign origin and which values
// DescribeForLog masks, so a name added here changes both.
bool IsCredentialHeader(std::string_view name) {
    std::string lower = Lower(name);
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie";
}

// Response headers with the ETag's surrounding double quotes removed.
TextTable ResponseHeaders(const Orvo::HttpTransferResult& result) {
    // Ignores case, so ETag() finds the header however the server spelled it. If a name occurs
    // twice, Set leaves the last value.
    TextTable table(true);
    for (const auto& [name, value] : result.headers) {
        if (Lower(name) == "etag") {
            std::string tag = value;
            // The weak marker goes first, since it stands before the opening quote: W/"abc"
            // becomes "abc" in quotes here and plain abc below.
            if (tag.rfind("W/", 0) == 0)
                tag = tag.substr(2);
            size_t begin = tag.find_first_not_of('"');
            size_t end = tag.find_last_not_of('"');
            // `begin` is npos when the tag is empty or consists of quotes alone; the result is
            // then an empty tag, not a missing one.
            table.Set(name, begin == std::string::npos ? std::string() : tag.substr(begin, end - begin + 1));
        } else {
            table.Set(name, value);
        }
    }
    return table;
}

class HttpGetResponse final : public IHttpGetResponse {
public:
    HttpGetResponse(int code, TextTable headers, std::optional<std::string> body)
        : code(code), headers(std::move(headers)), body(std::move(body)) {}
    int ResponseCode() const override { return code; }
    const TextTable& Headers() const override { return headers; }
    std::optional<std::string> ETag() const override { return headers.Get("ETag"); }
    const std::optional<std::string>& Body() const override { return body; }

private:
    int code;
    TextTable headers;
    std::optional<std::string> body;
};

class HttpDownloadFileResponse final : public IHttpDownloadFileResponse {
public:
    HttpDownloadFileResponse(int code, TextTable headers, std::string outputPath)
        : code(code), headers(std::move(headers)), outputPath(std::move(outputPath)) {}
    int ResponseCode() const override { return code; }
    const TextTable& Headers() const override { return headers; }
    std::optional<std::string> ETag() const override { return headers.Get("ETag"); }
    const std::string& OutputPath() const override { return outputPath; }

private:
    int code;
    TextTable headers;
    std::string outputPath;
};

// One transfer's result, handed on whole: its one reader moves the body out instead of copying it.
using TransferResultPtr = std::shared_ptr<Orvo::HttpTransferResult>;

// The workers of transfers in flight, so an exit can abort them and wait for them.
struct InFlight {
    // Guards `aborts` and `next`. The flags themselves are atomic, so a worker's transfer can read
    // its own without this lock.
    std::mutex lock;
    // Signalled after each removal from `aborts`; CancelRequestsInFlight waits on it for the map
    // to become empty.
    std::condition_variable finished;
    std::map<int, std::shared_ptr<std::atomic<bool>>> aborts; // by request number
    int next = 0;
};
InFlight& Workers() {
    static InFlight* workers = new InFlight; // outlives the statics a late worker may still touch
    return *workers;
}

// A network failure while the device reports no network, or one that finds no name service, is the expected
// offline case: one warning until a transfer gets through again. Any other network failure is an error.
std::atomic<bool> warnedOffline{false};
void ReportNetworkFailure(const Orvo::HttpTransferResult& result) {
    // A result marked unreachable counts as offline whatever the device reports; the device is
    // asked only for the other failures.
    if (!result.unreachable &&
        Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable) {
        Orvo::Log::Error("Network exception: " + result.error);
        return;
    }
    // exchange returns the previous value, so only the failure that flips the flag logs. A later
    // transfer without a network error resets it in SendWebRequestAsync.
    if (!warnedOffline.exchange(true))
        Orvo::Log::Warning("The network is unreachable; requests fail until it is back (" + result.error +
                           ")");
}

// Runs the transfer on a worker thread and completes `done` with its result on the main thread; a
// cancellation aborts the transfer and fails the send.
Async<TransferResultPtr> SendWebRequestAsync(Orvo::HttpTransferRequest transfer,
                                             CancellationToken cancellationToken) {
    Async<TransferResultPtr> done;
    // A token cancelled beforehand ends the send here, with no log line, worker or table entry.
    if (cancellationToken.IsCancellationRequested())
        return Async<TransferResultPtr>::FromException(std::make_exception_ptr(OperationCanceledException()));
    General::CustomDebug::Log("[Http] " + OrvoHttpClient::DescribeForLog(transfer));
    auto abort = std::make_shared<std::atomic<bool>>(false);
    // The callback owns a share of the flag, so it stays valid if the token is cancelled after the
    // worker has finished.
    cancellationToken.Register([abort] { abort->store(true); });
    InFlight& workers = Workers();
    int number = 0;
    {
        // Entered before the thread starts, so CancelRequestsInFlight cannot miss a worker that is
        // just coming up. Numbers begin at 1 because `next` is incremented first.
        std::lock_guard guard(workers.lock);
        number = ++workers.next;
        workers.aborts[number] = abort;
    }
    std::thread([transfer = std::move(transfer), abort, done, cancellationToken, number] {
        auto result =
            std::make_shared<Orvo::HttpTransferResult>(Orvo::HttpTransport::Perform(transfer, abort));
        // Both kinds of abort set the same flag. A token marks itself cancelled before it runs its
        // callbacks, so a set flag with an uncancelled token can only come from
        // CancelRequestsInFlight.
        const bool cancelledAtExit = abort->load() && !cancellationToken.IsCancellationRequested();
        auto deliver = [result = std::move(result), done, cancellationToken]() mutable {
            // Checked again at delivery: a cancellation that arrives after the transfer ended but
            // before this runs still fails the send, and the finished result is dropped.
            if (result->aborted || cancellationToken.IsCancellationRequested()) {
                done.TrySetException(std::make_exception_ptr(OperationCanceledException()));
                return;
            }
            if (result->networkError)
                ReportNetworkFailure(*result);
            else
                warnedOffline.store(false);
            // A network failure also completes as a result, not as an exception; the request's
            // continuation then gives it no body. Moving the pointer out is why the lambda is
            // mutable.
            done.TrySetResult(std::move(result));
        };
        // Aborted by the exit: nobody waits for the answer, and the main thread may be gone.
        if (!cancelledAtExit)
            TaskExtensions::TryPost(std::move(deliver));
        // Removed only after the result has been handed to TryPost, so a waiter that sees an empty
        // map knows that no worker still has a post to make.
        InFlight& w = Workers();
        std::lock_guard guard(w.lock);
        w.aborts.erase(number);
        // The thread is detached and cannot be joined; this signal is what an exit waits for
        // instead.
        w.finished.notify_all();
    }).detach();
    return done;
}

// Parameters a=1 and b=2 give url + "?a=1&b=2": each pair ends in "&" and the last one is popped.
// An empty table returns the url untouched, without a bare "?".
std::string BuildQuery(const std::string& url, const TextTable& parameters) {
    if (parameters.Empty())
        return url;
    std::string out = url + "?";
    for (const auto& [key, value] : parameters.Entries())
        out += Orvo::HttpTransport::Escape(key) + "=" + Orvo::HttpTransport::Escape(value) + "&";
    out.pop_back();
    return out;
}

} // namespace

void OrvoHttpClient::CancelRequestsInFlight(std::chrono::milliseconds wait) {
    InFlight& workers = Workers();
    std::unique_lock guard(workers.lock);
    for (auto& [number, abort] : workers.aborts)
        abort->store(true);
    // wait_for releases the lock while it sleeps, which the workers need in order to remove
    // themselves. When the time runs out the call returns with workers possibly still running.
    workers.finished.wait_for(guard, wait, [&workers] { return workers.aborts.empty(); });
}

// Counts workers, not unanswered sends: a worker leaves the table once its result is posted, so
// zero does not mean that every continuation has run.
int OrvoHttpClient::RequestsInFlight() {
    InFlight& workers = Workers();
    std::lock_guard guard(workers.lock);
    return static_cast<int>(workers.aborts.size());
}

std::optional<std::string> TextTable::Get(std::string_view key) const {
    for (const auto& [name, value] : entries)
        if (Matches(name, key))
            return value;
    return std::nullopt;
}

void TextTable::Set(std::string_view key, std::string value) {
    for (auto& [name, existing] : entries)
        if (Matches(name, key)) {
            // Replaces only the value. The entry keeps its place and its first spelling, so in a
            // table that ignores case, setting "etag" over "ETag" still sends "ETag".
            existing = std::move(value);
            return;
        }
    entries.emplace_back(std::string(key), std::move(value));
}

void TextTable::Remove(std::string_view key) {
    std::erase_if(entries, [&](const auto& entry) { return Matches(entry.first, key); });
}

bool TextTable::Matches(std::string_view a, std::string_view b) const {
    if (!caseInsensitive)
        return a == b;
    // Lower keeps the length, so names of different sizes cannot match and the two temporary
    // copies are spared.
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// The common part of the three request kinds.
class OrvoHttpClient::HttpRequestBase {
public:
    HttpRequestBase(std::shared_ptr<OrvoHttpClient> client, std::string url, TextTable headers)
        : httpClient(std::move(client)), headers(std::move(headers)), url(std::move(url)) {}

    std::string BuildUrl() const { return BuildQuery(url, parameters); }

    // Copies the request's present state, so later changes to its headers or parameters affect the
    // next send and not one under way. The send methods add the body or output path.
    Orvo::HttpTransferRequest Transfer(Orvo::HttpMethod method) const {
        Orvo::HttpTransferRequest transfer;
        transfer.method = method;
        transfer.url = BuildUrl();
        transfer.headers = headers.Entries();
        return transfer;
    }

    // Keeps the client alive as long as the request, which the reference returned by HttpClient()
    // depends on.
    std::shared_ptr<OrvoHttpClient> httpClient;
    TextTable headers;
    TextTable parameters;
    std::string url;
};

namespace {

// Joins one public request interface with the shared state. The base is protected, so the concrete
// requests reach its fields and Transfer while callers see just the interface.
template <class Interface>
class RequestOf : public Interface, protected OrvoHttpClient::HttpRequestBase {
public:
    using HttpRequestBase::HttpRequestBase;
    IHttpClient& HttpClient() const override { return *httpClient; }
    TextTable& Headers() override { return headers; }
    TextTable& Parameters() override { return parameters; }
    const std::string& Url() const override { return url; }
};

class HttpGetRequest final : public RequestOf<IHttpGetRequest> {
public:
    using RequestOf::RequestOf;
    Async<GetResponsePtr> SendAsync(CancellationToken token) override {
        Async<GetResponsePtr> response;
        SendWebRequestAsync(Transfer(Orvo::HttpMethod::Get), token)
            .Then([response](const Outcome<TransferResultPtr>& outcome) {
                if (outcome.Failed()) {
                    response.TrySetException(outcome.error);
                    return;
                }
                // The outcome is const but the result it points to is not, which lets the body be
                // moved out below. This continuation must stay the only reader of that result.
                Orvo::HttpTransferResult& result = **outcome.value;
                // Any HTTP status becomes a response, 404 included. A network error gives a body
                // of nullopt, which callers can tell from the empty string of an empty answer.
                response.TrySetResult(std::make_shared<HttpGetResponse>(
                    static_cast<int>(result.code), ResponseHeaders(result),
                    result.networkError ? std::nullopt : std::optional<std::string>(std::move(result.body))));
            });
        return response;
    }
};

class HttpPostRequest final : public RequestOf<IHttpPostRequest> {
public:
    HttpPostRequest(std::shared_ptr<OrvoHttpClient> client, std::string url, TextTable headers,
                    std::string postData)
        : RequestOf(std::move(client), std::move(url), std::move(headers)), postData(std::move(postData)) {}
    const std::string& PostData() const override { return postData; }
    void SetPostData(std::string data) override { postData = std::move(data); }

    Async<PostResponsePtr> SendAsync(CancellationToken token) override {
        Orvo::HttpTransferRequest transfer = Transfer(Orvo::HttpMethod::Post);
        // The content type travels on its own; the header list must not send it twice.
        transfer.contentType = headers.Get("Content-Type").value_or("application/json");
        // Erases from the transfer's copy; the request keeps its own header, so sending it again
        // finds the same content type.
        std::erase_if(transfer.headers, [](const auto& h) {
            std::string name = h.first;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            return name == "content-type";
        });
        // Copied, not moved, so the request can be sent more than once.
        transfer.body = postData;
        Async<PostResponsePtr> response;
        SendWebRequestAsync(std::move(transfer), token)
            .Then([response](const Outcome<TransferResultPtr>& outcome) {
                if (outcome.Failed()) {
                    response.TrySetException(outcome.error);
                    return;
                }
                Orvo::HttpTransferResult& result = **outcome.value;
                response.TrySetResult(std::make_shared<HttpGetResponse>(
                    static_cast<int>(result.code), ResponseHeaders(result),
                    result.networkError ? std::nullopt : std::optional<std::string>(std::move(result.body))));
            });
        return response;
    }

private:
    std::string postData;
};

class HttpDownloadFileRequest final : public RequestOf<IHttpDownloadFileRequest> {
public:
    HttpDownloadFileRequest(std::shared_ptr<OrvoHttpClient> client, std::string url, TextTable headers,
                            std::string outputPath)
        : RequestOf(std::move(client), std::move(url), std::move(headers)),
          outputPath(std::move(outputPath)) {}
    const std::string& OutputPath() const override { return outputPath; }

    // The body goes to a side file first: only a usable answer replaces what is at the output path, so a
    // 304 keeps the current copy and an error status (400 included) leaves no partial file behind.
    Async<DownloadResponsePtr> SendAsync(CancellationToken token) override {
        Orvo::HttpTransferRequest transfer = Transfer(Orvo::HttpMethod::Get);
        std::string partial = outputPath + ".part";
        transfer.outputPath = partial;
        Async<DownloadResponsePtr> response;
        // The continuation captures copies of both paths and not `this`, because the request may
        // be destroyed before the answer arrives.
        std::string target = outputPath;
        SendWebRequestAsync(std::move(transfer), token)
            .Then([response, partial, target](const Outcome<TransferResultPtr>& outcome) {
                // Selects the filesystem overloads that report through an error code, so that a
                // missing side file or a failed move does not throw out of the continuation.
                std::error_code ignored;
                if (outcome.Failed()) {
                    std::filesystem::remove(partial, ignored);
                    response.TrySetException(outcome.error);
                    return;
                }
                const Orvo::HttpTransferResult& result = **outcome.value;
                int code = static_cast<int>(result.code);
                // 200 passes; 304 and 404 do not, and the file at the target stays as it was.
                bool usable =
                    code >= 0 && code < HttpResponseCode::BadRequest && code != HttpResponseCode::NotModified;
                if (usable) {
                    std::filesystem::rename(partial, target, ignored);
                    if (ignored)
                        Orvo::Log::Error("Cannot move the download into " + target + ": " +
                                         ignored.message());
                }
                // After a successful rename nothing is left under this name and the call does
                // nothing; otherwise it clears the side file.
                std::filesystem::remove(partial, ignored);
                // The response names the target path for each status, so callers must look at
                // ResponseCode() to learn whether the file was replaced.
                response.TrySetResult(
                    std::make_shared<HttpDownloadFileResponse>(code, ResponseHeaders(result), target));
            });
        return response;
    }

private:
    std::string outputPath;
};

} // namespace

// Urls joined to the endpoint bring their own leading "/", so trimming here avoids a double slash.
// An endpoint of slashes alone ends up empty.
OrvoHttpClient::OrvoHttpClient(std::string endpointUrl) : endpoint(std::move(endpointUrl)) {
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
}

std::string OrvoHttpClient::GetCompleteUrl(const std::string& url) const {
    if (url.at(0) == '/')
        return endpoint + url;
    return url;
}

std::string OrvoHttpClient::OriginOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    size_t hostStart = scheme + 3;
    // The authority ends at the first "/", "?" or "#", so a query that follows the host directly
    // is not taken for part of it.
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Drops user information up to the last "@": "user@Host" leaves "Host".
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    std::string schemeName = Lower(url.substr(0, scheme));
    // Writing out the default port makes an https url without a port equal to one that says
    // ":443". Any scheme other than https gets ":80".
    if (authority.find(':') == std::string::npos)
        authority += schemeName == "https" ? ":443" : ":80";
    return schemeName + "://" + Lower(authority);
}

TextTable OrvoHttpClient::HeadersFor(const std::string& completeUrl) const {
    TextTable copy = headers;
    // Compares scheme, host and port together, so the same host under http instead of https
    // already counts as foreign and loses the credential headers.
    if (OriginOf(completeUrl) != OriginOf(endpoint))
        for (const auto& [name, value] : headers.Entries())
            if (IsCredentialHeader(name))
                copy.Remove(name);
    return copy;
}

std::shared_ptr<IHttpGetRequest> OrvoHttpClient::Get(const std::string& url) {
    std::string complete = GetCompleteUrl(url);
    // shared_from_this requires the client to be owned by a std::shared_ptr already; on a client
    // that is not, it throws std::bad_weak_ptr. Post and DownloadFile have the same precondition.
    return std::make_shared<HttpGetRequest>(shared_from_this(), complete, HeadersFor(complete));
}

std::shared_ptr<IHttpPostRequest> OrvoHttpClient::Post(const std::string& url, std::string postData) {
    std::string complete = GetCompleteUrl(url);
    return std::make_shared<HttpPostRequest>(shared_from_this(), complete, HeadersFor(complete),
                                             std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> OrvoHttpClient::DownloadFile(const std::string& url,
                                                                       std::string outputPath) {
    std::string complete = GetCompleteUrl(url);
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), complete, HeadersFor(complete),
                                                     std::move(outputPath));
}

std::string OrvoHttpClient::DescribeForLog(const Orvo::HttpTransferRequest& request) {
    std::string text = (request.method == Orvo::HttpMethod::Post ? "POST " : "GET ") + request.url;
    // Lists just the header entries; a POST's body and its separately carried content type do not
    // appear.
    for (const auto& [name, value] : request.headers)
        text += "\n" + name + ": " + (IsCredentialHeader(name) ? std::string("***") : value);
    return text;
}

namespace HttpClientExtensions {

std::optional<std::string> GetHeader(IHttpClient& client, std::string_view key) {
    return client.Headers().Get(key);
}

// Reaches requests made afterwards; those already created hold their own copy of the table.
void SetHeader(IHttpClient& client, std::string_view key, std::string value) {
    client.Headers().Set(key, std::move(value));
}

// The token is inserted as given, so the caller must pass it already encoded for Basic
// authorization.
void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token) {
    client.Headers().Set("Authorization", "Basic " + token);
}

} // namespace HttpClientExtensions

} // namespace Modules::Http
