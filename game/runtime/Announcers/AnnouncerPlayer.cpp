/*
 * Decides whether, where and with which picture an announcer is shown. Play settles the start and
 * finish points and starts Show, which waits out the delay, draws a sprite and passes everything
 * to Announcer::Play. The points travel between the two in member fields that Show reads only
 * after the delay, so the latest accepted Play sets them. Registration stores sprites by name and
 * the material by its shader's name.
 */
#include "game/runtime/Announcers/AnnouncerPlayer.h"

#include "engine/base/Log.h"
#include "engine/math/Maths.h"
#include "engine/render/Shader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "game/runtime/Announcers/Announcer.h"

#include <algorithm>

namespace Core {

void AnnouncerPlayer::Awake() {
    unUsedSprites = spriteList;
    gameCamera = Orvo::Ref<Orvo::Camera>(Orvo::Camera::main());
}

void AnnouncerPlayer::Play(float delay, Orvo::Vector2 position, bool shouldCorrectFinishPosition) {
    // Fixed points replace both the given position and the offset. Without them, position (1, 2)
    // and offset (0, 3) give the finish (1, 5).
    Orvo::Vector2 start = hasPoints ? startPoint : position;
    Orvo::Vector2 finish = hasPoints ? finishPoint : position + finishPositionOffset;
    // The ref is empty when no main camera existed in Awake or the camera has since been
    // destroyed, so it is looked up again.
    if (!gameCamera)
        gameCamera = Orvo::Ref<Orvo::Camera>(Orvo::Camera::main());
    if (Orvo::Camera* camera = gameCamera.Get()) {
        Orvo::Vector3 viewport = camera->WorldToViewportPoint({finish.x, finish.y, 0.0f});
        if (shouldCorrectFinishPosition) {
            // Maths's clamp: an authored box with min above max still gives a point, never undefined.
            Orvo::Vector3 clamped(Orvo::Maths::Clamp(viewport.x, xMin, xMax),
                                  Orvo::Maths::Clamp(viewport.y, yMin, yMax), -camera->position().z);
            // The depth is minus the camera's z, which for a camera looking along +z is its
            // distance to the z = 0 plane where announcers are placed. A finish at viewport x 0.95
            // comes back at 0.85 with the default box.
            Orvo::Vector3 world = camera->ViewportToWorldPoint(clamped);
            finish = {world.x, world.y};
        } else if (viewport.x < xMin || viewport.x > xMax || viewport.y < yMin || viewport.y > yMax) {
            // Leaves before anything is stored or started, so IsShowing and the previous points
            // stay as they were.
            return;
        }
    } else {
        Orvo::Log::Warning("announcers: no main camera, the finish point is not kept on screen");
    }
    startPosition = start;
    finishPosition = finish;
    StartRoutine(Show(delay));
}

Orvo::Routine AnnouncerPlayer::Show(float delay) {
    IsShowing = true;
    co_await Orvo::AwaitSeconds(delay);
    // Sprites are drawn from a shrinking bag: three different ones each come up once in random
    // order, then the bag refills. The last one drawn can therefore come up again right after a
    // refill.
    if (unUsedSprites.empty())
        unUsedSprites = spriteList;
    sprite = ArrayExtension::RandomObject(unUsedSprites);
    // Removes a single entry, so a sprite listed twice gets two turns per round.
    if (auto it = std::find(unUsedSprites.begin(), unUsedSprites.end(), sprite); it != unUsedSprites.end())
        unUsedSprites.erase(it);
    // Null stands for an absent curve. The pointers lead into this component's own members and are
    // copied during the call.
    Announcer::Play(sprite, material, sortingLayer, angle, startPosition, finishPosition,
                    moveCurve ? &*moveCurve : nullptr, scaleCurve ? &*scaleCurve : nullptr,
                    alphaCurve ? &*alphaCurve : nullptr, lifeTime, announcerFinishEffect.Get());
    // Waits by its own clock and gets no signal from the announcer, so the time passes even if
    // nothing could be shown.
    co_await Orvo::AwaitSeconds(lifeTime);
    IsShowing = false;
}

namespace {

// An announcer's curve; an empty one ({"keys": []} or absent) leaves the announcer's default in place.
void CurveProperty(Orvo::ComponentTypeBuilder<AnnouncerPlayer>& b, const char* name,
                   std::optional<Orvo::AnimationCurve> AnnouncerPlayer::*member) {
    // Reading an absent curve yields an empty one, which the setter turns back into absent, so the
    // value survives a round trip. The captured member pointer lets one helper serve all three
    // curves.
    b.Property<Orvo::AnimationCurve>(
        name, [member](const AnnouncerPlayer& p) { return (p.*member).value_or(Orvo::AnimationCurve{}); },
        [member](AnnouncerPlayer& p, Orvo::AnimationCurve curve) {
            if (curve.length() > 0)
                p.*member = std::move(curve);
            else
                (p.*member).reset();
        });
}

} // namespace

void AnnouncerPlayer::RegisterFields(Orvo::TypeRegistry& registry) {
    auto player = registry.Register<AnnouncerPlayer>("AnnouncerPlayer");
    player.ORVO_FIELD(AnnouncerPlayer, lifeTime)
        .ORVO_FIELD(AnnouncerPlayer, angle)
        .Property<std::vector<std::string>>(
            "spriteList",
            [](const AnnouncerPlayer& p) {
                std::vector<std::string> names;
                // An empty slot is written as an empty name, which keeps the positions of the
                // others.
                for (const auto& sprite : p.spriteList)
                    names.push_back(sprite ? sprite->name : std::string());
                return names;
            },
            [](AnnouncerPlayer& p, std::vector<std::string> names) {
                // Cleared first so that setting the list again replaces it. Names that do not load
                // are left out, so the list can end up shorter than the names. The bag is not
                // touched here; it is filled in Awake and when it runs empty.
                p.spriteList.clear();
                for (const std::string& name : names)
                    if (auto sprite = Orvo::LoadUiSprite(name))
                        p.spriteList.push_back(std::move(sprite));
            })
        .ORVO_FIELD(AnnouncerPlayer, finishPositionOffset)
        .Property<std::string>(
            "material",
            [](const AnnouncerPlayer& p) {
                // Only the shader's name is written out; other settings of the material are not
                // kept.
                return p.material && p.material->shader() ? p.material->shader()->name : std::string();
            },
            [](AnnouncerPlayer& p, std::string shader) {
                // Each assignment makes a new material, so players naming the same shader do not
                // share one.
                p.material =
                    shader.empty() ? nullptr : std::make_shared<Orvo::Material>(Orvo::Shader::Find(shader));
            })
        .ORVO_FIELD(AnnouncerPlayer, sortingLayer)
        .ORVO_FIELD(AnnouncerPlayer, announcerFinishEffect)
        .ORVO_FIELD(AnnouncerPlayer, hasPoints)
        .ORVO_FIELD(AnnouncerPlayer, startPoint)
        .ORVO_FIELD(AnnouncerPlayer, finishPoint)
        .ORVO_FIELD(AnnouncerPlayer, xMin)
        .ORVO_FIELD(AnnouncerPlayer, xMax)
        .ORVO_FIELD(AnnouncerPlayer, yMin)
        .ORVO_FIELD(AnnouncerPlayer, yMax)
        .ORVO_FIELD(AnnouncerPlayer, gameCamera);
    CurveProperty(player, "moveCurve", &AnnouncerPlayer::moveCurve);
    CurveProperty(player, "scaleCurve", &AnnouncerPlayer::scaleCurve);
    CurveProperty(player, "alphaCurve", &AnnouncerPlayer::alphaCurve);
}

} // namespace Core
