/*
 * Drives a grid of skin panels and a figure in the world that wears the chosen skin. Showing the
 * screen fits the columns, places the figure and starts a routine that fills the panels in sorted
 * order, reusing those made for an earlier show. Clicks reach the screen through callbacks given
 * to each panel; they spend gems, change the worn skin in Player and move the preview. A panel's
 * look is derived from Player and the purchase record, so Refresh has to run after Player changes.
 */
#include "game/shell/Screens/SkinsScreen.h"

#include "engine/base/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/NewMarks.h"
#include "game/shell/Skins/Skins.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Tumblix::Skin {

namespace {

// An unset or dead reference is skipped, so a panel may leave out optional parts. This overload is
// preferred for scene objects; the template below handles components by switching the object they
// sit on.
void SetActive(const Orvo::Ref<Orvo::SceneObject>& object, bool value) {
    if (Orvo::SceneObject* o = object.Get())
        o->SetActive(value);
}

template <class T>
void SetActive(const Orvo::Ref<T>& component, bool value) {
    if (T* c = component.Get())
        c->sceneObject().SetActive(value);
}

} // namespace

// Puts the figure on the line from the camera to the UI point, at a fixed distance from the
// camera. With the camera at (0, 0, 0), the UI point at (0, 0, 999) and an offset of 10, it stands
// at (0, 0, 10), so it appears over that point whatever the canvas distance.
void CustomizationZubboPreview::Show(SkinType skin, Orvo::Vector3 cameraPosition, Orvo::Vector3 uiPosition) {
    Orvo::Vector3 direction = uiPosition - cameraPosition;
    const float length = direction.Magnitude();
    // Camera and UI point can coincide; a zero direction avoids dividing by zero and leaves the
    // figure at the camera's position.
    direction = length < 0.00001f ? Orvo::Vector3{} : direction / length;
    transform().SetPosition(cameraPosition + direction * zubboOffsetFromCamera);
    if (CharacterView* v = view.Get()) {
        v->transform().LookAt(cameraPosition);
        v->Apply(Skins::GetConfig(skin));
    }
    shown = skin;
    sceneObject().SetActive(true);
}

void CustomizationZubboPreview::Hide() {
    sceneObject().SetActive(false);
}

void CustomizationZubboPreview::PlayAnimationSelect(SkinType skin) {
    if (Orvo::Animator* a = animator.Get())
        a->SetTrigger(OnChooseTrigger);
    // Set at once, so Shown() gives the new skin even while the figure still waits out
    // applySkinDelay in the old one.
    shown = skin;
    // The delayed call may run after the figure is gone, so it holds a Ref rather than this.
    Orvo::Ref<CustomizationZubboPreview> self(this);
    auto apply = [self, skin] {
        if (CustomizationZubboPreview* p = self.Get())
            if (CharacterView* v = p->view.Get())
                v->Apply(Skins::GetConfig(skin));
    };
    if (applySkinDelay <= 0.0f)
        apply();
    else
        Core::Scheduler::Run(apply, applySkinDelay);
}

void CustomizationZubboPreview::PlayAnimationBuy() {
    if (Orvo::Animator* a = animator.Get())
        a->SetTrigger(OnBuyTrigger);
}

// Connects the three buttons to the screen's actions, each of which receives this panel.
// PanelRoutine calls it once, when the panel is made; later shows only change the panel's type,
// and the handlers stay valid because the screen reads Type() at click time.
void SkinPanel::Init(Action onClickShowPreview, Action onClickBuy, Action onClickSelect) {
    auto wire = [this](const Orvo::Ref<Orvo::UiButton>& button, Action action) {
        if (Orvo::UiButton* b = button.Get())
            b->onClick.Add([this, action] {
                // An empty std::function throws when called, so an action that was not given is
                // skipped.
                if (action)
                    action(*this);
            });
    };
    wire(showPreviewButton, std::move(onClickShowPreview));
    wire(buyButton, std::move(onClickBuy));
    wire(selectButton, std::move(onClickSelect));
}

