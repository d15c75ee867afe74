/*
 * Shows a mode's levels as pages that scroll sideways, using a small pool of LevelsGrid objects
 * that are moved and refilled as the player turns pages. Show measures the screen, builds one
 * empty slot per page between two side spaces, puts the content on the page to play and schedules
 * the first RebuildGrid. After that, each frame runs SettlePage, which glides the content to a
 * whole page, and OnScroll calls RebuildGrid only when the nearest page changes. PagePosition and
 * ClosestGridIndex are inverses built on the page width and spaceWidth, so both must be measured
 * before any paging.
 */
#include "game/shell/Screens/UiLevelSelection.h"

#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLayout.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

// A level button's table of looks: [{"state": 0, "actions": [{"ref": ...}, ...]}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Tumblix::Ui::LevelButtonStateInfo>> {
    using Actions = std::vector<Ref<Core::PropertyAction>>;
    static Json Write(const std::vector<Tumblix::Ui::LevelButtonStateInfo>& value, FieldContext& context) {
        Json list = Json::array();
        for (const auto& info : value)
            list.push_back({{"state", static_cast<int>(info.state)},
                            {"actions", FieldCodec<Actions>::Write(info.actions, context)}});
        return list;
    }
    // The table is built in a local and moved into value only at the end, so a throw part-way
    // leaves the old table as it was. An entry without "state" reads as 0, which is Completed, and
    // one without "actions" gets an empty list.
    static void Read(std::vector<Tumblix::Ui::LevelButtonStateInfo>& value, const Json& json,
                     FieldContext& context) {
        if (!json.is_array())
            throw JsonError("a table of states must be an array");
        std::vector<Tumblix::Ui::LevelButtonStateInfo> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            result[i].state = static_cast<Tumblix::Ui::LevelButtonState>(json[i].value("state", 0));
            if (json[i].contains("actions"))
                FieldCodec<Actions>::Read(result[i].actions, json[i]["actions"], context);
        }
        value = std::move(result);
    }
};

