#include "engine/fx/FxRegistration.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Orvo {

// Sub-emitters as authored: [{"system": <reference>, "count": 10, "inheritColor": false}...].
template <>
struct FieldCodec<std::vector<ParticleSubEmitter>> {
    static Json Write(const std::vector<ParticleSubEmitter>& value, FieldContext& context) {
        Json list = Json::array();
        for (const ParticleSubEmitter& e : value)
            list.push_back({{"system", FieldCodec<Ref<ParticleSystem>>::Write(e.system, context)},
                            {"count", e.count},
                            {"inheritColor", e.inheritColor}});
        return list;
    }
    static void Read(std::vector<ParticleSubEmitter>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("subEmitters must be an array");
        std::vector<ParticleSubEmitter> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            const Json& e = json[i];
            if (!e.is_object())
                throw JsonError("a sub-emitter must be an object");
            FieldCodec<Ref<ParticleSystem>>::Read(result[i].system, e.value("system", Json(nullptr)),
                                                  context);
            result[i].count = std::max(0, e.value("count", result[i].count));
            result[i].inheritColor = e.value("inheritColor", result[i].inheritColor);
        }
        value = std::move(result);
    }
};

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
    particles.Field("subEmitters", &ParticleSystem::subEmitters);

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
