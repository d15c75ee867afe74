/*
 * Null-tolerant emptiness tests and bulk appending for std::list.
 */
#pragma once

#include <list>

struct LinkedListExtensions {
    template <typename T>
    static bool IsNullOrEmpty(const std::list<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::list<T>& list) {
        return list.empty();
    }

    // Appends every element of `range` at the end, in order.
    template <typename T, typename Range>
    static void AddRangeAsLast(std::list<T>& list, const Range& range) {
        // The range has to be a container other than list, or the loop would keep meeting the
        // elements it appends.
        for (const auto& item : range)
            list.push_back(item);
    }
};
