#pragma once

#include "engine/base/Delegate.h"
#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class Camera;
class SceneObject;
class Transform;
class UiButton;
class UiDropdown;
class UiLabel;
class UiSlider;
} // namespace Orvo

namespace Modules::DevMenu {

// A named camera state for framing screenshots and store videos.
struct CameraPreset {
    Orvo::Vector3 position;
    Orvo::Vector3 rotation; // Euler degrees
    bool isOrthographic = false;
    float cameraSize = 0; // orthographic size, or vertical field of view in degrees
    std::string alias;
    ORVO_JSON_FIELDS(CameraPreset, position, rotation, isOrthographic, cameraSize, alias)
};

// The stored presets (the asset "StaticCameraPresetsStorage"); saved at run time they stay in memory.
struct StaticCameraPresetsStorage {
    std::vector<CameraPreset> cameraPresets;
    ORVO_JSON_FIELDS(StaticCameraPresetsStorage, cameraPresets)

    std::vector<CameraPreset>& CameraPresets() { return cameraPresets; }
    static StaticCameraPresetsStorage& Instance();
    static void SetInstance(std::shared_ptr<StaticCameraPresetsStorage> storage);
};

// The list entries of the presets: the alias, or "Preset #n" (from 1) without one.
std::vector<std::string> PresetNames(const std::vector<CameraPreset>& presets);
// Puts the preset on the camera; false (nothing changed) when the index is outside the list.
bool ApplyCameraPreset(Orvo::Camera& camera, const std::vector<CameraPreset>& presets, int index);
float CameraSize(const Orvo::Camera& camera);
void SetCameraSize(Orvo::Camera& camera, float value);

// On a camera: records its current state as a new preset.
class StaticCameraPresets : public Orvo::Behaviour {
public:
    std::string aliasEditor;
    std::string save = "Save";
    Orvo::MulticastDelegate<> OnPresetSaved;

    void Save();
    // The alias, made unlike every stored preset's alias by a number after it; empty stays empty.
    static std::string MakeUniqueNonEmptyAlias(const std::string& alias);
};

// The camera tools of the developer menu: list the cameras, change the chosen one's size and distance,
// apply a preset.
class UICameraUtilsWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiDropdown> cameraDropdown, presetsDropdown;
    Orvo::Ref<Orvo::UiButton> enumerateCamerasButton, applyPresetButton;
    Orvo::Ref<Orvo::UiSlider> cameraSizeSlider, cameraDistanceSlider;
    Orvo::Ref<Orvo::UiLabel> cameraSizeLabel, cameraDistanceLabel;
    std::vector<Orvo::Ref<Orvo::Camera>> cameras;
    int selectedCamera = -1;
    int selectedPreset = -1;
    Orvo::Vector3 originalPosition;
    // The template's rows around the controls, hidden with them so no empty row shows.
    Orvo::Ref<Orvo::SceneObject> presetsRow, sizeRow, distanceRow;

    void Init();
    void OnEnumerateCamerasClick();
    void OnCameraChanged(int index);
    void OnCameraSizeChanged(float value);
    void OnCameraDistanceChanged(float value);
    void OnPresetChanged(int index);
    void OnApplyPreset();
    void OnPresetSaved();
    void OnDestroy() override;

private:
    void EnumerateCameraPresets();
    void SetCameraControlsVisibility(bool visible);
    void UpdateCameraControls(int index);
    void UpdatePresetsVisibility();
    Orvo::Camera* SelectedCamera() const;
};

Orvo::SceneObject& BuildCameraUtilsView(Orvo::Transform& parent);

} // namespace Modules::DevMenu
