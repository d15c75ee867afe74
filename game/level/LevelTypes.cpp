/*
 * Enters the behaviours of level play into the engine's global type registry in one pass. The work
 * is a fixed list of calls, grouped by area, in which each type supplies its own entry and this
 * code decides just which types take part and in what order. A static flag makes the pass happen
 * once per process.
 */
#include "game/level/LevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/AnnouncersManager.h"
#include "game/level/Dev/DebugBehavior.h"
#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/Feedback/CollisionFeedback.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/GenericTargets.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/Moving/DynamicPlank.h"
#include "game/level/Objects/Moving/PushingObjects.h"
#include "game/level/Objects/OnExitResetterTrigger.h"
#include "game/level/Objects/Portal.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "game/level/Objects/Target.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/level/Projectiles/Projectile.h"
#include "game/level/Projectiles/ProjectileAdapters.h"
#include "game/level/Projectiles/RicochetCollider.h"
#include "game/level/Projectiles/RicochetProjectile.h"
#include "game/level/Projectiles/SuperZubboProjectile.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"

namespace Tumblix::Level {

// Nothing here finds types by itself: a new level behaviour needs its header included above and
// its RegisterFields call added to the fitting group.
void RegisterLevelTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call made from inside a registration returns at once
    // instead of running the list again. The flag is a plain bool without a lock, so the first
    // call should be over before another thread makes one.
    done = true;
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();

    // The physical system: bodies, their parts and notifiers, breaking and explosions.
    PhysicalSystem::PhysicalBodyPart::RegisterFields(registry);
    // Parts, notifiers and bodies are separate types with an entry each; registering the body does
    // not stand in for the others here.
    PhysicalSystem::CollisionNotifier::RegisterFields(registry);
    PhysicalSystem::PhysicalBody::RegisterFields(registry);
    PhysicalSystem::DestructionInfo::RegisterFields(registry);
    PhysicalSystem::DestructionSystem::RegisterFields(registry);
    PhysicalSystem::ExplosionSystem::RegisterFields(registry);
    PhysicalSystem::Explosion::RegisterFields(registry);

    // Level objects, the base first, and the reactions of ordinary bodies.
    LevelObject::RegisterFields(registry);
    GenericFanTarget::RegisterFields(registry);
    TeleportableLevelObject::RegisterFields(registry);
    Objects::GenericTrampolineTarget::RegisterFields(registry);
    Objects::Marker::RegisterFields(registry);
    Objects::Target::RegisterFields(registry);
    Objects::RestrictedTarget::RegisterFields(registry);
    // The game mode is not consulted, so both cannon types are registered whichever mode is played
    // later.
    Objects::ClassicCannon::RegisterFields(registry);
    Objects::RicochetCannon::RegisterFields(registry);
    Objects::Gem::RegisterFields(registry);
    TrajectoryDrawer::RegisterFields(registry);
    // The one call in the list that takes no registry: it adds an animation state listener, not a
    // field table entry.
    Objects::OnExitResetterTrigger::RegisterStateListener();

    // Moving objects.
    Objects::DynamicPlank::RegisterFields(registry);
    Objects::Wheel::RegisterFields(registry);
    Objects::Fan::RegisterFields(registry);
    Objects::Tube::RegisterFields(registry);
    Objects::Trampoline::RegisterFields(registry);

    // Switching objects and the level's collision feedback.
    Objects::Button::RegisterFields(registry);
    Objects::Switch::RegisterFields(registry);
    Objects::Cage::RegisterFields(registry);
    Objects::Portal::RegisterFields(registry);
    Objects::Dynamite::RegisterFields(registry);
    Objects::Floor::RegisterFields(registry);
    // Contact sounds and contact effects are separate behaviours, so each needs its own entry.
    Sounds::PhysicalInteractionSoundsPlayer::RegisterFields(registry);
    FX::PhysicalInteractionEffectsSpawner::RegisterFields(registry);

    // The figures the cannons fire, their adapters and the figure shown in the cannon.
    Projectile::RegisterFields(registry);
    SuperZubboProjectile::RegisterFields(registry);
    RicochetProjectile::RegisterFields(registry);
    RicochetCollider::RegisterFields(registry);
    // Fan, teleport and trampoline reactions have one set of types for level objects, registered
    // further up, and this set for projectiles. Both sets have to be listed.
    ProjectileFanTarget::RegisterFields(registry);
    TeleportableProjectile::RegisterFields(registry);
    Objects::ProjectileTrampolineTarget::RegisterFields(registry);
    AnimatorZubboInCannon::RegisterFields(registry);

    // The call-outs of a level (their players are the runtime's).
    AnnouncersManager::RegisterFields(registry);
    // Debug-only objects, hidden in every build.
    DebugBehavior::RegisterFields(registry);
}

} // namespace Tumblix::Level
