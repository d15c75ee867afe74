/*
 * Hands the global TypeRegistry to the static RegisterFields of the camera and five renderer types
 * in turn; another render type that scene descriptions are to author needs its own call in this
 * list.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailStripRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    Camera::RegisterFields(registry);
    MeshDrawer::RegisterFields(registry);
    SpriteRenderer::RegisterFields(registry);
    LineRenderer::RegisterFields(registry);
    ParticleDrawer::RegisterFields(registry);
    TrailStripRenderer::RegisterFields(registry);
}

} // namespace Orvo
