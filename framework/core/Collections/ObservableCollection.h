#pragma once

#include "engine/base/Delegate.h"

#include <algorithm>
#include <vector>

namespace Modules::General::Collections {

enum class NotifyCollectionChangedAction { Add, Remove, Replace, Move, Reset };

// What changed: the kind of change, the items concerned and where they were or now are.
template <class T>
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action;
    std::vector<T> NewItems;
    std::vector<T> OldItems;
    int NewStartingIndex = -1;
    int OldStartingIndex = -1;
};

// A list that tells its subscribers of every addition and removal, on the thread that made the change.
// The list itself takes no lock; its owner guards it.
template <class T>
class ObservableCollection {
public:
    using Args = NotifyCollectionChangedEventArgs<T>;
    Orvo::MulticastDelegate<const ObservableCollection&, const Args&> CollectionChanged;

    void Add(T item) {
        items.push_back(item);
        CollectionChanged(*this, Args{NotifyCollectionChangedAction::Add,
                                      {std::move(item)},
                                      {},
                                      static_cast<int>(items.size()) - 1,
                                      -1});
    }
    // Removes the first equal item; false (and no notification) when there is none.
    bool Remove(const T& item) {
        auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end())
            return false;
        const int index = static_cast<int>(found - items.begin());
        T removed = std::move(*found);
        items.erase(found);
        CollectionChanged(*this,
                          Args{NotifyCollectionChangedAction::Remove, {}, {std::move(removed)}, -1, index});
        return true;
    }
    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
    int Count() const { return static_cast<int>(items.size()); }
    const std::vector<T>& Items() const { return items; }

private:
    std::vector<T> items;
};

} // namespace Modules::General::Collections