namespace Tumblix {

// Puts one level on this button. Buttons are reused for other levels when their page is refilled,
// so whatever differs between levels has to be set again here.
void LevelButton::SetInfo(std::function<void(int)> onClick, int levelIndex, Type type, int receivedStars,
                          bool shouldShowGemIcon) {
    // Indices count from 0 and players from 1: index 0 reads "1".
    if (Orvo::UiLabel* label = levelText.Get())
        label->SetText(std::to_string(levelIndex + 1));
    if (Orvo::UiButton* b = button.Get()) {
        // Without the clear, a refilled button would keep its earlier handler too, and one click
        // would report both the old level and the new one.
        b->onClick.Clear();
        b->onClick.Add([onClick, levelIndex] {
            if (onClick)
                onClick(levelIndex);
        });
    }
    if (Ui::LevelButtonItem* item = levelButtonItem.Get())
        item->SetState(type == Type::Locked    ? Ui::LevelButtonState::Locked
                       : type == Type::Current ? Ui::LevelButtonState::Open
                                               : Ui::LevelButtonState::Completed);
    // Stars light from the left: with receivedStars at 2, stars 0 and 1 are on and star 2 is off.
    for (size_t i = 0; i < stars.size(); ++i)
        if (Orvo::UiImage* star = stars[i].Get())
            star->sceneObject().SetActive(static_cast<int>(i) < receivedStars);
    if (Orvo::SceneObject* gem = gemIcon.Get())
        gem->SetActive(shouldShowGemIcon);
}

// Changes only interactivity and look; the click handler given by SetInfo stays, so an unlocked
// button reports its own level.
void LevelButton::UnlockButton() {
    if (Orvo::UiButton* b = button.Get())
        b->SetInteractable(true);
    if (Ui::LevelButtonItem* item = levelButtonItem.Get())
        item->SetState(Ui::LevelButtonState::Open);
}

void LevelButton::PlayShowAnimation(float delay) {
    if (Ui::ShowingAnimator* a = animator.Get()) {
        a->SetDelay(delay);
        a->Play();
    }
}

// Fills the page with levels from gridIndex * Capacity() on. With 12 buttons and 30 enabled
// levels, page 2 covers levels 24 to 29 in slots 0 to 5, and slots 6 to 11 are hidden.
void LevelsGrid::SetInfo(GameMode mode, int gridIndex, int lastOpenLevelIndex,
                         std::function<void(int)> onButtonClick) {
    // RebuildGrid tells shown pages from spare ones by this number, so it must change together
    // with the contents.
    Index = gridIndex;
    const int first = gridIndex * Capacity();
    const int end =
        std::min(first + Capacity(), LevelsRepository::LevelsContainer::GetEnabledLevelsCount(mode));
    int slot = 0;
    // An empty button reference still uses up its slot and its level, so the levels after it keep
    // their places.
    for (int level = first; level < end; ++level, ++slot) {
        LevelButton* button = buttons[static_cast<size_t>(slot)].Get();
        if (!button)
            continue;
        const std::optional<Player::Data::LevelInfo> info = Player::GetLevelInfo(mode, level);
        const bool passed = level < lastOpenLevelIndex;
        // Stars show only on passed levels that have a saved record; the current level shows none
        // even if a record exists.
        const int stars = passed && info ? info->receivedStars : 0;
        // With lastOpenLevelIndex at 5, levels 0 to 4 are passed, 5 is current and 6 onwards are
        // locked.
        const LevelButton::Type type = passed                        ? LevelButton::Type::Passed
                                       : level == lastOpenLevelIndex ? LevelButton::Type::Current
                                                                     : LevelButton::Type::Locked;
        const LevelsRepository::LevelsContainer::HeaderPtr header =
            LevelsRepository::LevelsContainer::GetEnabledHeader(mode, level);
        // A level never recorded counts as one whose gem is still to be collected.
        const bool gem = header && header->hasGem && (!info || !info->wasGemCollected);
        button->SetInfo(onButtonClick, level, type, stars, gem);
        button->sceneObject().SetActive(true);
        // SetInfo has just given the button its look by progress, so the debug unlock has to be
        // applied again after it.
        if (usedDebugUnlock)
            button->UnlockButton();
    }
    for (size_t i = static_cast<size_t>(std::max(slot, 0)); i < buttons.size(); ++i)
        if (LevelButton* button = buttons[i].Get())
            button->sceneObject().SetActive(false);
}

// Starts the buttons as a wave from the top left corner: the delay grows with the distance from
// button 0 in rows and columns. With 4 columns, button 6 is at row 1, column 2, so it waits
// defaultDelay plus about 2.24 times additionalDelayForDistance. Without a layout, all buttons
// count as one row.
void LevelsGrid::PlayShowAnimation() {
    const Orvo::UiGridLayout* grid = layout.Get();
    const int columns = grid ? grid->constraintCount : 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        const int row = columns > 0 ? index / columns : 0;
        const int column = columns > 0 ? index % columns : index;
        if (LevelButton* button = buttons[i].Get())
            button->PlayShowAnimation(defaultDelay +
                                      additionalDelayForDistance *
                                          std::sqrt(static_cast<float>(row * row + column * column)));
    }
}

// The flag outlives this call, so pages filled later by SetInfo are unlocked as well.
void LevelsGrid::UseDebugUnlock() {
    usedDebugUnlock = true;
    for (const Orvo::Ref<LevelButton>& b : buttons)
        if (LevelButton* button = b.Get())
            button->UnlockButton();
}

void UiLevelSelection::OnCreated() {
    OnceUnit<std::any>::OnCreated();
    if (Orvo::UiButton* b = backButton.Get())
        b->onClick.Add([this] { Hide({}); });
    // During a drag SettlePage returns early, so this handler is what refills pages under the
    // player's finger.
    if (Orvo::UiScrollView* scroll = scrollRect.Get())
        scroll->onValueChanged.Add([this](Orvo::Vector2) { OnScroll(); });
}

// The first grid stands for all pages. Zero means there is nothing to measure, and the paging code
// checks for it before dividing.
float UiLevelSelection::PageWidth() const {
    if (grids.empty() || !grids.front() || !grids.front()->RectTransform())
        return 0.0f;
    return grids.front()->RectTransform()->rect().width;
}

