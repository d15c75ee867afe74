/*
 * Records render calls in memory where a real backend would draw. BeginCamera sets the current
 * pass, Draw copies its camera and target into each record until EndCamera, and BeginFrame
 * advances the number that stamps them all. Without a journal, passes, draws and copies return
 * early, while targets are still recorded. The target list lives in a shared Journal, so that a
 * target's slot can mark its release later.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace Orvo {

// Shared with the targets' slots, which mark their record released when the target goes.
struct NullRenderDevice::Journal {
    std::vector<TargetRecord> targets;
};

namespace {
// Drops the older half at once, so the cost of shifting entries is not paid on every add. At 10000
// entries, 5000 go and the new one makes 5001. Positions and pointers into the list do not survive
// this.
template <typename T>
void Append(std::vector<T>& list, T entry) {
    if (list.size() >= NullRenderDevice::JournalLimit)
        list.erase(list.begin(), list.begin() + static_cast<long>(list.size() / 2));
    list.push_back(std::move(entry));
}

uint64_t IdOf(const RenderTarget* target) {
    return target ? target->Id() : 0;
}
} // namespace

NullRenderDevice::NullRenderDevice(Journaling journaling)
    : journal(std::make_shared<Journal>()), keepJournal(journaling == Journaling::Kept) {}
NullRenderDevice::~NullRenderDevice() = default;

// Counted before anything is drawn, so the first frame is number 1 and records made earlier carry
// 0.
void NullRenderDevice::BeginFrame(int, int) {
    ++frameCount;
}

void NullRenderDevice::CreateRenderTarget(RenderTarget& target) {
    TargetRecord record{target.Id(), target.name, target.width(), target.height(), target.depthBits(), false};
    journal->targets.push_back(record);
    std::weak_ptr<Journal> weak = journal;
    uint64_t id = target.Id();
    target.slot.owner = this;
    // The pointer is null, but a shared_ptr still runs its deleter when the last owner lets go,
    // and that is the release signal. The id is captured by value because the target is going away
    // by then. The weak pointer makes the deleter do nothing if the device went first.
    target.slot.data = std::shared_ptr<void>(nullptr, [weak, id](void*) {
        if (auto j = weak.lock())
            for (TargetRecord& t : j->targets)
                if (t.id == id)
                    t.released = true;
    });
}

const std::vector<NullRenderDevice::TargetRecord>& NullRenderDevice::RenderTargets() const {
    return journal->targets;
}

// The pointer leads into the target list, so creating another target may invalidate it.
const NullRenderDevice::TargetRecord* NullRenderDevice::FindTarget(uint64_t id) const {
    for (const TargetRecord& t : journal->targets)
        if (t.id == id)
            return &t;
    return nullptr;
}

void NullRenderDevice::BeginCamera(const CameraPass& pass) {
    if (!keepJournal)
        return;
    current = CameraRecord{frameCount,    pass.camera,     IdOf(pass.target),
                           pass.viewport, pass.clearFlags, pass.backgroundColor};
    // An immediate pass is not listed among the camera passes. Its draws still carry the target
    // id, but with the camera name cleared.
    if (pass.immediate) {
        current.camera.clear();
        inCamera = true;
        return;
    }
    inCamera = true;
    Append(cameras, current);
}

void NullRenderDevice::EndCamera() {
    // Draws after this are recorded with an empty camera name and target 0.
    inCamera = false;
}

void NullRenderDevice::Draw(const DrawCall& call) {
    if (!keepJournal)
        return;
    DrawRecord r;
    r.frame = frameCount;
    if (inCamera) {
        r.camera = current.camera;
        r.targetId = current.targetId;
    }
    r.mesh = call.mesh;
    // Names are copied so the record stays readable later; the raw pointers do not keep the mesh
    // or material alive.
    r.meshName = call.mesh ? call.mesh->name : "";
    r.material = call.material;
    r.materialName = call.material ? call.material->name : "";
    r.shader = call.material ? call.material->shader()->name : "";
    r.subMesh = call.subMesh;
    r.pass = call.pass;
    r.renderQueue = call.renderQueue;
    r.objectToWorld = call.objectToWorld;
    r.mainTextureId = call.mainTexture ? call.mainTexture->Id() : 0;
    Append(draws, std::move(r));
}

void NullRenderDevice::Copy(const Texture& source, RenderTarget* destination, const Material& material,
                            int pass) {
    if (!keepJournal)
        return;
    Append(copies, CopyRecord{frameCount, source.Id(), IdOf(destination), material.name,
                              material.shader()->name, pass});
}

// Returns copies, which stay valid when the journal is trimmed or cleared. Draws already trimmed
// away are missing from the result.
std::vector<NullRenderDevice::DrawRecord> NullRenderDevice::DrawsOfFrame(long frame) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& d : draws)
        if (d.frame == frame)
            out.push_back(d);
    return out;
}

// The frame number runs on, so later records are not confused with those of earlier frames.
void NullRenderDevice::ClearJournal() {
    cameras.clear();
    copies.clear();
    draws.clear();
}

} // namespace Orvo