void SkinPanel::SetType(SkinType value) {
    type = value;
    const SkinPurchase* purchase = Skins::GetPurchase(type);
    if (Orvo::UiImage* i = icon.Get(); i && purchase && !purchase->icon.empty())
        i->SetSprite(Orvo::LoadUiSprite(purchase->icon));
    if (Orvo::UiLabel* name = nameText.Get(); name && purchase) {
        std::string text = purchase->analyticsKey;
        // Converts byte by byte. The unsigned char parameter matters, because toupper is undefined
        // for negative char values.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        name->SetText(text);
    }
    Refresh();
}

// Rebuilds the whole look from the current state. The state-dependent parts are first switched off
// and the icon tint reset, then one branch turns on what applies; without that reset, a panel that
// was just bought or given another type would keep parts of its former look.
void SkinPanel::Refresh() {
    SetActive(selectedMark, type == Player::CurrentSkin());
    const bool isNew = NewMarks::ShouldShow(type);
    SetActive(newMark, isNew);
    // Shown on screen now: the mark stays until the next refresh, the skin counts as seen.
    if (isNew && sceneObject().activeInHierarchy())
        NewMarks::Show(type);
    SetActive(buyButton, false);
    SetActive(dailyBonusPanel, false);
    SetActive(needStarsPanel, false);
    SetActive(selectButton, false);
    if (Orvo::UiImage* i = icon.Get())
        i->SetColor(Orvo::Color{1, 1, 1, 1});

    const SkinPurchase* purchase = Skins::GetPurchase(type);
    // A skin with no purchase record counts as Included, so the branches below that read purchase
    // are reached only when it is not null.
    const auto kind = purchase ? purchase->type : SkinPurchase::Type::Included;
    const bool owned = Player::IsSkinUnlocked(type);
    auto setBack = [this](Orvo::Color color) {
        if (Orvo::UiImage* b = back.Get())
            b->SetColor(color);
    };
    auto setInteractable = [this](bool value) {
        if (Orvo::UiButton* b = showPreviewButton.Get())
            b->SetInteractable(value);
    };
    auto grey = [this] {
        if (Orvo::UiImage* i = icon.Get())
            i->SetColor(grascaleColor);
    };
    // Ownership is tested first, so a calendar or star skin that has been unlocked looks like any
    // other owned one. The select button is left out on the previewed panel.
    if (owned || kind == SkinPurchase::Type::Included) {
        setBack(onPreview ? onPreviewBack : availableBack);
        setInteractable(true);
        SetActive(selectButton, !onPreview);
    } else if (kind == SkinPurchase::Type::DailyReward) {
        // No preview click while locked: the calendar is the way to this skin, so neither a price
        // nor a star count is shown.
        setBack(lockBack);
        setInteractable(false);
        SetActive(dailyBonusPanel, true);
        grey();
    } else if (Player::GetEarnedStars() < purchase->needStars) {
        // Still short of stars. With 12 earned and 30 needed the label reads "12/30"; at exactly
        // 30 this branch is passed over and the skin goes on sale.
        setBack(lockBack);
        setInteractable(false);
        SetActive(needStarsPanel, true);
        if (Orvo::UiLabel* t = needStarsText.Get())
            t->SetText(Orvo::Format(FormatNeedStars, Player::GetEarnedStars(), purchase->needStars));
        grey();
    } else {
        // For sale: the preview button stays active as well, because the screen turns a click on a
        // locked panel into a purchase.
        setBack(availableBack);
        setInteractable(true);
        SetActive(buyButton, true);
        if (Orvo::UiLabel* t = priceText.Get())
            t->SetText(std::to_string(purchase->price));
    }
}

void SkinPanel::Show() {
    Refresh();
    if (Ui::ShowingAnimator* a = animator.Get())
        a->Play();
}

// The early return saves a full Refresh when the flag does not change.
void SkinPanel::Preview(bool value) {
    if (onPreview == value)
        return;
    onPreview = value;
    Refresh();
}

