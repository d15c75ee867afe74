/*
 * Lists the game's screens and popups as buttons, each of which opens one with sample arguments.
 * Awake turns the table from Entries into copies of a prototype button, and a press reaches the
 * screen through its single instance. Awake also subscribes to events that some popups raise, so
 * that they can be closed here without the scenes that usually respond. currentElement remembers
 * the free skin popup, which OnLoadMenu then closes.
 */
#include "tools/devmenu/GameDev/UiShowcase.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Records/Reward.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Skins/Skins.h"

namespace Tumblix::Showcase {

// The action is added to the button's handlers rather than replacing them, so Init is meant to run
// once per copy. A missing label or button is skipped.
void ShowButton::Init(const std::string& text, std::function<void()> onClick) {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
    if (Orvo::UiButton* b = button.Get())
        b->onClick.Add(std::move(onClick));
}

namespace {

// Each screen through its single instance; a missing template shows nothing.
template <class T, class F>
void With(F&& f) {
    if (T* screen = T::Protoform.Instance())
        f(*screen);
}

template <class T>
void HideIfShown() {
    // Looks for an existing instance before asking for it, and hides it when its own object is
    // active. An event about a screen that is not on show therefore changes nothing.
    if (T::Protoform.HasInstance())
        if (T* screen = T::Protoform.Instance(); screen && screen->sceneObject().activeSelf())
            screen->Hide({});
}

void ShowLevelComplete(bool isLastLevel) {
    With<UiLevelComplete>([&](UiLevelComplete& p) { p.Show(nullptr, nullptr, 0, 0, 3, 3, isLastLevel); });
}

} // namespace

// The order of this table is the order in which the buttons are made. An action runs on a later
// press, long after this call has returned, so it must not hold references to locals here; to add
// a screen, add an entry.
std::vector<UiShowcase::Entry> UiShowcase::Entries(UiShowcase& showcase) {
    // The last action needs the showcase when it is pressed, so it keeps a copy of this Ref and
    // tests it then, instead of holding the bare reference.
    Orvo::Ref<UiShowcase> self(&showcase);
    return {
        {"Lucky Spin Screen",
         [] {
             With<LuckySpinScreen>([](LuckySpinScreen& s) {
                 // The screen gets a callback that hides it, because no caller is waiting here to
                 // move on to something else.
                 s.Show(
                     std::nullopt, nullptr, [] { HideIfShown<LuckySpinScreen>(); }, nullptr);
             });
         }},
        {"Skins Screen", [] { With<Skin::SkinsScreen>([](Skin::SkinsScreen& s) { s.Show(nullptr); }); }},
        {"Ui Main Menu", [] { With<UiMainMenu>([](UiMainMenu& s) { s.Show(GameMode::None, nullptr); }); }},
        {"Ui Main Menu (Unlock Ricochet)",
         [] { With<UiMainMenu>([](UiMainMenu& s) { s.Show(GameMode::Ricochet, nullptr); }); }},
        {"Ui Settings", [] { With<UiSettings>([](UiSettings& s) { s.Show(nullptr); }); }},
        {"Ui Level Selection",
         [] {
             With<UiLevelSelection>([](UiLevelSelection& s) {
                 // Picking a level just hides the screen; the chosen mode and index are ignored,
                 // so no level starts.
                 s.Show(GameMode::Classic, nullptr, [](GameMode, int) { HideIfShown<UiLevelSelection>(); });
             });
         }},
        {"Ui Calendar", [] { With<UiCalendar>([](UiCalendar& s) { s.Show(false, nullptr); }); }},
        {"Ui Daily Reward (Gems)",
         [] {
             With<UiDailyReward>([](UiDailyReward& s) {
                 s.Show(nullptr, Reward{Reward::Type::Gems, 999}, 1);
             });
         }},
        {"Ui Daily Reward (Skin)",
         [] {
             With<UiDailyReward>([](UiDailyReward& s) {
                 s.Show(nullptr, Reward{Reward::Type::Skin, 1, SkinType::Skin16}, 1);
             });
         }},
        {"Skin Reward Popup",
         [] { With<SkinRewardPopup>([](SkinRewardPopup& p) { p.Show(SkinType::Skin15, nullptr); }); }},
        {"Super Zubbo Popup", [] { With<SuperZubboPopup>([](SuperZubboPopup& p) { p.Show(nullptr); }); }},
        {"Ui Gems Reward",
         [] { With<UiGemsReward>([](UiGemsReward& p) { p.Show(100, "CONGRATULATIONS!", true, nullptr); }); }},
        {"No Internet Popup",
         [] { With<UiInfo>([](UiInfo& p) { p.Show(UiInfo::Type::NoInternet, nullptr); }); }},
        {"No ads Popup", [] { With<UiInfo>([](UiInfo& p) { p.Show(UiInfo::Type::NoAds, nullptr); }); }},
        {"Something Went Wrong Popup",
         [] { With<UiInfo>([](UiInfo& p) { p.Show(UiInfo::Type::SomethingWentWrong, nullptr); }); }},
        {"Ui Level Complete", [] { ShowLevelComplete(false); }},
        {"Ui Level Complete (Last Level)", [] { ShowLevelComplete(true); }},
        {"Ui Level Failed", [] { With<UiLevelFailed>([](UiLevelFailed& p) { p.Show(nullptr); }); }},
        {"Ui New Mode (Ricochet)",
         [] { With<UiNewMode>([](UiNewMode& p) { p.Show(GameMode::Ricochet, nullptr); }); }},
        {"Ui New Mode (Multi Cannons)",
         [] { With<UiNewMode>([](UiNewMode& p) { p.Show(GameMode::MultiCannon, nullptr); }); }},
        {"Ui Pause", [] { With<UiPause>([](UiPause& p) { p.Show(nullptr, true, "1"); }); }},
        {"Ui Pause (Without replay button For Bonus Level)",
         [] { With<UiPause>([](UiPause& p) { p.Show(nullptr, false, "1"); }); }},
        {"Rate Us Popup", [] { With<RateUsPopup>([](RateUsPopup& p) { p.Show(nullptr); }); }},
        {"Bonus Level Completed Popup",
         [] { With<BonusLevelCompletedPopup>([](BonusLevelCompletedPopup& p) { p.Show(99, nullptr); }); }},
        {"Free Skin Popup",
         [self] {
             // Capturing by reference works because With calls the function before it returns.
             // This is the entry that records its popup in currentElement, which lets OnLoadMenu
             // close it later; the others leave that field alone.
             With<FreeSkinPopup>([&](FreeSkinPopup& p) {
                 p.Show(nullptr);
                 if (UiShowcase* s = self.Get())
                     s->currentElement = Orvo::Ref<Orvo::Behaviour>(&p);
             });
         }},
    };
}

void UiShowcase::Awake() {
    // Skin data is set up before there is a button that could open a screen showing skins.
    Skins::InitLocalData();
    // The loop keeps the returned table alive until it ends, so each action can be moved out of
    // its entry instead of copied.
    for (Entry& entry : Entries(*this))
        CreateButton(entry.text, std::move(entry.action));
    // In place of the scenes that normally answer these.
    UiNewMode::EventPlayNewMode::Subscribe({this, &UiShowcase::OnPlayNewMode});
    BonusLevelCompletedPopup::EventBack::Subscribe({this, &UiShowcase::OnBonusBack});
    EventLoadMenu::Subscribe({this, &UiShowcase::OnLoadMenu});
}

// Mirrors the three subscriptions made in Awake. The handlers point at this object, so one left
// behind could be called after the object is gone; a subscription added there needs its partner
// here.
void UiShowcase::OnDestroy() {
    UiNewMode::EventPlayNewMode::Unsubscribe({this, &UiShowcase::OnPlayNewMode});
    BonusLevelCompletedPopup::EventBack::Unsubscribe({this, &UiShowcase::OnBonusBack});
    EventLoadMenu::Unsubscribe({this, &UiShowcase::OnLoadMenu});
}

ShowButton* UiShowcase::CreateButton(const std::string& text, std::function<void()> onClick) {
    ShowButton* protoform = showButtonProtoform.Get();
    if (!protoform)
        return nullptr;
    // The prototype is switched off so that it does not appear as an extra button of its own. Each
    // copy is then switched on separately.
    protoform->sceneObject().SetActive(false);
    // Without a buttonsRoot the copies go directly under the showcase's own transform.
    Orvo::Transform* parent = buttonsRoot.Get() ? buttonsRoot.Get() : &transform();
    Orvo::SceneObject& copy = Orvo::Instantiate(protoform->sceneObject(), parent);
    copy.SetActive(true);
    ShowButton* button = copy.GetComponent<ShowButton>();
    // The action is moved into the button here, so onClick must not be used after this block.
    // Without a ShowButton on the copy, the method returns null and the list does not grow.
    if (button) {
        button->Init(text, std::move(onClick));
        buttons.emplace_back(button);
    }
    return button;
}

Core::IClosable* UiShowcase::CurrentElement() const {
    // Casts sideways from the behaviour to the closing interface at run time. The result is null
    // when nothing is recorded or when the recorded object cannot be closed, so callers must test
    // it.
    return dynamic_cast<Core::IClosable*>(currentElement.Get());
}

void UiShowcase::OnPlayNewMode() {
    HideIfShown<UiNewMode>();
}

void UiShowcase::OnBonusBack() {
    HideIfShown<BonusLevelCompletedPopup>();
}

void UiShowcase::OnLoadMenu(ScreenRoute route) {
    (void)route;
    // The route does not matter, since the showcase stays open and loads no menu. After the free
    // skin popup has been shown, this closes it and forgets it, so a second event finds nothing to
    // close.
    if (Core::IClosable* element = CurrentElement())
        element->Close();
    currentElement = nullptr;
}

void ShowButton::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ShowButton>("ShowButton").ORVO_FIELD(ShowButton, button).ORVO_FIELD(ShowButton, label);
}

// The two references needed to build the list are registered; buttons and currentElement are left
// out because they are filled while the showcase runs.
void UiShowcase::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<UiShowcase>("UiShowcase")
        .ORVO_FIELD(UiShowcase, showButtonProtoform)
        .ORVO_FIELD(UiShowcase, buttonsRoot);
}

// Registers the type by name with no fields.
void ShowcaseScreen::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ShowcaseScreen>("ShowcaseScreen");
}

} // namespace Tumblix::Showcase
