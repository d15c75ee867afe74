#pragma once

#include "framework/analytics/Http/Async.h"
#include "framework/analytics/Http/Cancellation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::Http {

// A text -> text table that keeps insertion order (headers and query parameters go out in that order).
// Header names compare without regard to case, parameter names exactly.
class TextTable {
public:
    explicit TextTable(bool caseInsensitiveKeys = false) : caseInsensitive(caseInsensitiveKeys) {}

    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Remove(std::string_view key);
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries; }

private:
    bool Matches(std::string_view a, std::string_view b) const;
    bool caseInsensitive;
    std::vector<std::pair<std::string, std::string>> entries;
};

struct HttpResponseCode {
    static constexpr int Ok = 200;
    static constexpr int NotModified = 304;
    static constexpr int BadRequest = 400;
};

template <class T>
class IHttpOperation {
public:
    virtual ~IHttpOperation() = default;
    virtual Async<T> SendAsync(CancellationToken cancellationToken) = 0;
    Async<T> SendAsync() { return SendAsync(CancellationToken::None()); }
};

// A wrapper that changes how another operation is sent, not what it sends.
template <class T>
class IHttpPolicy : public IHttpOperation<T> {};

class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;
    virtual int ResponseCode() const = 0;
    virtual const TextTable& Headers() const = 0;
    // The header's value, or none.
    std::optional<std::string> GetHeader(std::string_view key) const { return Headers().Get(key); }
};

class IHttpGetResponse : public IHttpResponse {
public:
    // The "ETag" header without its double quotes, or none.
    virtual std::optional<std::string> ETag() const = 0;
    // None when the transfer had no body to keep.
    virtual const std::optional<std::string>& Body() const = 0;
};
using IHttpPostResponse = IHttpGetResponse;

class IHttpDownloadFileResponse : public IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& OutputPath() const = 0;
};

using GetResponsePtr = std::shared_ptr<const IHttpGetResponse>;
using PostResponsePtr = std::shared_ptr<const IHttpPostResponse>;
using DownloadResponsePtr = std::shared_ptr<const IHttpDownloadFileResponse>;

class IHttpClient;

template <class T>
class IHttpRequest : public IHttpOperation<T> {
public:
    virtual IHttpClient& HttpClient() const = 0;
    // This request's own headers: a copy of the client's taken when the request was made.
    virtual TextTable& Headers() = 0;
    virtual TextTable& Parameters() = 0;
    virtual const std::string& Url() const = 0;
};

class IHttpGetRequest : public IHttpRequest<GetResponsePtr> {};
class IHttpPostRequest : public IHttpRequest<PostResponsePtr> {
public:
    virtual const std::string& PostData() const = 0;
    virtual void SetPostData(std::string postData) = 0;
};
class IHttpDownloadFileRequest : public IHttpRequest<DownloadResponsePtr> {
public:
    virtual const std::string& OutputPath() const = 0;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual TextTable& Headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                                   std::string outputPath) = 0;
};

} // namespace Modules::Http