// Turns the Locker object on for the given time. The timer holds a Ref to it, not the panel, so it
// does nothing if the object has gone by then.
void SkinPanel::Disable(float duration) {
    SetActive(Locker, true);
    Orvo::Ref<Orvo::SceneObject> locker = Locker;
    Core::Scheduler::Run(
        [locker] {
            if (Orvo::SceneObject* o = locker.Get())
                o->SetActive(false);
        },
        duration);
}

void SkinPanel::SetAnimatorTargetScale(Orvo::Vector3 scale) {
    if (Ui::ShowingAnimator* a = animator.Get())
        a->SetTargetScale(scale);
}

// Runs the base set-up, connects the back button and makes the figure's single copy, which later
// shows reuse.
void SkinsScreen::OnCreated() {
    OnceUnit<std::any>::OnCreated();
    if (Orvo::UiButton* b = backButton.Get())
        b->onClick.Add([this] { Hide({}); });
    if (CustomizationZubboPreview* p = previewProtoform.Get()) {
        // In the world, not under the canvas; it lives as long as the screen does.
        Orvo::SceneObject& copy = Orvo::Instantiate(p->sceneObject(), nullptr);
        copy.engine().DontDestroyOnLoad(copy);
        preview = Orvo::Ref<CustomizationZubboPreview>(copy.GetComponent<CustomizationZubboPreview>());
        // Kept inactive until ShowPreview places and dresses it.
        copy.SetActive(false);
    }
}

// Picks the column count from the widths, or shrinks the cells to keep MinColumsCount columns. It
// scales cellSize in place, so a second run on a narrow view would shrink the cells again; Show
// therefore calls it once.
void SkinsScreen::FitColumns() {
    Orvo::UiGridLayout* grid = gridLayout.Get();
    Orvo::UiScrollView* scroll = skinScroll.Get();
    SkinPanel* sample = skinPanelProtoform.Get();
    if (!grid || !scroll || !sample)
        return;
    const float P = sample->sceneObject().GetComponent<Orvo::UiRect>()->rect().width;
    const float S = scroll->sceneObject().GetComponent<Orvo::UiRect>()->rect().width;
    const float L = grid->padding.left;
    const float R = grid->padding.right;
    const float G = grid->spacing.x;
    // n columns take n * P + (n - 1) * G, hence the extra G on top. With S = 700, L = R = 10, P =
    // 200 and G = 20, that is 700 / 220, so 3 columns.
    const int columns = static_cast<int>(std::floor((S - L - R + G) / (P + G)));
    grid->constraint = Orvo::UiGridConstraint::FixedColumnCount;
    if (columns >= MinColumsCount) {
        grid->constraintCount = columns;
        return;
    }
    grid->constraintCount = MinColumsCount;
    // Two gaps lie between three columns. With S = 500 and the other widths as above, only 2
    // columns fit, so w = (500 - 20 - 40) / 3, about 147, and the scale s is about 0.73.
    const float w = (S - L - R - 2 * G) / MinColumsCount;
    if (w < P && P > 0.0f) {
        const float s = w / P;
        // Panels receive this scale when they are made, so it must be set before PanelRoutine
        // creates the first one.
        targetScale = {s, s, s};
        grid->cellSize = {grid->cellSize.x * s, grid->cellSize.y * s};
    }
}

