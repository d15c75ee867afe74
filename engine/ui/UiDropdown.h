#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

#include <string>
#include <vector>

namespace Orvo {

class SceneObject;
class TypeRegistry;
class UiLabel;

// A choice among text options. A click opens a list of the options under the control (in front of the
// whole canvas); choosing one closes it and selects it; a click beside the list closes it unchanged.
class UiDropdown final : public UiSelectable, public IUiPointerClickHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    MulticastDelegate<int> onValueChanged;
    // Shows the chosen option's text.
    Ref<UiLabel> captionText;
    // Height of one line of the list, in canvas units.
    float itemHeight = 40.0f;
    int itemFontSize = 24;
    Color listColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};

    const std::vector<std::string>& options() const { return list; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return chosen; }
    // Clamped to the options; raises onValueChanged only when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(shownList); }
    void Show();
    void Hide();

    void OnPointerClick(const UiPointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    std::vector<std::string> list;
    int chosen = 0;
    Ref<SceneObject> shownList;
};

} // namespace Orvo
