#pragma once

#include "engine/scene/Engine.h"

namespace Modules::General {

// The engine that process-wide objects made on first use are created in: `T::Instance()` singletons and their
// root, the pool managers, the framework and game schedulers, the thread dispatcher, the init queue's
// component services, the developer menus and the objects the platform and SDK layers make for themselves.
// Their callers reach them statically, with no object at hand, so this is the engine made last and still
// alive. Everything that has an object, a scene or an engine given to it uses that one instead; this is the
// only way framework, game and tool code reach the current engine.
inline Orvo::Engine* SingletonEngine() {
    return Orvo::Engine::Current();
}

} // namespace Modules::General
