#pragma once

#include <iterator>

// Works on any set type with find/insert/size (std::unordered_set, std::set).
struct HashSetExtensions {
    template <typename Set>
    static bool IsNullOrEmpty(const Set* set) {
        return set == nullptr || set->empty();
    }
    template <typename Set>
    static bool IsNullOrEmpty(const Set& set) {
        return set.empty();
    }

    template <typename Set, typename Item>
    static void AddIfNotContains(Set& set, const Item& item) {
        if (set.find(item) == set.end())
            set.insert(item);
    }

    template <typename Set, typename Range>
    static void AddRange(Set& set, const Range& range) {
        for (const auto& item : range)
            set.insert(item);
    }

    template <typename Set, typename Range>
    static void AddRangeIfNotContains(Set& set, const Range& range) {
        for (const auto& item : range)
            AddIfNotContains(set, item);
    }

    // The element at `index` of the set's enumeration order, found by walking it; null when the set is absent
    // or empty or `index` is outside 0 .. count - 1.
    template <typename Set>
    static const typename Set::value_type* ItemAtIndexLinear(const Set* set, int index) {
        if (IsNullOrEmpty(set) || index < 0 || static_cast<size_t>(index) >= set->size())
            return nullptr;
        auto it = set->begin();
        std::advance(it, index);
        return &*it;
    }
    template <typename Set>
    static const typename Set::value_type* ItemAtIndexLinear(const Set& set, int index) {
        return ItemAtIndexLinear(&set, index);
    }
};
