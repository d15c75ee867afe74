/*
 * Runs queued downloads one at a time: Enqueue adds a request under the lock and starts
 * ExecuteAsync when no run is going, and Next takes one entry, sends it and is called again from
 * the answer. All of this works on a shared State whose lock guards the queue, the stored token
 * and the progress flag. Entries are completed outside that lock, because their continuations may
 * call back into the queue.
 */
#include "framework/extras/Http/DownloadingQueue.h"

#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/analytics/Http/Repeaters.h"

#include <vector>

namespace Modules::Http {

namespace {

// The type behind an exception_ptr can only be learnt by throwing it again. The pointer must not
// be null; both callers pass the error of a failed outcome.
bool IsCancellation(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         CancellationToken cancellationToken)
    : url(std::move(url)), path(std::move(path)), eTag(std::move(eTag)),
      cancellationToken(std::move(cancellationToken)) {
    if (this->cancellationToken.CanBeCanceled()) {
        // The callback captures the completion rather than `this`, so it stays valid when the
        // token outlives the request.
        Async<DownloadFileResponse> task = completion;
        this->cancellationToken.Register(
            [task] { task.TrySetException(std::make_exception_ptr(OperationCanceledException())); });
    }
}

bool DownloadFileRequest::IsCanceled() const {
    if (!completion.IsCompleted())
        return false;
    Outcome<DownloadFileResponse> outcome = completion.Result();
    return outcome.Failed() && IsCancellation(outcome.error);
}

bool DownloadFileRequest::TrySetResult(DownloadFileResponse response) const {
    return completion.TrySetResult(std::move(response));
}

bool DownloadFileRequest::TrySetCanceled() const {
    return completion.TrySetException(std::make_exception_ptr(OperationCanceledException()));
}

bool DownloadFileRequest::TrySetException(std::exception_ptr exception) const {
    return completion.TrySetException(exception);
}

struct DownloadingQueue::State {
    std::shared_ptr<IHttpClient> httpClient;
    mutable std::mutex lock;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    CancellationToken executionCancellationToken;
    bool inProgress = false;

    // Takes every waiting entry out, then cancels them outside the lock (their continuations may enqueue).
    void CancelWaiting() {
        std::deque<std::shared_ptr<DownloadFileRequest>> waiting;
        {
            std::lock_guard guard(lock);
            waiting.swap(queue);
        }
        for (const auto& entry : waiting)
            entry->TrySetCanceled();
    }
};

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> httpClient)
    : state(std::make_shared<State>()) {
    state->httpClient = std::move(httpClient);
}

// The entry being downloaded has already left the queue and is not cancelled here; its
// continuation holds the state and ends the run.
DownloadingQueue::~DownloadingQueue() {
    // Nobody will drain what is left.
    state->CancelWaiting();
}

// Enqueue tests this token too, so a new one decides whether arrivals are accepted even while a
// run with an earlier token goes on.
void DownloadingQueue::SetExecutionCancellationToken(CancellationToken cancellationToken) {
    std::lock_guard guard(state->lock);
    state->executionCancellationToken = std::move(cancellationToken);
}

bool DownloadingQueue::InProgress() const {
    std::lock_guard guard(state->lock);
    return state->inProgress;
}

size_t DownloadingQueue::Waiting() const {
    std::lock_guard guard(state->lock);
    return state->queue.size();
}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    if (!request)
        return;
    CancellationToken token;
    {
        std::lock_guard guard(state->lock);
        token = state->executionCancellationToken;
        if (!token.IsCancellationRequested()) {
            // Adding the entry and reading the flag under one lock leaves no gap in which a
            // stopping run could miss the entry.
            state->queue.push_back(request);
            if (state->inProgress)
                return;
        }
    }
    if (token.IsCancellationRequested()) {
        request->TrySetCanceled();
        return;
    }
    ExecuteAsync(token);
}

Async<Unit> DownloadingQueue::ExecuteAsync(CancellationToken cancellationToken) {
    Async<Unit> done;
    {
        std::lock_guard guard(state->lock);
        state->inProgress = true;
    }
    // A weak pointer, so a long-lived token does not keep the state alive after the queue and its
    // last run are gone.
    std::weak_ptr<State> weak = state;
    cancellationToken.Register([weak] {
        if (auto living = weak.lock())
            living->CancelWaiting();
    });
    Next(state, cancellationToken, done);
    return done;
}

// With A and B queued, the first call sends A, its answer sends B, and B's answer finds nothing
// left, clears the flag and completes `done`.
void DownloadingQueue::Next(std::shared_ptr<State> state, CancellationToken token, Async<Unit> done) {
    std::shared_ptr<DownloadFileRequest> entry;
    {
        std::lock_guard guard(state->lock);
        if (!state->queue.empty() && !token.IsCancellationRequested()) {
            entry = state->queue.front();
            state->queue.pop_front();
        } else if (state->queue.empty()) {
            // Idle under the same lock Enqueue looks at, so a new entry either is seen here or starts a run.
            state->inProgress = false;
        }
    }
    if (!entry) {
        // CancelWaiting takes the same non-recursive lock, so it must return before the guard
        // below is created.
        if (token.IsCancellationRequested()) {
            state->CancelWaiting();
            std::lock_guard guard(state->lock);
            state->inProgress = false;
        }
        done.TrySetResult(Unit{});
        return;
    }
    if (entry->Task().IsCompleted()) { // cancelled by its own token while it waited
        Next(std::move(state), std::move(token), std::move(done));
        return;
    }

    auto request = HttpRequestExtensions::IfNonMatch(
        state->httpClient->DownloadFile(entry->Url(), entry->Path()), entry->ETag());
    auto repeater = AddUniformRepeater<DownloadResponsePtr>(request);
    repeater->SendAsync(token).Then([state, token, done, entry](const Outcome<DownloadResponsePtr>& outcome) {
        if (outcome.Failed()) {
            if (IsCancellation(outcome.error))
                entry->TrySetCanceled();
            else
                entry->TrySetException(outcome.error);
        } else {
            const DownloadResponsePtr& response = *outcome.value;
            const int code = response->ResponseCode();
            // A status other than 200 is still a result, not an error: 304 carries the tag without
            // a path, and 404, for example, carries neither.
            if (code == HttpResponseCode::Ok)
                entry->TrySetResult(DownloadFileResponse(code, response->OutputPath(), response->ETag()));
            else if (code == HttpResponseCode::NotModified)
                entry->TrySetResult(DownloadFileResponse(code, std::nullopt, response->ETag()));
            else
                entry->TrySetResult(DownloadFileResponse(code, std::nullopt, std::nullopt));
        }
        // Reached on success and failure alike, so one failed download does not hold up the
        // entries behind it.
        Next(state, token, done);
    });
}

} // namespace Modules::Http
