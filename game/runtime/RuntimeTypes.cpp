/*
 * Registers the runtime's components with the engine's global type registry in one pass, and its
 * state machines as state listeners. Each class describes its own fields in a static
 * RegisterFields, and this code only calls them in turn. A new component of this kind needs its
 * own call here, because nothing in this function discovers types by itself.
 */
#include "game/runtime/RuntimeTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "game/runtime/Animation/ActionStateMachine.h"
#include "game/runtime/Announcers/Announcer.h"
#include "game/runtime/Announcers/AnnouncerPlayer.h"
#include "game/runtime/Audio/ParticleSystemSound.h"
#include "game/runtime/Effects/ComplexLoopingEffect.h"
#include "game/runtime/Effects/LoopingParticleEffect.h"
#include "game/runtime/Effects/ParticleEffect.h"
#include "game/runtime/Effects/TrailEffect.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/Effects/VfxParticle.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Ui/ButtonAnimator.h"
#include "game/runtime/Ui/ButtonSound.h"
#include "game/runtime/Ui/PropertyActions.h"
#include "game/runtime/Ui/RotationRatchet.h"
#include "game/runtime/Ui/ScrollCenter.h"
#include "game/runtime/Ui/ScrollRatchet.h"
#include "game/runtime/Ui/UiItem.h"

namespace Core {

// The flag is a plain static with no lock, so calls must not overlap on different threads. It is
// not tied to the process-state reset, so the types are registered once per process rather than
// once per world.
void RegisterRuntimeTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once.
    done = true;
    // Scenes author pools of effects before the first copy would register the pool's own types.
    Modules::General::Obsolete::ObjectCloner::EnsureTypesRegistered();
    // The one registry is passed by reference to every RegisterFields below. Game goes first in
    // the list; its registered field names the scene that its OnStarted switches to from the boot
    // scene.
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();

    // The boot scene's first switch.
    Game::RegisterFields(registry);

    // Effects and visual effects, and the sounds that go with particles.
    ParticleEffect::RegisterFields(registry);
    LoopingParticleEffect::RegisterFields(registry);
    ComplexLoopingEffect::RegisterFields(registry);
    TrailEffect::RegisterFields(registry);
    VfxParticle::RegisterFields(registry);
    VfxLoopingParticle::RegisterFields(registry);
    VfxFollowerParticle::RegisterFields(registry);
    ParticleSystemSound::RegisterFields(registry);
    // The two state machines take no registry argument: they register as state listeners, not as
    // components with fields.
    ActionStateMachine::RegisterStateListener();
    IdleStateMachine::RegisterStateListener();

    // The call-outs and their players.
    Announcer::RegisterFields(registry);
    AnnouncerPlayer::RegisterFields(registry);

    // Screen widgets, property actions and the toggle item.
    ButtonAnimator::RegisterFields(registry);
    ButtonSound::RegisterFields(registry);
    RotationRatchet::RegisterFields(registry);
    ScrollRatchet::RegisterFields(registry);
    ScrollCenter::RegisterFields(registry);
    ButtonInteractivityAction::RegisterFields(registry);
    ColorAction::RegisterFields(registry);
    ComponentActivationAction::RegisterFields(registry);
    ScenePieceActivationAction::RegisterFields(registry);
    ResizeAction::RegisterFields(registry);
    SpriteAction::RegisterFields(registry);
    TextAction::RegisterFields(registry);
    TextColorAction::RegisterFields(registry);
    TextFontAction::RegisterFields(registry);
    UiToggleItem::RegisterFields(registry);
}

} // namespace Core
