#include "game/level/LevelTypes.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/level/AnnouncersManager.h"
#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/GenericTargets.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/Moving/MovingTypes.h"
#include "game/level/Objects/OnExitResetterTrigger.h"
#include "game/level/Objects/Portal.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/level/Objects/Switching/SwitchingTypes.h"
#include "game/level/Objects/Target.h"
#include "game/level/Projectiles/ProjectileTypes.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/runtime/Announcers/AnnouncerPlayer.h"
#include "game/runtime/Audio/ClipField.h"

#include <optional>

// The manager's players: [{"type": <AnnouncerType>, "player": {"ref": ...}}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Tumblix::Level::AnnouncersManager::PlayerInfo>> {
    using Info = Tumblix::Level::AnnouncersManager::PlayerInfo;
    static Json Write(const std::vector<Info>& value, FieldContext& context) {
        Json list = Json::array();
        for (const Info& info : value)
            list.push_back({{"type", static_cast<int>(info.type)},
                            {"player", FieldCodec<Ref<Core::AnnouncerPlayer>>::Write(info.player, context)}});
        return list;
    }
    static void Read(std::vector<Info>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("the announcer players must be an array");
        std::vector<Info> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            result[i].type = static_cast<Tumblix::Level::AnnouncerType>(json[i].value("type", 0));
            if (json[i].contains("player"))
                FieldCodec<Ref<Core::AnnouncerPlayer>>::Read(result[i].player, json[i]["player"], context);
        }
        value = std::move(result);
    }
};

namespace Tumblix::Level {

namespace {

// An announcer's curve; an empty one ({"keys": []} or absent) leaves the announcer's default in place.
void CurveProperty(Orvo::ComponentTypeBuilder<Core::AnnouncerPlayer>& b, const char* name,
                   std::optional<Orvo::AnimationCurve> Core::AnnouncerPlayer::*member) {
    b.Property<Orvo::AnimationCurve>(
        name,
        [member](const Core::AnnouncerPlayer& p) { return (p.*member).value_or(Orvo::AnimationCurve{}); },
        [member](Core::AnnouncerPlayer& p, Orvo::AnimationCurve curve) {
            if (curve.length() > 0)
                p.*member = std::move(curve);
            else
                (p.*member).reset();
        });
}

// The call-out players live with the game's runtime; the level scenes are the first to author them.
void RegisterAnnouncerTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    using Core::AnnouncerPlayer;
    if (!r.Find(typeid(AnnouncerPlayer))) {
        auto player = r.Register<AnnouncerPlayer>("AnnouncerPlayer");
        player.Field("lifeTime", &AnnouncerPlayer::lifeTime)
            .Field("angle", &AnnouncerPlayer::angle)
            .Property<std::vector<std::string>>(
                "spriteList",
                [](const AnnouncerPlayer& p) {
                    std::vector<std::string> names;
                    for (const auto& sprite : p.spriteList)
                        names.push_back(sprite ? sprite->name : std::string());
                    return names;
                },
                [](AnnouncerPlayer& p, std::vector<std::string> names) {
                    p.spriteList.clear();
                    for (const std::string& name : names)
                        if (auto sprite = Orvo::LoadUiSprite(name))
                            p.spriteList.push_back(std::move(sprite));
                })
            .Field("finishPositionOffset", &AnnouncerPlayer::finishPositionOffset)
            .Property<std::string>(
                "material",
                [](const AnnouncerPlayer& p) {
                    return p.material && p.material->shader() ? p.material->shader()->name : std::string();
                },
                [](AnnouncerPlayer& p, std::string shader) {
                    p.material = shader.empty()
                                     ? nullptr
                                     : std::make_shared<Orvo::Material>(Orvo::Shader::Find(shader));
                })
            .Field("sortingLayer", &AnnouncerPlayer::sortingLayer)
            .Field("announcerFinishEffect", &AnnouncerPlayer::announcerFinishEffect)
            .Field("hasPoints", &AnnouncerPlayer::hasPoints)
            .Field("startPoint", &AnnouncerPlayer::startPoint)
            .Field("finishPoint", &AnnouncerPlayer::finishPoint)
            .Field("xMin", &AnnouncerPlayer::xMin)
            .Field("xMax", &AnnouncerPlayer::xMax)
            .Field("yMin", &AnnouncerPlayer::yMin)
            .Field("yMax", &AnnouncerPlayer::yMax)
            .Field("gameCamera", &AnnouncerPlayer::gameCamera);
        CurveProperty(player, "moveCurve", &AnnouncerPlayer::moveCurve);
        CurveProperty(player, "scaleCurve", &AnnouncerPlayer::scaleCurve);
        CurveProperty(player, "alphaCurve", &AnnouncerPlayer::alphaCurve);
    }
    auto manager = r.Register<AnnouncersManager>("AnnouncersManager");
    manager.Field("announcerPlayers", &AnnouncersManager::announcerPlayers)
        .Field("volumeSound", &AnnouncersManager::volumeSound)
        .Field("collisionAnnouncerCooldown", &AnnouncersManager::collisionAnnouncerCooldown)
        .Field("minVelocityForCollisionAnnouncer", &AnnouncersManager::minVelocityForCollisionAnnouncer)
        .Field("flightAnnouncerAttemptsCooldown", &AnnouncersManager::flightAnnouncerAttemptsCooldown)
        .Field("flightAnnouncerDelay", &AnnouncersManager::flightAnnouncerDelay)
        .Field("minDistanceToFirstObstacleForFlightAnnouncer",
               &AnnouncersManager::minDistanceToFirstObstacleForFlightAnnouncer)
        .Field("collisionWithTargetAnnouncerOffset", &AnnouncersManager::collisionWithTargetAnnouncerOffset)
        .Field("announcersOffset", &AnnouncersManager::announcersOffset)
        .Field("helloAnnouncerDelay", &AnnouncersManager::helloAnnouncerDelay)
        .Field("helloAnnouncerReshowDelay", &AnnouncersManager::helloAnnouncerReshowDelay)
        .Field("aimingAnnouncerDelay", &AnnouncersManager::aimingAnnouncerDelay)
        .Field("aimingAnnouncerReshowDelay", &AnnouncersManager::aimingAnnouncerReshowDelay)
        .Field("canShow", &AnnouncersManager::canShow);
    Core::ClipsField(manager, "sounds", &AnnouncersManager::sounds);
}

} // namespace

void RegisterLevelTypes() {
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    LevelObject::RegisterFields(registry);
    registry.Register<GenericFanTarget>("GenericFanTarget");
    registry.Register<TeleportableLevelObject>("TeleportableLevelObject");
    registry.Register<Objects::GenericTrampolineTarget>("GenericTrampolineTarget");
    Objects::Marker::RegisterFields(registry);
    Objects::Target::RegisterFields(registry);
    Objects::RestrictedTarget::RegisterFields(registry);
    Objects::ClassicCannon::RegisterFields(registry);
    Objects::RicochetCannon::RegisterFields(registry);
    Objects::Gem::RegisterFields(registry);
    TrajectoryDrawer::RegisterFields(registry);
    Objects::OnExitResetterTrigger::Register();
    Objects::RegisterMovingObjectTypes();
    Objects::RegisterSwitchingObjectTypes();
    // The cannons' templates place and fire the figures.
    RegisterProjectileTypes();
    RegisterAnnouncerTypes();
}

} // namespace Tumblix::Level
