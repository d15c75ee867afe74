#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

// A list used as a queue has its head at element 0: Enqueue appends, Peek and Dequeue read element 0.
struct ListExtensions {
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // The default value (no reference, 0, the zero vector) for an absent or empty list.
    template <typename T>
    static T First(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->front();
    }
    template <typename T>
    static T First(const std::vector<T>& list) {
        return First(&list);
    }
    template <typename T>
    static T Last(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->back();
    }
    template <typename T>
    static T Last(const std::vector<T>& list) {
        return Last(&list);
    }

    // Peek and Dequeue need an element; on an empty list they throw std::out_of_range.
    template <typename T>
    static T& Peek(std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("ListExtensions.Peek: the list is empty");
        return list.front();
    }
    template <typename T>
    static const T& Peek(const std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("ListExtensions.Peek: the list is empty");
        return list.front();
    }

    template <typename T, typename U>
    static void Enqueue(std::vector<T>& list, U&& obj) {
        list.push_back(std::forward<U>(obj));
    }

    template <typename T>
    static T Dequeue(std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("ListExtensions.Dequeue: the list is empty");
        T head = std::move(list.front());
        list.erase(list.begin());
        return head;
    }
};
