#include "engine/fx/FxRegistration.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace Orvo {

void RegisterFxTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    auto particles = r.Register<ParticleSystem>("ParticleSystem");
    // One field per setting, read and written in the settings' own authored form.
    const Json defaults = ParticleSystemSettings{};
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        std::string name = it.key();
        particles.Property<Json>(
            name, [name](const ParticleSystem& p) { return Json(p.settings).at(name); },
            [name](ParticleSystem& p, const Json& value) {
                Json one = Json::object();
                one[name] = value;
                from_json(one, p.settings);
            });
    }

    r.Register<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Property<Json>(
            "widthCurve",
            [](const TrailRenderer& t) { return t.widthCurve ? Json(*t.widthCurve) : Json(nullptr); },
            [](TrailRenderer& t, const Json& value) {
                t.widthCurve = value.is_null() ? std::nullopt : std::optional(value.get<AnimationCurve>());
            })
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .Field("emitting", &TrailRenderer::emitting);
}

} // namespace Orvo
