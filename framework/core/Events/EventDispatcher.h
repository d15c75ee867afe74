#pragma once

#include "framework/core/Events/EventAggregator.h"

#include <type_traits>

namespace Modules::General::Ioc {

// The process-wide hub. Thread-safe, as its aggregator.
class EventDispatcher {
public:
    // A task-returning callback is subscribed as it is (equal callbacks share one subscription); a plain
    // one is wrapped anew on every call, so each call makes its own subscription, removable by its token.
    template <typename T, typename Callback>
    static SubscriptionToken Subscribe(Callback&& callback) {
        using Result = std::invoke_result_t<Callback&, const T&>;
        if constexpr (std::is_convertible_v<Result, Task>) {
            return Aggregator().template AddSubscriber<T>(EventCallback<T>(std::forward<Callback>(callback)));
        } else {
            EventCallback<T> wrapper([plain = std::forward<Callback>(callback)](const T& evt) mutable {
                plain(evt);
                return Task::CompletedTask();
            });
            return Aggregator().template AddSubscriber<T>(std::move(wrapper));
        }
    }

    // The returned task is dropped, so faults inside handler tasks go unobserved.
    template <typename T>
    static void Dispatch(const T& evt) {
        Aggregator().PublishEventAsync<T>(evt);
    }

    static void Unsubscribe(const SubscriptionToken& token) { Aggregator().RemoveSubscriber(token); }

private:
    static EventAggregator& Aggregator();
};

} // namespace Modules::General::Ioc
