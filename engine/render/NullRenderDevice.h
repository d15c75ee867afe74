#pragma once

#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvo {

// The headless backend: draws nothing and writes down what it was asked to draw, so tests and headless
// runs can check render targets, camera passes, copies and draw lists. Journals hold at most
// JournalLimit entries each; the oldest go first. Made without a journal (a headless game run) it takes
// no draws at all, so the renderer above it builds none; render targets are still listed.
class NullRenderDevice : public RenderDevice {
public:
    static constexpr size_t JournalLimit = 10000;

    struct TargetRecord {
        uint64_t id = 0;
        std::string name;
        int width = 0;
        int height = 0;
        int depthBits = 0;
        bool released = false; // the target object is gone
    };
    struct CameraRecord {
        long frame = 0;
        std::string camera;
        uint64_t targetId = 0; // 0: the screen
        Rect viewport;
        CameraClear clearFlags = CameraClear::SolidColor;
        Color backgroundColor;
    };
    struct CopyRecord {
        long frame = 0;
        uint64_t sourceId = 0;
        uint64_t destinationId = 0; // 0: the screen
        std::string material;
        std::string shader;
        int pass = 0;
    };
    struct DrawRecord {
        long frame = 0;
        std::string camera;    // empty: drawn outside a camera pass
        uint64_t targetId = 0; // 0: the screen
        const Mesh* mesh = nullptr;
        std::string meshName;
        const Material* material = nullptr;
        std::string materialName;
        std::string shader;
        int subMesh = 0;
        int pass = 0;
        int renderQueue = 0;
        Mat4 objectToWorld;
        uint64_t mainTextureId = 0; // the item's own texture, 0 when it uses the material's
    };

    enum class Journaling { Kept, None };

    explicit NullRenderDevice(Journaling journaling = Journaling::Kept);
    ~NullRenderDevice() override;

    const char* Name() const override { return "null"; }
    bool IsHeadless() const override { return true; }
    bool TakesDraws() const override { return keepJournal; }
    void BeginFrame(int width, int height) override;
    void EndFrame() override {}
    void CreateRenderTarget(RenderTarget& target) override;
    void BeginCamera(const CameraPass& pass) override;
    void Draw(const DrawCall& call) override;
    void EndCamera() override;
    void Copy(const Texture& source, RenderTarget* destination, const Material& material, int pass) override;
    bool ReadScreen(Image&) override { return false; }

    long frame() const { return frameCount; }
    const std::vector<TargetRecord>& RenderTargets() const;
    const TargetRecord* FindTarget(uint64_t id) const;
    const std::vector<CameraRecord>& CameraPasses() const { return cameras; }
    const std::vector<CopyRecord>& Copies() const { return copies; }
    const std::vector<DrawRecord>& Draws() const { return draws; }
    // Draws made during the given frame (see frame()).
    std::vector<DrawRecord> DrawsOfFrame(long frame) const;
    // Forgets passes, copies and draws; render targets stay listed.
    void ClearJournal();

private:
    struct Journal;
    std::shared_ptr<Journal> journal;
    std::vector<CameraRecord> cameras;
    std::vector<CopyRecord> copies;
    std::vector<DrawRecord> draws;
    long frameCount = 0;
    bool keepJournal = true;
    bool inCamera = false;
    CameraRecord current;
};

} // namespace Orvo
