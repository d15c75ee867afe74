#pragma once

#include "framework/core/Exceptions.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Modules::General {

// A value of any type held in the tree; reading it as another type is an invalid cast.
using DataValue = std::any;

namespace DataStateDetail {
[[noreturn]] void ThrowInvalidCast(const std::type_info& held, const std::type_info& asked);

template <class T>
const T& As(const DataValue& value) {
    if (const T* typed = std::any_cast<T>(&value))
        return *typed;
    ThrowInvalidCast(value.type(), typeid(T));
}
} // namespace DataStateDetail

// The in-memory tree of values addressed by dotted paths, and the listeners of exact paths. Knows nothing
// of storage. A name may be a value and a child node of the same node at once ("a" and "a.b").
// Main thread only.
class DataState {
public:
    using UpdateCallback = std::function<void(const DataValue& oldValue, const DataValue& newValue)>;

    class StateLeaf {
    public:
        // The value at `path` below this node, or nothing; a value of another type throws.
        const DataValue* Find(std::string_view path) const;
        template <class T>
        bool TryGet(std::string_view path, T& value) const {
            value = T{};
            const DataValue* found = Find(path);
            if (!found)
                return false;
            value = DataStateDetail::As<T>(*found);
            return true;
        }
        template <class T>
        T Get(std::string_view path) const {
            T value{};
            TryGet(path, value);
            return value;
        }
        // Makes the nodes on the way; replaces a value of that name.
        void SetValue(std::string_view path, DataValue value);
        template <class T>
        void Set(std::string_view path, T value) {
            SetValue(path, DataValue(std::move(value)));
        }
        // Removes the value and the child node of the same name; nothing when there is no such value.
        void Remove(std::string_view path);

        StateLeaf* GetLeaf(std::string_view leafName) const;
        // An existing child of that name stays; answers the child in place.
        StateLeaf& AddLeaf(const std::string& leafName, std::unique_ptr<StateLeaf> leaf);
        void SetParent(StateLeaf* newParent) { parent = newParent; }
        StateLeaf* Parent() const { return parent; }

    private:
        const StateLeaf* Walk(const std::vector<std::string>& segments) const;

        std::map<std::string, DataValue, std::less<>> values;
        std::map<std::string, std::unique_ptr<StateLeaf>, std::less<>> leaves;
        StateLeaf* parent = nullptr;
    };

    struct StateListener {
        DataState::UpdateCallback UpdateCallback;
        std::string GroupName;
        std::string ListenValue;
    };

    template <class T>
    T Get(std::string_view valueName) const {
        return leaf.Get<T>(valueName);
    }
    template <class T>
    bool TryGet(std::string_view valueName, T& value) const {
        return leaf.TryGet(valueName, value);
    }
    // Listeners of exactly this path hear (old, new), old being the zero value of T when absent. A held
    // value of another type throws before anything changes.
    template <class T>
    void Set(std::string_view valueName, T value) {
        T old{};
        leaf.TryGet(valueName, old);
        DataValue stored(std::move(value));
        leaf.SetValue(valueName, stored);
        Notify(valueName, DataValue(std::move(old)), stored);
    }
    // Listeners are not told.
    void Remove(std::string_view valueName) { leaf.Remove(valueName); }

    void AddListener(std::string valueName, UpdateCallback callback);
    // The oldest listener of exactly that path.
    void RemoveListener(std::string_view valueName);
    // A copy, in the order they were added.
    std::vector<StateListener> GetListeners(std::string_view valueName) const;
    void Listen(std::string groupName) { currentGroup = std::move(groupName); }
    // Every listener of that group.
    void Stop(std::string_view groupName);

    const StateLeaf& Root() const { return leaf; }

private:
    void Notify(std::string_view valueName, const DataValue& oldValue, const DataValue& newValue) const;

    std::vector<StateListener> listeners;
    StateLeaf leaf;
    std::string currentGroup = "default";
};

} // namespace Modules::General
