/*
 * Keeps a process-wide table from type name to factory, which Register fills and Create reads to
 * build a behaviour from its authored record.
 */
#include "engine/anim/AnimatorStateListener.h"

#include <map>

namespace Orvo {

namespace {

std::map<std::string, AnimatorStateListener::Factory, std::less<>>& Factories() {
    // Built on first use, so Register also works from static initialisers of other files.
    static std::map<std::string, AnimatorStateListener::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void AnimatorStateListener::Register(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<AnimatorStateListener> AnimatorStateListener::Create(std::string_view typeName,
                                                                     const nlohmann::json& settings) {
    auto it = Factories().find(typeName);
    if (it == Factories().end() || !it->second)
        return nullptr;
    return it->second(settings);
}

} // namespace Orvo
