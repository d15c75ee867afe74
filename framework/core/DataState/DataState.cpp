/*
 * Stores values in a tree of nested nodes and calls the listeners registered for a path. A dotted
 * path is split into segments: all but the last choose child nodes, and the last names a value in
 * the node reached. Reads and removals stop at a missing node, while writes create it. Listeners
 * sit in one flat list beside the tree and are matched by the whole path text, so a change to
 * "a.b" is not heard by a listener of "a".
 */
#include "framework/core/DataState/DataState.h"

#include <algorithm>

namespace Modules::General {

namespace DataStateDetail {
void ThrowInvalidCast(const std::type_info&, const std::type_info&) {
    throw InvalidCastException("Specified cast is not valid.");
}
} // namespace DataStateDetail

namespace {

// Every "." splits; empty segments are names too.
std::vector<std::string> Split(std::string_view path) {
    // The result has at least one element, which lets callers use back() unchecked: "a.b" gives
    // {"a", "b"}, "a." gives {"a", ""} and empty text gives {""}.
    std::vector<std::string> segments;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            segments.emplace_back(path.substr(start));
            return segments;
        }
        segments.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

} // namespace

// Goes down through every segment but the last and answers the node that would hold the value; a
// one-segment path answers this node itself.
const DataState::StateLeaf* DataState::StateLeaf::Walk(const std::vector<std::string>& segments) const {
    const StateLeaf* node = this;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        node = node->GetLeaf(segments[i]);
        if (!node)
            return nullptr;
    }
    return node;
}

// The pointer leads into the node's map. It stays valid while other values are added or removed,
// and shows the new value once this one is replaced.
const DataValue* DataState::StateLeaf::Find(std::string_view path) const {
    std::vector<std::string> segments = Split(path);
    const StateLeaf* node = Walk(segments);
    if (!node)
        return nullptr;
    auto found = node->values.find(segments.back());
    return found == node->values.end() ? nullptr : &found->second;
}

void DataState::StateLeaf::SetValue(std::string_view path, DataValue value) {
    std::vector<std::string> segments = Split(path);
    StateLeaf* node = this;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        StateLeaf* child = node->GetLeaf(segments[i]);
        node = child ? child : &node->AddLeaf(segments[i], std::make_unique<StateLeaf>());
    }
    node->values.insert_or_assign(segments.back(), std::move(value));
}

void DataState::StateLeaf::Remove(std::string_view path) {
    std::vector<std::string> segments = Split(path);
    // Walk is const so that Find can share it; the cast is sound because this method runs on a
    // non-const node.
    auto* node = const_cast<StateLeaf*>(Walk(segments));
    if (!node)
        return;
    auto found = node->values.find(segments.back());
    if (found == node->values.end())
        return;
    node->values.erase(found);
    // The whole subtree goes with the value: with "a" and "a.b" both set, removing "a" drops both.
    // With only "a.b" set, removing "a" returns earlier and changes nothing.
    if (auto child = node->leaves.find(segments.back()); child != node->leaves.end())
        node->leaves.erase(child);
}

DataState::StateLeaf* DataState::StateLeaf::GetLeaf(std::string_view leafName) const {
    auto found = leaves.find(leafName);
    return found == leaves.end() ? nullptr : found->second.get();
}

DataState::StateLeaf& DataState::StateLeaf::AddLeaf(const std::string& leafName,
                                                    std::unique_ptr<StateLeaf> leaf) {
    // Children are held by unique_ptr, so a node's address, and with it the parent pointer of its
    // own children, stays put as the map grows.
    auto [position, added] = leaves.try_emplace(leafName, std::move(leaf));
    if (added)
        position->second->SetParent(this);
    return *position->second;
}

// The listener takes the group current at this moment; a later Listen call does not move it to
// another group.
void DataState::AddListener(std::string valueName, UpdateCallback callback) {
    listeners.push_back({std::move(callback), currentGroup, std::move(valueName)});
}

void DataState::RemoveListener(std::string_view valueName) {
    auto found = std::find_if(listeners.begin(), listeners.end(),
                              [&](const StateListener& l) { return l.ListenValue == valueName; });
    if (found != listeners.end())
        listeners.erase(found);
}

std::vector<DataState::StateListener> DataState::GetListeners(std::string_view valueName) const {
    std::vector<StateListener> result;
    for (const StateListener& listener : listeners)
        if (listener.ListenValue == valueName)
            result.push_back(listener);
    return result;
}

void DataState::Stop(std::string_view groupName) {
    std::erase_if(listeners, [&](const StateListener& l) { return l.GroupName == groupName; });
}

void DataState::Notify(std::string_view valueName, const DataValue& oldValue,
                       const DataValue& newValue) const {
    // The loop runs over a copy, so a callback may add or remove listeners. One added during the
    // round is not called in it, and one removed during it still is.
    for (const StateListener& listener : GetListeners(valueName))
        if (listener.UpdateCallback)
            listener.UpdateCallback(oldValue, newValue);
}

} // namespace Modules::General
