/*
 * Builds a second vector with room for the new length, fills it and moves it over the caller's, so
 * references and iterators into the old elements no longer hold after a change.
 */
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace Modules::General {

// Grows and shrinks an array by one element, replacing it.
struct ArrayHelper {
    // The new element is value-initialised: an int starts at 0.
    template <typename T>
    static T& AddArrayElement(std::vector<T>& array) {
        return AddArrayElement(array, T());
    }
    template <typename T>
    static T& AddArrayElement(std::vector<T>& array, T elToAdd) {
        std::vector<T> grown;
        grown.reserve(array.size() + 1);
        grown.insert(grown.end(), array.begin(), array.end());
        grown.push_back(std::move(elToAdd));
        array = std::move(grown);
        return array.back();
    }
    // An index outside the array logs a warning and changes nothing.
    template <typename T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || index >= static_cast<int>(array.size())) {
            Orvo::Log::Warning("invalid index in DeleteArrayElement: " + std::to_string(index));
            return;
        }
        std::vector<T> shrunk;
        // The range check has already turned away an empty array, so size() - 1 cannot wrap. With
        // {5, 6, 7} and index 1, the copy is {5, 7}.
        shrunk.reserve(array.size() - 1);
        for (int i = 0; i < static_cast<int>(array.size()); ++i)
            if (i != index)
                shrunk.push_back(array[i]);
        array = std::move(shrunk);
    }
};

} // namespace Modules::General
