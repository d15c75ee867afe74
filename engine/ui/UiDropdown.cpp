/*
 * Keeps a list of option strings and one chosen index, and builds the open list from ordinary UI
 * objects on each opening. A new index goes through Set, which clamps it, refreshes the caption
 * and raises the event if asked. Show puts a sheet under the outermost canvas, holding a panel
 * with one button per option, and remembers the sheet in shownList; Hide clears that reference and
 * destroys the tree. Options changed while the list is open appear at the next Show.
 */
#include "engine/ui/UiDropdown.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace Orvo {

void UiDropdown::SetOptions(std::vector<std::string> options) {
    list = std::move(options);
    // Fits the old index to the new list: index 4 with three new options becomes 2, and listeners
    // hear of it.
    Set(chosen, true);
    // Set returns early when the index stays the same, yet the text behind that index may have
    // changed.
    RefreshShownValue();
}

void UiDropdown::AddOptions(const std::vector<std::string>& options) {
    list.insert(list.end(), options.begin(), options.end());
    // The index stays valid, but the first options added to an empty list give the caption its
    // text.
    RefreshShownValue();
}

void UiDropdown::ClearOptions() {
    list.clear();
    Set(0, true);
    RefreshShownValue();
}

void UiDropdown::SetValue(int value) {
    Set(value, true);
}

void UiDropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void UiDropdown::Set(int value, bool notify) {
    // An empty list is handled apart: its upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    int next = list.empty() ? 0 : std::clamp(value, 0, static_cast<int>(list.size()) - 1);
    if (next == chosen)
        return;
    chosen = next;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(chosen);
}

void UiDropdown::RefreshShownValue() {
    if (UiLabel* caption = captionText.Get())
        caption->SetText(list.empty() ? std::string() : list[static_cast<size_t>(chosen)]);
}

void UiDropdown::OnEnable() {
    RefreshShownValue();
}

void UiDropdown::OnDisable() {
    Hide();
}

void UiDropdown::OnPointerClick(const UiPointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void UiDropdown::Show() {
    if (IsExpanded() || list.empty())
        return;
    // The loop does not stop at the first canvas, so the last one found is the outermost.
    UiCanvas* canvas = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (UiCanvas* c = t->GetComponent<UiCanvas>())
            canvas = c;
    if (!canvas)
        return;
    Transform& root = canvas->transform();
    Ref<UiDropdown> self(this);

    // A clear sheet over the whole canvas: a click beside the list closes it.
    SceneObject& blocker = sceneObject().scene().CreateObject("Dropdown List", &root);
    UiRect& blockerRect = blocker.AddComponent<UiRect>();
    blockerRect.SetAnchorMin({0, 0});
    blockerRect.SetAnchorMax({1, 1});
    blockerRect.SetSizeDelta({0, 0});
    blockerRect.SetAnchoredPosition({0, 0});
    blocker.AddComponent<UiImage>().SetColor(Color::clear());
    blocker.AddComponent<UiButton>().onClick += [self] {
        if (UiDropdown* d = self.Get())
            d->Hide();
    };

    UiRect& own = *GetComponent<UiRect>();
    // Taken into the canvas's local space, so the width includes any scaling between the canvas
    // and the control.
    auto corners = own.GetWorldCorners();
    Vector3 lowerLeft = root.InverseTransformPoint(corners[0]);
    Vector3 lowerRight = root.InverseTransformPoint(corners[3]);
    float width = lowerRight.x - lowerLeft.x;

    SceneObject& panel = sceneObject().scene().CreateObject("Options", &blocker.transform());
    UiRect& panelRect = panel.AddComponent<UiRect>();
    // With its pivot at the upper left, the panel hangs from the control's lower left corner.
    panelRect.SetPivot({0, 1});
    panelRect.SetSizeDelta({width, itemHeight * static_cast<float>(list.size())});
    panelRect.SetAnchoredPosition({lowerLeft.x, lowerLeft.y});
    panel.AddComponent<UiImage>().SetColor(listColor);

    for (size_t i = 0; i < list.size(); ++i) {
        SceneObject& item =
            sceneObject().scene().CreateObject("Item " + std::to_string(i), &panel.transform());
        UiRect& itemRect = item.AddComponent<UiRect>();
        itemRect.SetAnchorMin({0, 1});
        itemRect.SetAnchorMax({1, 1});
        itemRect.SetPivot({0.5f, 1});
        itemRect.SetSizeDelta({0, itemHeight});
        // With a height of 40, three items sit at 0, -40 and -80 in a panel 120 high.
        itemRect.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item.AddComponent<UiImage>().SetColor(Color(1, 1, 1, static_cast<int>(i) == chosen ? 0.35f : 0.0f));
        int index = static_cast<int>(i);
        item.AddComponent<UiButton>().onClick += [self, index] {
            if (UiDropdown* d = self.Get()) {
                // Closing first lets listeners of onValueChanged find the list closed, so they may
                // open it again.
                d->Hide();
                d->SetValue(index);
            }
        };
        SceneObject& text = sceneObject().scene().CreateObject("Text", &item.transform());
        UiRect& textRect = text.AddComponent<UiRect>();
        textRect.SetAnchorMin({0, 0});
        textRect.SetAnchorMax({1, 1});
        textRect.SetSizeDelta({-20, 0});
        textRect.SetAnchoredPosition({0, 0});
        UiLabel& label = text.AddComponent<UiLabel>();
        label.raycastTarget = false;
        label.SetFontSize(itemFontSize);
        label.SetAlignment(UiAlignment::MiddleLeft);
        label.SetColor(itemTextColor);
        label.SetText(list[i]);
    }
    shownList = blocker;
}

void UiDropdown::Hide() {
    SceneObject* shown = shownList.Get();
    shownList = nullptr;
    // Already going (the whole screen is being destroyed): nothing to take away.
    if (!shown || shown->destroyPending())
        return;
    // Takes the list out of view at once, whenever the destruction itself happens.
    shown->SetActive(false);
    Destroy(*shown);
}

void UiDropdown::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiDropdown>("UiDropdown");
    UiFields::SelectableFields(b);
    // The value is clamped to the options already held, so options must be set before it: against
    // an empty list, 2 would become 0.
    b.ORVO_FIELD(UiDropdown, captionText)
        .ORVO_FIELD(UiDropdown, itemHeight)
        .ORVO_FIELD(UiDropdown, itemFontSize)
        .ORVO_FIELD(UiDropdown, listColor)
        .ORVO_FIELD(UiDropdown, itemTextColor)
        .Property<std::vector<std::string>>(
            "options", [](const UiDropdown& t) { return t.options(); },
            [](UiDropdown& t, std::vector<std::string> v) { t.SetOptions(std::move(v)); })
        .Property<int>(
            "value", [](const UiDropdown& t) { return t.value(); },
            [](UiDropdown& t, int v) { t.SetValueWithoutNotify(v); });
}

} // namespace Orvo
