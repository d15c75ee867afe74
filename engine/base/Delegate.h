#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Orvo {

// A callable with an identity, so it can be removed from a multicast list again. Two delegates are equal
// when they name the same free function, the same member function of the same object, or are copies of
// one delegate made from a lambda (each construction from a callable gets a fresh identity).
template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(A...)) : fn(function), kind(Kind::Function) {
        target = reinterpret_cast<const void*>(function);
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Delegate(T* object, M method)
        : fn([object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); }),
          kind(Kind::Method), target(object), methodType(typeid(M)) {
        static_assert(sizeof(M) <= sizeof(methodBytes), "member pointer too large");
        std::memcpy(methodBytes.data(), &method, sizeof(M));
    }

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, F&, A...>) Delegate(F&& callable)
        : fn(std::forward<F>(callable)), kind(Kind::Callable), id(NextId()) {}

    R operator()(A... args) const { return fn(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
        case Kind::Empty:
            return true;
        case Kind::Function:
            return a.target == b.target;
        case Kind::Method:
            return a.target == b.target && a.methodType == b.methodType && a.methodBytes == b.methodBytes;
        case Kind::Callable:
            return a.id == b.id;
        }
        return false;
    }

private:
    enum class Kind { Empty, Function, Method, Callable };
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::function<R(A...)> fn;
    Kind kind = Kind::Empty;
    const void* target = nullptr;
    std::type_index methodType = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};
    uint64_t id = 0;
};

// An ordered list of delegates called in subscription order. Adding the same delegate twice makes it run
// twice; removing takes the last occurrence. A call runs the handlers present when it began, so handlers may
// add or remove handlers (their own included) while it runs.
// Thread-safe: handlers may be added and removed from any thread (copy-on-write under a lock).
template <class... A>
class MulticastDelegate {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler h) {
        if (!h)
            return;
        std::lock_guard lock(mutex);
        auto next = std::make_shared<std::vector<Handler>>(handlers ? *handlers : std::vector<Handler>{});
        next->push_back(std::move(h));
        handlers = std::move(next);
    }
    // Returns whether a handler was removed.
    bool Remove(const Handler& h) {
        std::lock_guard lock(mutex);
        if (!handlers)
            return false;
        for (size_t i = handlers->size(); i-- > 0;) {
            if ((*handlers)[i] == h) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
    }
    MulticastDelegate& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    MulticastDelegate& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        handlers.reset();
    }
    bool Empty() const { return Snapshot() == nullptr; }
    size_t Count() const {
        auto s = Snapshot();
        return s ? s->size() : 0;
    }
    bool Contains(const Handler& h) const {
        auto s = Snapshot();
        if (!s)
            return false;
        for (const Handler& x : *s)
            if (x == h)
                return true;
        return false;
    }

    // Calls every handler present now, in order. A throwing handler stops the call and propagates.
    void Invoke(A... args) const {
        auto s = Snapshot();
        if (!s)
            return;
        for (const Handler& h : *s)
            h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

private:
    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard lock(mutex);
        return handlers;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const std::vector<Handler>> handlers;
};

} // namespace Orvo