// Splits the catalogue into reachable skins, locked skins that need stars and the remaining locked
// ones, then merges the last two by a fractional key. A locked calendar skin with a star
// requirement is ranked among the star skins.
std::vector<SkinType> SkinsScreen::SortedSkins() {
    struct Entry {
        SkinType type;
        const SkinPurchase* purchase;
        double key = 0;
    };
    std::vector<SkinType> reachable;
    std::vector<Entry> stars;
    std::vector<Entry> rest;
    const int earned = Player::GetEarnedStars();
    for (SkinType type : Skins::SkinTypes) {
        const SkinPurchase* purchase = Skins::GetPurchase(type);
        const bool calendar = purchase && purchase->type == SkinPurchase::Type::DailyReward;
        const int need = purchase ? purchase->needStars : 0;
        // Reachable means owned, or not from the calendar and with enough stars; such a skin may
        // still have to be paid for.
        if (Player::IsSkinUnlocked(type) || (!calendar && need <= earned))
            reachable.push_back(type);
        else if (need > 0)
            stars.push_back({type, purchase});
        else
            rest.push_back({type, purchase});
    }
    // Entries get here only with need > 0, which implies a purchase record, so the pointer is not
    // null.
    std::stable_sort(stars.begin(), stars.end(), [](const Entry& a, const Entry& b) {
        return a.purchase->needStars < b.purchase->needStars;
    });
    for (size_t k = 0; k < stars.size(); ++k)
        stars[k].key = static_cast<double>(k);
    // Spreads the rest over the range of star keys. With 4 star skins (keys 0 to 3) and 2 others,
    // the others get 0 and 2. If there are no star skins, every key is 0 and catalogue order
    // stays.
    for (size_t j = 0; j < rest.size(); ++j)
        rest[j].key =
            static_cast<double>(j) / static_cast<double>(rest.size()) * static_cast<double>(stars.size());
    std::vector<Entry> joined = stars;
    joined.insert(joined.end(), rest.begin(), rest.end());
    // Star skins were put in first and the sort is stable, so on equal keys the star skin leads.
    // The example above gives star, other, star, star, other, star.
    std::stable_sort(joined.begin(), joined.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (const Entry& e : joined)
        reachable.push_back(e.type);
    return reachable;
}

// The base call comes first because it clears the hiding flag, without which Hide would be ignored
// on a second show. The columns are fitted before the routine starts, since new panels take their
// scale from that step.
void SkinsScreen::Show(Callback onHided) {
    OnceUnit<std::any>::Show(std::move(onHided));
    if (!columnsFitted) {
        FitColumns();
        columnsFitted = true;
    }
    // Far behind the hero, so the preview figure is drawn in front of the screen.
    if (Orvo::UiCanvas* c = canvas.Get())
        if (Orvo::Camera* camera = Orvo::Camera::main())
            c->planeDistance = camera->farClipPlane - 1.0f;
    ShowPreview();
    StartRoutine(PanelRoutine());
    GameAnalytics::SendCustomizationShowEvent();
    Showed();
}

// Places the figure at the preview spot in the worn skin. Without a main camera the origin stands
// in for its position, and without previewTransform the screen's own position is used.
void SkinsScreen::ShowPreview() {
    CustomizationZubboPreview* p = preview.Get();
    if (!p)
        return;
    Orvo::Camera* camera = Orvo::Camera::main();
    const Orvo::Vector3 cameraPosition = camera ? camera->transform().position() : Orvo::Vector3{};
    // The canvas was hidden until now and has just been moved back: placed and laid out only on the next
    // frame, so its spot would still be where it was (or in pixels) without placing it here first.
    if (Orvo::UiCanvas* c = canvas.Get()) {
        c->UpdateGeometry();
        Orvo::UiLayout::Rebuild(c->transform());
    }
    const Orvo::Vector3 at =
        previewTransform ? previewTransform->transform().position() : transform().position();
    p->Show(Player::CurrentSkin(), cameraPosition, at);
}

void SkinsScreen::HidePreview() {
    if (CustomizationZubboPreview* p = preview.Get())
        p->Hide();
}

// Fills the grid one panel at a time. Panels from earlier shows are reused by index and may get
// another skin, as the order changes with stars and purchases. A delay of zero skips its co_await,
// so with both delays at zero the grid is filled without a pause.
Orvo::Routine SkinsScreen::PanelRoutine() {
    // A reused panel may now stand for another skin, so the old selection is dropped and found
    // again in the loop.
    selectedSkinPanel = {};
    // Zero scale keeps reused panels out of sight until their turn comes.
    for (const Orvo::Ref<SkinPanel>& panel : panels)
        if (SkinPanel* p = panel.Get())
            p->transform().SetLocalScale({0, 0, 0});
    if (firstAppearDelay > 0.0f)
        co_await Orvo::AwaitSeconds(firstAppearDelay);
    const std::vector<SkinType> sorted = SortedSkins();
    Orvo::UiScrollView* scroll = skinScroll.Get();
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Indexes are visited in order, so a missing panel is the next one to append, and
        // panels[i] exists after this block.
        if (i >= panels.size()) {
            SkinPanel* sample = skinPanelProtoform.Get();
            if (!sample || !scroll || !scroll->content)
                co_return;
            Orvo::SceneObject& copy = Orvo::Instantiate(sample->sceneObject(), &scroll->content->transform());
            copy.SetActive(true);
            SkinPanel* made = copy.GetComponent<SkinPanel>();
            made->Init([this](SkinPanel& p) { OnShowPreviewClick(p); }, [this](SkinPanel& p) { Buy(p); },
                       [this](SkinPanel& p) {
                           Select(p);
                           PreviewPanel(p);
                       });
            made->SetAnimatorTargetScale(targetScale);
            panels.emplace_back(made);
        }
        SkinPanel* panel = panels[i].Get();
        if (!panel)
            continue;
        // The type goes in before Show, whose Refresh reads it.
        panel->SetType(sorted[i]);
        panel->Show();
        // The worn skin's panel becomes the selected one directly, not through Select, which would
        // set the skin again and send a select event just for opening the screen.
        if (sorted[i] == Player::CurrentSkin()) {
            selectedSkinPanel = panels[i];
            PreviewPanel(*panel);
        }
        if (appearDelay > 0.0f)
            co_await Orvo::AwaitSeconds(appearDelay);
    }
}

