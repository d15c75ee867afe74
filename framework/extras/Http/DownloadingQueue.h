#pragma once

#include "framework/analytics/Http/Async.h"
#include "framework/analytics/Http/Cancellation.h"
#include "framework/analytics/Http/HttpContracts.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Modules::Http {

// The outcome of one download: the status, the file written (200 only) and the server's entity tag
// (200 and 304).
class DownloadFileResponse {
public:
    DownloadFileResponse(int responseCode, std::optional<std::string> path, std::optional<std::string> eTag)
        : responseCode(responseCode), path(std::move(path)), eTag(std::move(eTag)) {}

    int ResponseCode() const { return responseCode; }
    const std::optional<std::string>& Path() const { return path; }
    const std::optional<std::string>& ETag() const { return eTag; }

private:
    int responseCode;
    std::optional<std::string> path;
    std::optional<std::string> eTag;
};

// One entry of the download queue with its own completion: the first of a response, a cancellation or an
// error wins. Cancelling the entry's own token cancels its task at once (the transfer already running for
// it goes on and its answer is dropped). Thread-safe.
class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        CancellationToken cancellationToken = CancellationToken::None());

    const std::string& Url() const { return url; }
    const std::string& Path() const { return path; }
    const std::optional<std::string>& ETag() const { return eTag; }
    const CancellationToken& Token() const { return cancellationToken; }

    // Fails with OperationCanceledException when cancelled.
    Async<DownloadFileResponse> Task() const { return completion; }
    bool IsCanceled() const;

    bool TrySetResult(DownloadFileResponse response) const;
    bool TrySetCanceled() const;
    bool TrySetException(std::exception_ptr exception) const;

private:
    std::string url;
    std::string path;
    std::optional<std::string> eTag;
    CancellationToken cancellationToken;
    Async<DownloadFileResponse> completion;
};

// Downloads files one at a time, first in first out, each as a conditional download repeated on error
// statuses (twice, one second apart). One worker loop drains the queue and stops when it is empty or its
// token is cancelled; enqueuing while idle starts it again. When the worker's token is cancelled every
// entry still waiting is cancelled at once, and an entry enqueued after that is cancelled as it arrives,
// so no entry's task is left pending. Enqueue and the worker run on the main thread; cancellation may come
// from any thread.
class DownloadingQueue {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);
    ~DownloadingQueue();

    // The token of worker runs started after this call.
    void SetExecutionCancellationToken(CancellationToken cancellationToken);
    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    // The worker loop; completes when it stops.
    Async<Unit> ExecuteAsync(CancellationToken cancellationToken);

    bool InProgress() const;
    size_t Waiting() const;

private:
    struct State;
    static void Next(std::shared_ptr<State> state, CancellationToken token, Async<Unit> done);
    std::shared_ptr<State> state;
};

} // namespace Modules::Http