void UiLevelSelection::Show(GameMode mode, Callback onHided, std::function<void(GameMode, int)> onSelected) {
    OnceUnit<std::any>::Show(std::move(onHided));
    onLevelSelected = std::move(onSelected);
    // The first Show comes before the UI system has sized the canvas: the view's width, which the margins
    // and the scroll position derive from, is read from a laid-out screen.
    if (Orvo::UiCanvas* root = canvas.Get())
        root->UpdateGeometry();
    Orvo::UiLayout::Rebuild(transform());
    if (Orvo::UiScrollView* scroll = scrollRect.Get())
        scroll->StopMovement();
    // Drops a drag or glide left from the previous showing; otherwise SettlePage would pull the
    // content away from the page chosen below.
    dragging = false;
    settlingPage = -1;
    Orvo::UiRect* content = contentAnchor.Get();
    const float w = PageWidth();
    const float h = grids.empty() || !grids.front() || !grids.front()->RectTransform()
                        ? 0.0f
                        : grids.front()->RectTransform()->rect().height;
    // The side spaces are made once and kept for later showings. Each is half of what the view has
    // left beside a page, so the first and last pages can be centred too: a view of 1080 and a
    // page of 900 give 90.
    if (!wereSpacesCreated && content && spaceProtoform) {
        Orvo::UiRect* view = viewPort.Get();
        spaceWidth = ((view ? view->rect().width : w) - w) * 0.5f;
        Orvo::SceneObject& first = Orvo::Instantiate(spaceProtoform->sceneObject(), &content->transform());
        first.GetComponent<Orvo::UiRect>()->SetSizeDelta({spaceWidth, h});
        first.SetActive(true);
        // The second space is cloned from the first after sizing, so it has the same width.
        Orvo::Instantiate(first, &content->transform());
        wereSpacesCreated = true;
    }
    // An index of -1 lies outside every window, so RebuildGrid refills all the grids it needs.
    // Otherwise a grid that already held the same page number would keep the old mode or old
    // progress.
    for (const Orvo::Ref<LevelsGrid>& g : grids)
        if (LevelsGrid* grid = g.Get())
            grid->Index = -1;
    lastOpenLevelIndex = Player::GetLastLevelIndex(mode);
    const int n = LevelsRepository::LevelsContainer::GetEnabledLevelsCount(mode);
    currentMode = mode;
    // At least 1, because the page count and the opening page both divide by it.
    const int c = grids.empty() || !grids.front() ? 1 : std::max(grids.front()->Capacity(), 1);
    // The clamp covers both ends. With 30 levels of 12 a page, an index of 30 is taken as 29 and
    // opens page 2; with no levels at all, the result is page 0.
    const int k = std::max(std::min(lastOpenLevelIndex, n - 1), 0) / c;
    if (content)
        content->SetAnchoredPosition({PagePosition(k), content->anchoredPosition().y});
    // A part-filled page counts as a whole one: 30 / 12 is 2.5 and gives 3. The cast to double
    // keeps the division from dropping the fraction.
    gridsCount = static_cast<int>(std::ceil(static_cast<double>(n) / c));
    // Slots stay from one showing to the next, so only the difference is created or destroyed when
    // the mode has another number of pages.
    while (content && placeholderProtoform && static_cast<int>(placeholders.size()) != gridsCount) {
        if (static_cast<int>(placeholders.size()) < gridsCount) {
            Orvo::SceneObject& slot =
                Orvo::Instantiate(placeholderProtoform->sceneObject(), &content->transform());
            // Keeps the closing space last. When the content holds just the two spaces, the first
            // slot makes three children and goes to index 1, between them; the next makes four and
            // goes to index 2.
            slot.transform().SetSiblingIndex(content->transform().childCount() - 2);
            slot.SetActive(true);
            placeholders.emplace_back(slot.GetComponent<Orvo::UiRect>());
        } else {
            if (Orvo::UiRect* last = placeholders.back().Get())
                Orvo::Destroy(last->sceneObject());
            placeholders.pop_back();
        }
    }
    // The slots are placed now, so the pages can be moved onto them before the next layout pass.
    if (content)
        Orvo::UiLayout::Rebuild(content->transform());
    for (const Orvo::Ref<LevelsGrid>& g : grids)
        if (LevelsGrid* grid = g.Get())
            grid->PlayShowAnimation();
    // Marks the opening page as current, so OnScroll does not rebuild for it; the scheduled call
    // below does the first fill.
    lastClosestGridIndex = k;
    Orvo::Ref<UiLevelSelection> self(this);
    Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this,
        [self, k] {
            // The screen may be gone when the call comes, hence the reference instead of this.
            if (UiLevelSelection* screen = self.Get())
                screen->RebuildGrid(k);
        },
        0.0f, false);
    Showed();
}

