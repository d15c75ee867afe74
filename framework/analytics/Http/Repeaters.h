/*
 * Wraps an HTTP operation in an object with the same SendAsync call, adding repeats, an observer
 * or a wait for the network. A wrapper starts its inner operation, attaches a continuation and
 * returns an Async that the continuation completes later, so the caller never blocks. BaseRepeater
 * runs the repeat loop, while its subclasses decide how long to wait and when to stop. The
 * repeaters and the reachability waiter take a shared pointer to themselves, so they must be owned
 * by a shared_ptr, which the Add functions at the end provide. Limits and delays are plain fields
 * read during the loop, so set them before sending.
 */
#pragma once

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/analytics/Http/HttpContracts.h"
#include "framework/analytics/Http/TaskExtensions.h"

#include <functional>
#include <memory>

namespace Modules::Http {

// Sends the wrapped operation again after an error status (400 or more), waiting the delay the subclass
// gives; stops at the first lower status, when the delays run out (the last error response is the answer)
// or on an error of the operation (a cancellation included). Main thread only.
template <class T>
class BaseRepeater : public IHttpPolicy<T>, public std::enable_shared_from_this<BaseRepeater<T>> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation) : operation(std::move(operation)) {}

    // The count of failed sends belongs to the object, not to the call: let one SendAsync finish
    // before starting another on the same repeater, or the second resets the count of the first.
    Async<T> SendAsync(CancellationToken cancellationToken) override {
        // Without this, a reused repeater would start with the attempts of its previous send
        // already spent.
        Reset();
        Async<T> result;
        Attempt(this->shared_from_this(), cancellationToken, result);
        return result;
    }

    // Milliseconds before the next send; negative stops.
    virtual int GetNextDelayTime() = 0;
    virtual void Reset() = 0;

protected:
    std::shared_ptr<IHttpOperation<T>> operation;

private:
    // Static with an explicit `self`, so that the continuations hold a strong reference and the
    // repeater outlives the waits even if its caller drops it. Each repeat is a new call from the
    // delay's continuation, with the same `result` passed along until one attempt completes it.
    static void Attempt(std::shared_ptr<BaseRepeater> self, CancellationToken token, Async<T> result) {
        self->operation->SendAsync(token).Then([self, token, result](const Outcome<T>& outcome) {
            if (outcome.Failed()) {
                result.TrySetException(outcome.error);
                return;
            }
            const T& response = *outcome.value;
            if (response->ResponseCode() < HttpResponseCode::BadRequest) {
                result.TrySetResult(response);
                return;
            }
            // Asked once per error status, because the call also advances the subclass's count.
            int delay = self->GetNextDelayTime();
            if (delay < 0) {
                // The caller gets a normal result here, not an exception, so it still has to look
                // at the response code.
                result.TrySetResult(response);
                return;
            }
            Orvo::Log::Info(
                Orvo::Format("[{0}] Retry to perform operation in {1} milliseconds.", "BaseRepeater", delay));
            // The wait shares the caller's token: a cancellation during it fails `result` and no
            // further send is made.
            TaskExtensions::Delay(delay, token).Then([self, token, result](const Outcome<Unit>& waited) {
                if (waited.Failed())
                    result.TrySetException(waited.error);
                else
                    Attempt(self, token, result);
            });
        });
    }
};

// Waits the same time before every repeat. MaxAttempts counts sends, the first included: with the
// default 2, the first error makes attempt 1 and gives 1000 ms, the second makes it 2 and gives
// -1, so there are two sends and one wait.
template <class T>
class UniformRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int Delay = 1000;
    // 0 or less: no limit.
    int MaxAttempts = 2;

    int GetNextDelayTime() override {
        if (MaxAttempts > 0 && ++attempt >= MaxAttempts)
            return -1;
        return Delay;
    }
    void Reset() override { attempt = 0; }

private:
    int attempt = 0;
};

// Waits longer after each error, in steps of BaseDelay. With the defaults the first error gives
// 1000 ms, the second 2000 ms and the third -1, so three sends in all.
template <class T>
class IncrementalRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int BaseDelay = 1000;
    // 0: no cap.
    int MaxDelay = 0;
    // 0 or less: no limit.
    int MaxAttempts = 3;

    int GetNextDelayTime() override {
        // Counted even when there is no limit, since the delay is computed from it.
        ++attempt;
        if (MaxAttempts > 0 && attempt >= MaxAttempts)
            return -1;
        int delay = BaseDelay * attempt;
        // With BaseDelay 1000 and MaxDelay 1500, the second wait is cut from 2000 to 1500 ms.
        return MaxDelay > 0 && MaxDelay < delay ? MaxDelay : delay;
    }
    void Reset() override { attempt = 0; }