// A click on a locked skin goes to Buy; an owned or included one is worn and previewed straight
// away.
void SkinsScreen::OnShowPreviewClick(SkinPanel& panel) {
    const SkinPurchase* purchase = Skins::GetPurchase(panel.Type());
    const bool included = !purchase || purchase->type == SkinPurchase::Type::Included;
    if (!Player::IsSkinUnlocked(panel.Type()) && !included) {
        Buy(panel);
        return;
    }
    Select(panel);
    PreviewPanel(panel);
}

// Gems are taken first, and a failed payment ends here with the skin still locked. The skin is
// unlocked before Select, so the Refresh in Select already draws the panel as owned.
void SkinsScreen::Buy(SkinPanel& panel) {
    const SkinPurchase* purchase = Skins::GetPurchase(panel.Type());
    if (!purchase || !Player::TryRemoveGems(purchase->price, GameAnalytics::SpentGemsTarget::Skin))
        return;
    Player::BuySkin(panel.Type(), GameAnalytics::ItemGetType::Gems);
    Select(panel);
    // PreviewPanel does nothing for the panel already on preview, so in that case the buy
    // animation is played instead of the choose animation.
    if (previewSkinPanel.Get() != &panel)
        PreviewPanel(panel);
    else if (CustomizationZubboPreview* p = preview.Get())
        p->PlayAnimationBuy();
}

// Makes the panel's skin the worn one. Player is updated before either Refresh, because both
// panels compare their type with CurrentSkin() to show or hide the selected mark.
void SkinsScreen::Select(SkinPanel& panel) {
    if (selectedSkinPanel.Get() == &panel)
        return;
    Player::SetCurrentSkin(panel.Type());
    if (SkinPanel* previous = selectedSkinPanel.Get())
        previous->Refresh();
    selectedSkinPanel = Orvo::Ref<SkinPanel>(&panel);
    panel.Refresh();
    const SkinPurchase* purchase = Skins::GetPurchase(Player::CurrentSkin());
    GameAnalytics::SendCustomizationSelectEvent(purchase ? purchase->analyticsKey : std::string());
}