// Solves PagePosition for the page. With a page width of 900 and spaces of 90, page 2 rests at
// -(900 * 2.5) - 90 = -2340, and (-450 + 2340 - 90) / 900 gives 2 back. The clamp holds the result
// on a real page when the content is pulled past either end.
int UiLevelSelection::ClosestGridIndex() const {
    const Orvo::UiRect* content = contentAnchor.Get();
    const float w = PageWidth();
    if (!content || w <= 0.0f || gridsCount <= 0)
        return 0;
    const float x = content->anchoredPosition().x;
    const int p = static_cast<int>(std::nearbyint((-0.5f * w - x - spaceWidth) / w));
    return std::clamp(p, 0, gridsCount - 1);
}

float UiLevelSelection::PagePosition(int page) const {
    return -(PageWidth() * (static_cast<float>(page) + 0.5f)) - spaceWidth;
}

void UiLevelSelection::OnFrame() {
    OnceUnit<std::any>::OnFrame();
    // Unscaled time keeps the glide at the same pace whatever the game's time scale.
    SettlePage(Orvo::Time::unscaledDeltaTime());
}

// Works in three stages: while the drag lasts it only remembers where it began, on the first frame
// after release it picks a target page, and from then on it moves the content there a little each
// frame.
void UiLevelSelection::SettlePage(float dt) {
    Orvo::UiScrollView* scroll = scrollRect.Get();
    Orvo::UiRect* content = contentAnchor.Get();
    const float w = PageWidth();
    if (!scroll || !content || gridsCount <= 0 || w <= 0.0f)
        return;
    const Orvo::Vector2 position = content->anchoredPosition();
    if (scroll->isDragging()) {
        if (!dragging) {
            dragging = true;
            dragStartPage = ClosestGridIndex();
            dragStartX = position.x;
        }
        // A new drag cancels a glide still under way.
        settlingPage = -1;
        return;
    }
    if (dragging) {
        // Let go: the page nearest, or the next one the way the drag went when it went far or fast enough.
        dragging = false;
        int target = ClosestGridIndex();
        const float moved = position.x - dragStartX;
        const float speed = scroll->velocity().x;
        // The extra step is added only if the nearest page is still the one the drag began on; a
        // longer drag has already changed it. With a width of 900 the limit is 135, so a move of
        // -200 from page 1 turns to page 2. Content moving left means a higher page, and distance
        // decides the direction over speed when both are past their limits.
        if (target == dragStartPage &&
            (std::fabs(moved) > w * PageTurnShare || std::fabs(speed) > FlickSpeed))
            target += (std::fabs(moved) > w * PageTurnShare ? moved : speed) < 0.0f ? 1 : -1;
        // At the first or last page the step may lead outside, and the clamp makes the content
        // glide back instead.
        settlingPage = std::clamp(target, 0, gridsCount - 1);
        scroll->StopMovement();
    }
    if (settlingPage < 0)
        return;
    const float goal = PagePosition(settlingPage);
    // Each frame closes part of the remaining gap: at 60 frames a second, 12 / 60 = 0.2 of it. The
    // cap of 1 stops a frame longer than 1/12 second from overshooting.
    float x = position.x + (goal - position.x) * std::min(1.0f, dt * SettleRate);
    // The gap shrinks by a share and would linger near zero, so the last half unit is jumped and
    // the glide ends.
    if (std::fabs(goal - x) < 0.5f) {
        x = goal;
        settlingPage = -1;
    }
    // Clears the scroll view's own speed so that it does not compete with the glide.
    scroll->StopMovement();
    content->SetAnchoredPosition({x, position.y});
    OnScroll();
}

void UiLevelSelection::OnScroll() {
    const int p = ClosestGridIndex();
    if (p != lastClosestGridIndex) {
        RebuildGrid(p);
        lastClosestGridIndex = p;
    }
}