private:
    int attempt = 0;
};

// Sends the wrapped operation unchanged and shows each answer to `onAnswer` before its caller sees it.
template <class T>
class AnswerObserver final : public IHttpOperation<T> {
public:
    AnswerObserver(std::shared_ptr<IHttpOperation<T>> operation, std::function<void(const T&)> onAnswer)
        : operation(std::move(operation)), onAnswer(std::move(onAnswer)) {}

    Async<T> SendAsync(CancellationToken cancellationToken) override {
        Async<T> result;
        // The continuation gets its own copy of the callback and does not refer to the observer,
        // which may be gone when the answer comes.
        auto seen = onAnswer;
        operation->SendAsync(cancellationToken).Then([seen, result](const Outcome<T>& outcome) {
            if (outcome.Failed()) {
                result.TrySetException(outcome.error);
                return;
            }
            // Error statuses are shown too, as they arrive as answers; failed outcomes have
            // already returned above.
            if (seen)
                seen(*outcome.value);
            result.TrySetResult(*outcome.value);
        });
        return result;
    }

private:
    std::shared_ptr<IHttpOperation<T>> operation;
    std::function<void(const T&)> onAnswer;
};

// Holds the send back until the engine reports a network.
template <class T>
class InternetReachabilityWaiter final : public IHttpPolicy<T>,
                                         public std::enable_shared_from_this<InternetReachabilityWaiter<T>> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation)
        : operation(std::move(operation)) {}

    Async<T> SendAsync(CancellationToken cancellationToken) override {
        Async<T> result;
        // Keeps the waiter, and with it the wrapped operation, alive for a wait of unknown length.
        auto self = this->shared_from_this();
        TaskExtensions::WaitForInternetReachableAsync(cancellationToken)
            .Then([self, cancellationToken, result](const Outcome<Unit>& waited) {
                // A cancelled wait ends here, before anything is sent.
                if (waited.Failed()) {
                    result.TrySetException(waited.error);
                    return;
                }
                self->operation->SendAsync(cancellationToken).Then([result](const Outcome<T>& sent) {
                    if (sent.Failed())
                        result.TrySetException(sent.error);
                    else
                        result.TrySetResult(*sent.value);
                });
            });
        return result;
    }

private:
    std::shared_ptr<IHttpOperation<T>> operation;
};

// The fluent forms: operation -> wrapper, each setter returning the wrapper.
template <class T>
std::shared_ptr<UniformRepeater<T>> AddUniformRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
    // make_shared is what lets the repeater call shared_from_this when it sends.
    return std::make_shared<UniformRepeater<T>>(std::move(operation));
}
template <class T>
std::shared_ptr<IncrementalRepeater<T>> AddIncrementalRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
    return std::make_shared<IncrementalRepeater<T>>(std::move(operation));
}
template <class T>
std::shared_ptr<InternetReachabilityWaiter<T>>
AddInternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation) {
    return std::make_shared<InternetReachabilityWaiter<T>>(std::move(operation));
}
// The setters accept any type with the field they write; a repeater without that field, such as
// IncrementalRepeater here, does not compile.
template <class R>
std::shared_ptr<R> SetDelay(std::shared_ptr<R> repeater, int delay) {
    repeater->Delay = delay;
    return repeater;
}
template <class R>
std::shared_ptr<R> SetBaseDelay(std::shared_ptr<R> repeater, int delay) {
    repeater->BaseDelay = delay;
    return repeater;
}
template <class R>
std::shared_ptr<R> SetMaxDelay(std::shared_ptr<R> repeater, int delay) {
    repeater->MaxDelay = delay;
    return repeater;
}
// The first send counts, so 1 means no repeat at all.
template <class R>
std::shared_ptr<R> SetMaxAttempts(std::shared_ptr<R> repeater, int maxAttempts) {
    repeater->MaxAttempts = maxAttempts;
    return repeater;
}
// Zero switches the limit check off; the loop then ends only on a status below 400, an error of
// the operation or a cancellation.
template <class R>
std::shared_ptr<R> MakeInfinity(std::shared_ptr<R> repeater) {
    repeater->MaxAttempts = 0;
    return repeater;
}

} // namespace Modules::Http
