#pragma once

#include "engine/base/Guid.h"
#include "engine/base/Random.h"
#include "framework/core/Extensions/ObjectExtension.h"

#include <algorithm>
#include <concepts>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Operations on arrays, lists and sequences. Equality is the element type's ==, under which an engine handle
// to a destroyed object equals no reference. `randomFactory(min, max)` returns min <= result < max; by
// default the engine's integer random range.
struct ArrayExtension {
    static int DefaultRandom(int min, int max) { return Orvo::Random::Range(min, max); }

    template <typename T, typename U>
    static bool AddExclusive(std::vector<T>& list, U&& element) {
        if (Contains(list, element))
            return false;
        list.push_back(std::forward<U>(element));
        return true;
    }

    template <typename T, typename Range>
    static void AddRangeExclusive(std::vector<T>& list, const Range& elements) {
        for (const auto& element : elements)
            AddExclusive(list, element);
    }

    // False when the list holds `element`; else inserts it at `index` clamped to 0 .. count; true.
    template <typename T, typename U>
    static bool InsertExclusive(std::vector<T>& list, int index, U&& element) {
        if (Contains(list, element))
            return false;
        int count = static_cast<int>(list.size());
        index = std::clamp(index, 0, count);
        if (index == count)
            list.push_back(std::forward<U>(element));
        else
            list.insert(list.begin() + index, std::forward<U>(element));
        return true;
    }

    template <typename T, typename U>
    static bool ArrayContains(const std::vector<T>* array, const U& value) {
        if (array == nullptr || ObjectExtension::IsNull(value))
            return false;
        return Contains(*array, value);
    }
    template <typename T, typename U>
    static bool ArrayContains(const std::vector<T>& array, const U& value) {
        return ArrayContains(&array, value);
    }

    // An entry of array1 that is empty or destroyed matches anything.
    template <typename T, typename U>
    static bool ArrayEqual(const std::vector<T>* array1, const std::vector<U>* array2) {
        if (array1 == nullptr || array2 == nullptr || array1->size() != array2->size())
            return false;
        for (size_t i = 0; i < array1->size(); ++i) {
            if (ObjectExtension::IsNull((*array1)[i]))
                continue;
            if (!((*array1)[i] == (*array2)[i]))
                return false;
        }
        return true;
    }
    template <typename T, typename U>
    static bool ArrayEqual(const std::vector<T>& array1, const std::vector<U>& array2) {
        return ArrayEqual(&array1, &array2);
    }

    // array1's elements missing from array2, then array2's elements missing from array1; duplicates kept.
    template <typename T>
    static std::vector<T> Diff(const std::vector<T>& array1, const std::vector<T>& array2) {
        std::vector<T> result;
        for (const T& element : array1)
            if (!Contains(array2, element))
                result.push_back(element);
        for (const T& element : array2)
            if (!Contains(array1, element))
                result.push_back(element);
        return result;
    }

    // Keeps the array when its length is >= (ensureAtLeast) or == desiredLength; otherwise replaces it by
    // desiredLength default elements (the old contents are not kept). Returns the array.
    template <typename T>
    static std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength, bool ensureAtLeast) {
        size_t desired = static_cast<size_t>(std::max(desiredLength, 0));
        bool fits = ensureAtLeast ? array.size() >= desired : array.size() == desired;
        if (!fits)
            array = std::vector<T>(desired);
        return array;
    }

    // Every element set to `with` (a value), to with() or to with(index), in index order.
    template <typename Array, typename With>
    static Array& FillWith(Array& array, const With& with) {
        using T = std::remove_cvref_t<decltype(*std::begin(array))>;
        int index = 0;
        for (auto& element : array)
            element = Make<T>(with, index++);
        return array;
    }

    // Every element [i][j] set to `with`, with() or with(i, j), the second index in the outer loop.
    template <typename T, typename With>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, const With& with) {
        size_t columns = 0;
        for (const auto& row : array)
            columns = std::max(columns, row.size());
        for (size_t j = 0; j < columns; ++j) {
            for (size_t i = 0; i < array.size(); ++i) {
                if (j >= array[i].size())
                    continue;
                if constexpr (std::is_convertible_v<const With&, T>)
                    array[i][j] = with;
                else if constexpr (std::invocable<const With&, int, int>)
                    array[i][j] = with(static_cast<int>(i), static_cast<int>(j));
                else
                    array[i][j] = with();
            }
        }
        return array;
    }

    template <typename T>
    static T FirstObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <typename T>
    static T LastObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    // Visits in order and stops after the first element for which breakFunc returns true; an empty
    // breakFunc visits nothing.
    template <typename Sequence, typename BreakFunc>
    static void ForEach(Sequence&& sequence, const BreakFunc& breakFunc) {
        if constexpr (requires { static_cast<bool>(breakFunc); })
            if (!static_cast<bool>(breakFunc))
                return;
        for (auto&& element : sequence)
            if (breakFunc(element))
                return;
    }

    // Clears the list, then appends `count` times a value, with() or with(i); returns the list.
    template <typename T, typename With>
    static std::vector<T>& InitWith(std::vector<T>& list, const With& with, int count) {
        list.clear();
        for (int i = 0; i < count; ++i)
            list.push_back(Make<T>(with, i));
        return list;
    }

    template <typename T, typename Factory = int (*)(int, int)>
    static T RandomObject(const std::vector<T>& list, Factory randomFactory = &DefaultRandom) {
        if (list.empty())
            return T{};
        return list[static_cast<size_t>(randomFactory(0, static_cast<int>(list.size())))];
    }

    // k elements in random order: 1 when elementsCount <= 0, else min(elementsCount, count); none for an
    // empty sequence. Each element is ordered by a fresh GUID.
    template <typename Sequence>
    static auto RandomObjects(const Sequence& sequence, int elementsCount) {
        using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
        std::vector<std::pair<Orvo::Guid, T>> keyed;
        for (const auto& element : sequence)
            keyed.emplace_back(Orvo::Guid::NewGuid(), element);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t k = elementsCount <= 0 ? 1 : static_cast<size_t>(elementsCount);
        k = std::min(k, keyed.size());
        std::vector<T> result;
        result.reserve(k);
        for (size_t i = 0; i < k; ++i)
            result.push_back(std::move(keyed[i].second));
        return result;
    }

    // A copy without the element at `index`; an unchanged copy when index is outside the array.
    template <typename T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        if (index < 0 || static_cast<size_t>(index) >= array.size())
            return array;
        std::vector<T> result;
        result.reserve(array.size() - 1);
        for (size_t i = 0; i < array.size(); ++i)
            if (i != static_cast<size_t>(index))
                result.push_back(array[i]);
        return result;
    }

    // Fisher-Yates from the end.
    template <typename T, typename Factory = int (*)(int, int)>
    static void Shuffle(std::vector<T>& list, Factory randomFactory = &DefaultRandom) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = randomFactory(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

private:
    template <typename T, typename U>
    static bool Contains(const std::vector<T>& list, const U& value) {
        for (const T& element : list)
            if (element == value)
                return true;
        return false;
    }

    template <typename T, typename With>
    static T Make(const With& with, int index) {
        if constexpr (std::is_convertible_v<const With&, T>)
            return with;
        else if constexpr (std::invocable<const With&, int>)
            return with(index);
        else
            return with();
    }
};
