/*
 * Looks up clip event methods by name and calls them on an object's behaviours. A table shared by
 * the whole program maps each method name to entries of type and call, which Register fills
 * through Add and Send reads.
 */
#include "engine/anim/ClipEventMethods.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <vector>

namespace Orvo {

namespace {

struct Entry {
    const std::type_info* type;
    std::function<bool(Behaviour&, const ClipEvent&)> call;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Methods() {
    static std::map<std::string, std::vector<Entry>, std::less<>> methods;
    return methods;
}

} // namespace

void ClipEventMethods::Add(const std::type_info& type, std::string method, Caster call) {
    std::vector<Entry>& entries = Methods()[std::move(method)];
    for (Entry& e : entries)
        if (*e.type == type) {
            e.call = std::move(call);
            return;
        }
    entries.push_back({&type, std::move(call)});
}

bool ClipEventMethods::IsRegistered(std::string_view method) {
    return Methods().find(method) != Methods().end();
}

int ClipEventMethods::Send(SceneObject& object, const ClipEvent& event) {
    auto it = Methods().find(event.method);
    if (it == Methods().end())
        return 0;
    // A copy: a method may register others, or the list may grow while it runs.
    const std::vector<Entry> entries = it->second;
    int answered = 0;
    // Held by handle: a method may destroy a behaviour of the object at once.
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : object.GetComponents<Behaviour>())
        behaviours.emplace_back(b);
    for (const Ref<Behaviour>& handle : behaviours) {
        Behaviour* b = handle.Get();
        // Tested just before the call, since an earlier method may have destroyed or disabled this
        // behaviour.
        if (!b || !b->enabled())
            continue;
        const Entry* chosen = nullptr;
        for (const Entry& e : entries)
            if (*e.type == typeid(*b))
                chosen = &e;
        bool called = chosen ? chosen->call(*b, event) : false;
        // Without an entry for the exact type, the entries are tried in registration order until a
        // cast succeeds, so with two registered bases the one added first answers, even if the
        // other is closer.
        for (size_t i = 0; !called && i < entries.size(); ++i)
            called = entries[i].call(*b, event);
        answered += called ? 1 : 0;
    }
    return answered;
}

} // namespace Orvo
