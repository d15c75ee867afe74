/*
 * Lets a developer pick a camera, adjust its size and distance, and store or apply named camera
 * presets. StaticCameraPresets appends the state of the camera on its own object to one
 * process-wide storage, and the widget lists that storage and applies an entry to the selected
 * camera. BuildCameraUtilsView makes the controls and Init connects them; from then on, choosing a
 * camera refreshes the controls. Updates made by the widget itself use the setters that do not
 * notify, so showing a camera's values does not write them back.
 */
#include "tools/devmenu/CameraPresets/CameraPresets.h"

#include "engine/base/ProcessState.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSlider.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <algorithm>
#include <cstdio>

namespace Modules::DevMenu {

using namespace Orvo;
namespace UiKit = UaMenu::UiKit;

namespace {

// The one place that owns the storage. A process reset drops it, and the next Instance() call
// loads it again. The reset is registered once, on first use.
std::shared_ptr<StaticCameraPresetsStorage>& Cached() {
    static std::shared_ptr<StaticCameraPresetsStorage> storage;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { storage.reset(); });
    return storage;
}

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

void SetText(const Ref<UiLabel>& label, const std::string& text) {
    if (UiLabel* l = label.Get())
        l->SetText(text);
}

void SetActive(SceneObject* o, bool active) {
    if (o)
        o->SetActive(active);
}

// Gives nullptr for a reference that is unset or whose component is gone, which SetActive then
// skips. This lets a view work with some of its controls missing.
template <class C>
SceneObject* ObjectOf(const Ref<C>& ref) {
    C* c = ref.Get();
    return c ? &c->sceneObject() : nullptr;
}

} // namespace

// Loads the settings on first use. If there are none, an empty storage is cached instead, so
// callers always get an object and the load is not tried on every call.
StaticCameraPresetsStorage& StaticCameraPresetsStorage::Instance() {
    std::shared_ptr<StaticCameraPresetsStorage>& cached = Cached();
    if (!cached) {
        auto loaded = Resources::LoadSettings<StaticCameraPresetsStorage>("StaticCameraPresetsStorage");
        cached = std::make_shared<StaticCameraPresetsStorage>(loaded ? std::move(*loaded)
                                                                     : StaticCameraPresetsStorage{});
    }
    return *cached;
}

// Replaces the cached storage. Passing null makes the next Instance() call load the settings
// afresh.
void StaticCameraPresetsStorage::SetInstance(std::shared_ptr<StaticCameraPresetsStorage> storage) {
    Cached() = std::move(storage);
}

// Keeps the order and count of the presets, so an index in the dropdown is also an index in the
// storage. A preset without an alias is named by its position from 1: the third becomes "Preset
// #3".
std::vector<std::string> PresetNames(const std::vector<CameraPreset>& presets) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < presets.size(); ++i)
        names.push_back(presets[i].alias.empty() ? "Preset #" + std::to_string(i + 1) : presets[i].alias);
    return names;
}