// Shows a window of up to three pages around c, reusing grids that have fallen outside it. At the
// ends the window shifts inwards: of 5 pages, c = 0 gives 0 to 2, c = 2 gives 1 to 3 and c = 4
// gives 2 to 4. Turning from page 0 to 1 therefore needs no refill.
void UiLevelSelection::RebuildGrid(int c) {
    if (gridsCount <= 0)
        return;
    int first = std::max(0, c - 1);
    int last = std::min(gridsCount - 1, c + 1);
    if (c == 0) {
        first = 0;
        last = std::min(2, gridsCount - 1);
    } else if (c == gridsCount - 1) {
        first = std::max(0, gridsCount - 3);
        last = gridsCount - 1;
    }
    auto outside = [&](const LevelsGrid& grid) { return grid.Index < first || grid.Index > last; };
    Orvo::Ref<UiLevelSelection> self(this);
    // Mode and callback are read when the click happens, not when the page is filled.
    auto click = [self](int levelIndex) {
        UiLevelSelection* screen = self.Get();
        if (screen && screen->onLevelSelected)
            screen->onLevelSelected(screen->currentMode, levelIndex);
    };
    for (int g = first; g <= last; ++g) {
        // Pages already in place are left alone, so only pages entering the window cost a refill.
        const bool shown = std::any_of(grids.begin(), grids.end(),
                                       [g](const Orvo::Ref<LevelsGrid>& r) { return r && r->Index == g; });
        if (shown)
            continue;
        for (const Orvo::Ref<LevelsGrid>& r : grids) {
            LevelsGrid* grid = r.Get();
            if (!grid || !outside(*grid))
                continue;
            // The slot's position is valid only after the layout rebuild in Show.
            Orvo::UiRect* slot =
                static_cast<size_t>(g) < placeholders.size() ? placeholders[g].Get() : nullptr;
            if (slot && grid->RectTransform())
                grid->RectTransform()->SetAnchoredPosition(slot->anchoredPosition());
            // This sets the grid's Index to g, inside the window, so the same grid is not taken
            // again for the next page.
            grid->SetInfo(currentMode, g, lastOpenLevelIndex, click);
            grid->sceneObject().SetActive(true);
            break;
        }
    }
    // Grids left over, as when a mode has fewer pages than there are grids, must not stay visible
    // with old levels.
    for (const Orvo::Ref<LevelsGrid>& r : grids)
        if (LevelsGrid* grid = r.Get(); grid && outside(*grid))
            grid->sceneObject().SetActive(false);
}

void Ui::LevelButtonItem::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Ui::LevelButtonItem>("LevelButtonItem").ORVO_FIELD(Ui::LevelButtonItem, states);
}

void LevelButton::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<LevelButton>("LevelButton")
        .ORVO_FIELD(LevelButton, button)
        .ORVO_FIELD(LevelButton, levelText)
        .ORVO_FIELD(LevelButton, stars)
        .ORVO_FIELD(LevelButton, levelButtonItem)
        .ORVO_FIELD(LevelButton, gemIcon)
        .ORVO_FIELD(LevelButton, animator);
}

// Index and the debug flag are running state and stay out of the table.
void LevelsGrid::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<LevelsGrid>("LevelsGrid")
        .ORVO_FIELD(LevelsGrid, rectTransform)
        .ORVO_FIELD(LevelsGrid, defaultDelay)
        .ORVO_FIELD(LevelsGrid, additionalDelayForDistance)
        .ORVO_FIELD(LevelsGrid, buttons)
        .ORVO_FIELD(LevelsGrid, layout);
}

// The slots, the space width and the paging state are left out because Show and the scrolling code
// work them out.
void UiLevelSelection::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiLevelSelection>("UiLevelSelection");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiLevelSelection, backButton)
        .ORVO_FIELD(UiLevelSelection, gemsLabel)
        .ORVO_FIELD(UiLevelSelection, scrollRect)
        .ORVO_FIELD(UiLevelSelection, grids)
        .ORVO_FIELD(UiLevelSelection, placeholderProtoform)
        .ORVO_FIELD(UiLevelSelection, spaceProtoform)
        .ORVO_FIELD(UiLevelSelection, contentAnchor)
        .ORVO_FIELD(UiLevelSelection, viewPort);
}

} // namespace Tumblix