// Moves the preview highlight to this panel, briefly locks the grid and changes the figure's skin.
// It leaves the worn skin alone; callers that want both call Select first.
void SkinsScreen::PreviewPanel(SkinPanel& panel) {
    if (previewSkinPanel.Get() == &panel)
        return;
    if (SkinPanel* previous = previewSkinPanel.Get())
        previous->Preview(false);
    previewSkinPanel = Orvo::Ref<SkinPanel>(&panel);
    panel.Preview(true);
    for (const Orvo::Ref<SkinPanel>& p : panels)
        if (SkinPanel* each = p.Get())
            each->Disable(durationDisableSkinPanelAfterClick);
    // Loading is requested before the figure asks for the same config in PlayAnimationSelect.
    Skins::LoadConfigAsync(panel.Type());
    if (CustomizationZubboPreview* p = preview.Get())
        p->PlayAnimationSelect(panel.Type());
}

// Repeats the base class's guard, because the work below comes before the base call: without it, a
// second request in the same frame would send the skip event twice.
void SkinsScreen::Hide(std::any result) {
    if (IsHiding() || !sceneObject().activeSelf())
        return;
    // The figure is not a child of the screen, so deactivating the screen would leave it standing
    // there.
    HidePreview();
    GameAnalytics::SendCustomizationSkipEvent();
    OnceUnit<std::any>::Hide(std::move(result));
}

void CustomizationZubboPreview::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<CustomizationZubboPreview>("CustomizationZubboPreview")
        .ORVO_FIELD(CustomizationZubboPreview, animator)
        .ORVO_FIELD(CustomizationZubboPreview, view)
        .ORVO_FIELD(CustomizationZubboPreview, zubboOffsetFromCamera)
        .ORVO_FIELD(CustomizationZubboPreview, applySkinDelay);
}

void SkinPanel::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<SkinPanel>("SkinPanel")
        .ORVO_FIELD(SkinPanel, animator)
        .ORVO_FIELD(SkinPanel, icon)
        .ORVO_FIELD(SkinPanel, nameText)
        .ORVO_FIELD(SkinPanel, grascaleColor)
        .ORVO_FIELD(SkinPanel, showPreviewButton)
        .ORVO_FIELD(SkinPanel, dailyBonusPanel)
        .ORVO_FIELD(SkinPanel, newMark)
        .ORVO_FIELD(SkinPanel, selectButton)
        .ORVO_FIELD(SkinPanel, selectedMark)
        .ORVO_FIELD(SkinPanel, needStarsPanel)
        .ORVO_FIELD(SkinPanel, needStarsText)
        .ORVO_FIELD(SkinPanel, buyButton)
        .ORVO_FIELD(SkinPanel, priceText)
        .ORVO_FIELD(SkinPanel, back)
        .ORVO_FIELD(SkinPanel, onPreviewBack)
        .ORVO_FIELD(SkinPanel, availableBack)
        .ORVO_FIELD(SkinPanel, lockBack)
        .ORVO_FIELD(SkinPanel, Locker);
}

// Adds the fields shared by UI units before the screen's own. The panel list, the selection and
// the fitted scale are built while running and stay out of the table.
void SkinsScreen::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<SkinsScreen>("SkinsScreen");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(SkinsScreen, previewProtoform)
        .ORVO_FIELD(SkinsScreen, backButton)
        .ORVO_FIELD(SkinsScreen, gemsLabel)
        .ORVO_FIELD(SkinsScreen, skinPanelProtoform)
        .ORVO_FIELD(SkinsScreen, skinScroll)
        .ORVO_FIELD(SkinsScreen, gridLayout)
        .ORVO_FIELD(SkinsScreen, previewTransform)
        .ORVO_FIELD(SkinsScreen, durationDisableSkinPanelAfterClick)
        .ORVO_FIELD(SkinsScreen, firstAppearDelay)
        .ORVO_FIELD(SkinsScreen, appearDelay);
}

} // namespace Tumblix::Skin