float CameraSize(const Camera& camera) {
    return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

// Writes the field that the camera's current mode uses, so the mode has to be right before the
// call.
void SetCameraSize(Camera& camera, float value) {
    if (camera.orthographic)
        camera.orthographicSize = value;
    else
        camera.fieldOfView = value;
}

// Returns false and leaves the camera alone if the index names no preset, as with an empty list or
// a selection of -1.
bool ApplyCameraPreset(Camera& camera, const std::vector<CameraPreset>& presets, int index) {
    if (index < 0 || index >= static_cast<int>(presets.size()))
        return false;
    const CameraPreset& p = presets[index];
    // The mode goes first because SetCameraSize looks at it. The other way round, an orthographic
    // size could end up as the field of view of a perspective camera.
    camera.orthographic = p.isOrthographic;
    SetCameraSize(camera, p.cameraSize);
    camera.transform().SetPosition(p.position);
    camera.transform().SetRotation(Quaternion::Euler(p.rotation));
    return true;
}

// Does nothing on an object without a camera. The event is raised after the preset is stored, so
// listeners that read the storage find it there.
void StaticCameraPresets::Save() {
    Camera* camera = sceneObject().GetComponent<Camera>();
    if (!camera)
        return;
    CameraPreset preset;
    preset.position = camera->transform().position();
    preset.rotation = camera->transform().eulerAngles();
    preset.isOrthographic = camera->orthographic;
    preset.cameraSize = CameraSize(*camera);
    preset.alias = MakeUniqueNonEmptyAlias(aliasEditor);
    StaticCameraPresetsStorage::Instance().CameraPresets().push_back(std::move(preset));
    OnPresetSaved.Invoke();
}

// An empty alias is returned as it is, and PresetNames gives it a numbered name for display.
// Otherwise a number is added until the name is free: with "Top" and "Top 1" stored, "Top" becomes
// "Top 2".
std::string StaticCameraPresets::MakeUniqueNonEmptyAlias(const std::string& alias) {
    if (alias.empty())
        return alias;
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    auto taken = [&presets](const std::string& name) {
        return std::any_of(presets.begin(), presets.end(),
                           [&name](const CameraPreset& p) { return p.alias == name; });
    };
    // Counting up until free keeps the new alias off every stored one, whatever order they were saved in.
    std::string candidate = alias;
    for (int n = 1; taken(candidate); ++n)
        candidate = alias + " " + std::to_string(n);
    return candidate;
}

// ---- widget

void UICameraUtilsWidget::Init() {
    if (UiButton* b = enumerateCamerasButton.Get())
        b->onClick += [this] { OnEnumerateCamerasClick(); };
    if (UiDropdown* d = cameraDropdown.Get())
        d->onValueChanged += [this](int i) { OnCameraChanged(i); };
    if (UiSlider* s = cameraSizeSlider.Get())
        s->onValueChanged += [this](float v) { OnCameraSizeChanged(v); };
    if (UiSlider* s = cameraDistanceSlider.Get())
        s->onValueChanged += [this](float v) { OnCameraDistanceChanged(v); };
    if (UiButton* b = applyPresetButton.Get())
        b->onClick += [this] { OnApplyPreset(); };
    if (UiDropdown* d = presetsDropdown.Get())
        d->onValueChanged += [this](int i) { OnPresetChanged(i); };
    EnumerateCameraPresets();
    SetCameraControlsVisibility(false);
}

void UICameraUtilsWidget::EnumerateCameraPresets() {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    UiDropdown* d = presetsDropdown.Get();
    // With no presets the dropdown and the selection stay as they were; UpdatePresetsVisibility
    // takes care of hiding them.
    if (presets.empty() || !d)
        return;
    d->SetOptions(PresetNames(presets));
    // The list shows an entry from the start, so that entry is the selection (the first preset can be
    // applied).
    selectedPreset = d->value();
}

// Switches the controls and the rows around them together, since a control inside an inactive row
// would not show. The camera dropdown is left out because it depends on the search for cameras.
void UICameraUtilsWidget::SetCameraControlsVisibility(bool visible) {
    for (SceneObject* o :
         {ObjectOf(presetsDropdown), ObjectOf(applyPresetButton), ObjectOf(cameraSizeSlider),
          ObjectOf(cameraDistanceSlider), ObjectOf(cameraSizeLabel), ObjectOf(cameraDistanceLabel)})
        SetActive(o, visible);
    for (SceneObject* row : {presetsRow.Get(), sizeRow.Get(), distanceRow.Get()})
        SetActive(row, visible);
}

// Builds the list anew from the cameras that exist now. The dropdown shows only if there are some,
// and the first is selected straight away.
void UICameraUtilsWidget::OnEnumerateCamerasClick() {
    cameras.clear();
    for (Camera* c : Camera::allCameras())
        cameras.emplace_back(c);
    SetActive(ObjectOf(cameraDropdown), !cameras.empty());
    if (cameras.empty())
        return;
    if (UiDropdown* d = cameraDropdown.Get()) {
        std::vector<std::string> names;
        for (auto& c : cameras)
            names.push_back(c->sceneObject().name());
        d->SetOptions(names);
        // Set without notifying, because the handler is called directly below. This way it runs
        // once, and also when there is no dropdown.
        d->SetValueWithoutNotify(0);
    }
    OnCameraChanged(0);
}

// Gives nullptr for an index outside the list and for a camera destroyed since the list was made,
// so callers must check the result.
Camera* UICameraUtilsWidget::SelectedCamera() const {
    if (selectedCamera < 0 || selectedCamera >= static_cast<int>(cameras.size()))
        return nullptr;
    return cameras[selectedCamera].Get();
}

void UICameraUtilsWidget::OnCameraChanged(int index) {
    selectedCamera = index;
    Camera* camera = SelectedCamera();
    if (!camera)
        return;
    // The distance slider measures from here, so the position is noted before that slider can move
    // the camera.
    originalPosition = camera->transform().position();
    SetCameraControlsVisibility(true);
    // The presets are read again on each choice, which picks up any saved since the last one.
    EnumerateCameraPresets();
    UpdateCameraControls(index);
}

// Shows the camera's size and puts the distance back to 0, which matches the position just noted.
// The presets' visibility comes last because OnCameraChanged has by then turned everything on,
// even with no presets to show.
void UICameraUtilsWidget::UpdateCameraControls(int) {
    Camera* camera = SelectedCamera();
    float size = camera ? CameraSize(*camera) : 0;
    if (UiSlider* s = cameraSizeSlider.Get())
        s->SetValueWithoutNotify(size);
    SetText(cameraSizeLabel, OneDecimal(size));
    if (UiSlider* s = cameraDistanceSlider.Get())
        s->SetValueWithoutNotify(0);
    SetText(cameraDistanceLabel, "0");
    UpdatePresetsVisibility();
}

void UICameraUtilsWidget::UpdatePresetsVisibility() {
    bool any = !StaticCameraPresetsStorage::Instance().CameraPresets().empty();
    SetActive(ObjectOf(presetsDropdown), any);
    SetActive(ObjectOf(applyPresetButton), any);
    SetActive(presetsRow.Get(), any);
}

void UICameraUtilsWidget::OnCameraSizeChanged(float value) {
    SetText(cameraSizeLabel, OneDecimal(value));
    if (Camera* camera = SelectedCamera())
        SetCameraSize(*camera, value);
}

// Moves along the view direction from the noted position, not from the current one, so values do
// not add up: 5 and then 2 leaves the camera 2 units ahead. Negative values move it back.
void UICameraUtilsWidget::OnCameraDistanceChanged(float value) {
    SetText(cameraDistanceLabel, OneDecimal(value));
    if (Camera* camera = SelectedCamera())
        camera->transform().SetPosition(originalPosition + camera->transform().forward() * value);
}

void UICameraUtilsWidget::OnPresetChanged(int index) {
    selectedPreset = index;
}

void UICameraUtilsWidget::OnApplyPreset() {
    if (Camera* camera = SelectedCamera())
        ApplyCameraPreset(*camera, StaticCameraPresetsStorage::Instance().CameraPresets(), selectedPreset);
}

// Refills the list before showing it, so the row never appears with old names.
void UICameraUtilsWidget::OnPresetSaved() {
    EnumerateCameraPresets();
    UpdatePresetsVisibility();
}

// The handlers hold a bare pointer to this widget, so they are removed before it goes. Controls
// that are already gone are skipped.
void UICameraUtilsWidget::OnDestroy() {
    for (UiButton* b : {enumerateCamerasButton.Get(), applyPresetButton.Get()})
        if (b)
            b->onClick.Clear();
    for (UiDropdown* d : {cameraDropdown.Get(), presetsDropdown.Get()})
        if (d)
            d->onValueChanged.Clear();
    for (UiSlider* s : {cameraSizeSlider.Get(), cameraDistanceSlider.Get()})
        if (s)
            s->onValueChanged.Clear();
}

// Creates the controls and stores them in the widget's references. Init connects only what these
// references hold, so it has to run after this.
SceneObject& BuildCameraUtilsView(Transform& parent) {
    SceneObject& root = UiKit::Column(parent, "CameraUtilsWidget", 2);
    UICameraUtilsWidget& view = root.AddComponent<UICameraUtilsWidget>();
    SceneObject& cams = UiKit::Row(root.transform(), "Cameras");
    view.enumerateCamerasButton = &UiKit::Button(cams.transform(), "Cameras", 160);
    view.cameraDropdown = &UiKit::Dropdown(cams.transform(), 300);
    // Hidden until a search has found cameras to list.
    view.cameraDropdown->sceneObject().SetActive(false);
    SceneObject& presets = UiKit::Row(root.transform(), "Presets");
    view.presetsRow = &presets;
    view.presetsDropdown = &UiKit::Dropdown(presets.transform(), 300);
    view.applyPresetButton = &UiKit::Button(presets.transform(), "Apply", 140);
    // Adds a row with a name, a slider and a value label, and hands all three parts back through
    // the references. The label starts empty and is filled when a camera is chosen.
    auto sliderRow = [&root](const char* name, float min, float max, Ref<UiSlider>& slider,
                             Ref<UiLabel>& label, Ref<SceneObject>& rowRef) {
        SceneObject& row = UiKit::Row(root.transform(), name);
        rowRef = &row;
        UiKit::Size(UiKit::Text(row.transform(), name).sceneObject(), 140, -1);
        UiSlider& s = UiKit::Slider(row.transform(), 300);
        s.SetMinValue(min);
        s.SetMaxValue(max);
        slider = &s;
        UiLabel& value = UiKit::Text(row.transform(), "", UiKit::FontSize, UiAlignment::MiddleRight);
        UiKit::Size(value.sceneObject(), 80, -1);
        label = &value;
    };
    // One slider serves both camera modes, so its range has to suit an orthographic size as well
    // as a field of view. It starts above 0, which keeps the slider from setting a size of zero.
    sliderRow("Size", 0.1f, 120, view.cameraSizeSlider, view.cameraSizeLabel, view.sizeRow);
    sliderRow("Distance", -20, 20, view.cameraDistanceSlider, view.cameraDistanceLabel, view.distanceRow);
    return root;
}

} // namespace Modules::DevMenu
