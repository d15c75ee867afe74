#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace Orvo {

// Follows which collider pairs touch from one step to the next. Each step the world observes the pairs it
// finds touching; Finish compares them with the pairs that touched before and names those that began and
// those that ended. A live pair that was not observed carries on when the caller says its sides are at rest
// (a sleeping island is not looked at again), so falling asleep ends nothing.
//
// Colliders are named by slot; a pair's key is its two slots, smaller first.
class ContactTracker {
public:
    struct Pair {
        std::uint64_t key;
        std::uint32_t a, b; // a < b
        bool trigger;
    };
    struct Observation {
        std::uint64_t key;
        std::uint32_t order;
        std::uint32_t a, b; // as the caller saw them (not sorted)
        std::uint32_t tag;  // the caller's: which manifold it came from
        bool trigger;
    };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        if (a > b)
            std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }

    // Starts a step's observations.
    void Clear() { seen.clear(); }
    void Observe(std::uint32_t a, std::uint32_t b, bool trigger, std::uint32_t tag) {
        seen.push_back({Key(a, b), static_cast<std::uint32_t>(seen.size()), a, b, tag, trigger});
    }

    // Compares the step's observations with the live pairs, in key order. `onBegin(pair, first, last)` gets
    // a new pair with every observation of it; `onEnd(pair)` a live pair that is gone; `keep(pair)` says
    // whether an unobserved live pair carries on.
    template <class Keep, class OnBegin, class OnEnd>
    void Finish(Keep&& keep, OnBegin&& onBegin, OnEnd&& onEnd) {
        std::sort(seen.begin(), seen.end(), [](const Observation& x, const Observation& y) {
            return x.key != y.key ? x.key < y.key : x.order < y.order;
        });
        next.clear();
        std::size_t li = 0, si = 0;
        auto gone = [&](const Pair& p) {
            if (keep(p))
                next.push_back(p);
            else
                onEnd(p);
        };
        while (si < seen.size()) {
            const Observation& s = seen[si];
            std::size_t group = si + 1;
            while (group < seen.size() && seen[group].key == s.key)
                ++group;
            while (li < live.size() && live[li].key < s.key)
                gone(live[li++]);
            Pair p{s.key, std::min(s.a, s.b), std::max(s.a, s.b), s.trigger};
            if (li < live.size() && live[li].key == s.key)
                p.trigger = live[li++].trigger;
            else
                onBegin(p, seen.data() + si, seen.data() + group);
            next.push_back(p);
            si = group;
        }
        while (li < live.size())
            gone(live[li++]);
        live.swap(next);
    }

    // Ends every live pair with a side among `slots` (unsorted), calling `onEnd` for each.
    template <class OnEnd>
    void EndPairsOf(std::span<const std::uint32_t> slots, OnEnd&& onEnd) {
        if (slots.empty() || live.empty())
            return;
        auto touches = [&](const Pair& p) {
            return std::find(slots.begin(), slots.end(), p.a) != slots.end() ||
                   std::find(slots.begin(), slots.end(), p.b) != slots.end();
        };
        for (const Pair& p : live)
            if (touches(p))
                onEnd(p);
        std::erase_if(live, touches);
    }

    // Ends every live pair `match(pair)` accepts, calling `onEnd` for each.
    template <class Match, class OnEnd>
    void EndPairsWhere(Match&& match, OnEnd&& onEnd) {
        for (const Pair& p : live)
            if (match(p))
                onEnd(p);
        std::erase_if(live, match);
    }

    bool IsLive(std::uint64_t key) const {
        auto it = std::lower_bound(live.begin(), live.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
        return it != live.end() && it->key == key;
    }
    const std::vector<Pair>& Live() const { return live; }
    std::size_t Count(bool trigger) const {
        return static_cast<std::size_t>(
            std::count_if(live.begin(), live.end(), [&](const Pair& p) { return p.trigger == trigger; }));
    }

private:
    std::vector<Pair> live; // sorted by key
    std::vector<Pair> next;
    std::vector<Observation> seen;
};

} // namespace Orvo
