/*
 * Checks how the UI system turns pointer input into hits and events and how canvases turn the
 * object tree into draws. The tests press, move and release at points measured from the centre,
 * then compare a journal of events, a click count or the list of hits. The drawing tests step a
 * frame and read back what the device recorded for the camera named UI. Hits and draws follow the
 * same hierarchy order, with hits listed from the front and draws from the back.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// Writes every pointer event it hears.
struct PointerLog : Behaviour,
                    IUiPointerDownHandler,
                    IUiPointerUpHandler,
                    IUiPointerEnterHandler,
                    IUiPointerExitHandler,
                    IUiPointerClickHandler {
    // Borrowed from the fixture, not owned. Note uses it without a null check, so it has to be set
    // before the first pointer event arrives.
    std::vector<std::string>* journal = nullptr;
    void Note(const char* what) { journal->push_back(sceneObject().name() + "." + what); }
    void OnPointerDown(const UiPointerEvent&) override { Note("Down"); }
    void OnPointerUp(const UiPointerEvent&) override { Note("Up"); }
    void OnPointerEnter(const UiPointerEvent&) override { Note("Enter"); }
    void OnPointerExit(const UiPointerEvent&) override { Note("Exit"); }
    void OnPointerClick(const UiPointerEvent&) override { Note("Click"); }
};

// Adds event logging to the shared fixture; images without a log still take hits but leave no
// trace in the journal.
struct UiSystemTest : UiFixture {
    // All logs write into the fixture's one journal, so the order of events between different
    // elements can be checked too.
    PointerLog& Log(UiImage& image) {
        PointerLog& log = image.sceneObject().AddComponent<PointerLog>();
        log.journal = &journal;
        return log;
    }
};

TEST_F(UiSystemTest, HitsTheTopmostTargetFirst) {
    UiImage& back = MakeImage("Back", nullptr, {}, {300, 300});
    UiImage& front = MakeImage("Front", nullptr, {}, {100, 100});
    // Created last and so in front of the other two, but it must not appear among the hits.
    UiImage& ignored = MakeImage("Ignored", nullptr, {}, {100, 100});
    ignored.raycastTarget = false;
    auto hits = ui.RaycastAll(AtCentre());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, &front);
    EXPECT_EQ(hits[1].graphic, &back);
    // x = 100 is outside Front, which reaches 50 from the centre, and inside Back, which reaches
    // 150.
    EXPECT_EQ(ui.RaycastAll(AtCentre({100, 0}))[0].graphic, &back);

    // A canvas in a higher order is in front of everything on the first one.
    UiCanvas& top = MakeCanvas("Top", 5);
    UiImage& cover = MakeImage("Cover", &top.transform(), {}, {50, 50});
    EXPECT_EQ(ui.RaycastAll(AtCentre())[0].graphic, &cover);
    // A group that lets the pointer through, and a canvas without hit testing, are passed over.
    cover.sceneObject().AddComponent<UiGroup>().blocksRaycasts = false;
    EXPECT_EQ(ui.RaycastAll(AtCentre())[0].graphic, &front);
    front.sceneObject().SetActive(false);
    // Cover still lets the pointer through and Front is inactive, so Back is the last candidate,
    // and it goes with its canvas's hit tester.
    canvas->GetComponent<UiHitTester>()->SetEnabled(false);
    EXPECT_TRUE(ui.RaycastAll(AtCentre()).empty());
}

TEST_F(UiSystemTest, GlobalSwitchOffStopsHitsAndPointerOverUi) {
    MakeImage("Panel");
    Press(AtCentre());
    // The same press is asked about under two ids: the mouse's own and 0, the finger it also acts
    // as.
    EXPECT_TRUE(input.IsPointerOverUi(Input::MousePointerId));
    EXPECT_TRUE(input.IsPointerOverUi(0));
    UiSystem::SetHitTestingEnabled(false);
    EXPECT_TRUE(ui.RaycastAll(AtCentre()).empty());
    EXPECT_FALSE(input.IsPointerOverUi(0));
    // The switch belongs to the class, not to this test's system, so leaving it off would break
    // the tests that run afterwards.
    UiSystem::SetHitTestingEnabled(true);
}

TEST_F(UiSystemTest, ClickNeedsPressAndReleaseOverTheSameElement) {
    UiImage& a = MakeImage("A", nullptr, {-200, 0});
    UiImage& b = MakeImage("B", nullptr, {200, 0});
    Log(a);
    Log(b);
    Click(AtCentre({-200, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Click"}));

    // The pointer is still over A after the click, which is why the next press brings no second
    // A.Enter.
    journal.clear();
    Press(AtCentre({-200, 0}));
    MoveTo(AtCentre({200, 0}));
    Release(AtCentre({200, 0}));
    // Up goes to the element that was pressed, even though the pointer is over B by then. Neither
    // element gets a Click.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Down", "A.Exit", "B.Enter", "A.Up"}));
}

TEST_F(UiSystemTest, PressReleasedWhileHitTestingIsOffDoesNotClick) {
    UiImage& a = MakeImage("A");
    Log(a);
    Press(AtCentre());
    // With hits off the pointer is over nothing, so A hears Exit. It still hears Up, so a pressed
    // element is not left waiting, but no Click follows.
    UiSystem::SetHitTestingEnabled(false);
    Release(AtCentre());
    UiSystem::SetHitTestingEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Down", "A.Exit", "A.Up"}));
}

TEST_F(UiSystemTest, ButtonClicksOnlyWhileInteractable) {
    UiImage& image = MakeImage("Button");
    UiButton& button = image.sceneObject().AddComponent<UiButton>();
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Click(AtCentre());
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Click(AtCentre());
    button.SetInteractable(true);
    // The button itself is interactable again here; now the group alone must hold the click back.
    // Only the first of the three clicks counts.
    image.sceneObject().AddComponent<UiGroup>().interactable = false;
    Click(AtCentre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
    UiImage& buttonImage = MakeImage("Button", nullptr, {}, {200, 100});
    UiButton& button = buttonImage.sceneObject().AddComponent<UiButton>();
    UiLabel& caption = MakeRect("Caption", &buttonImage.transform()).sceneObject().AddComponent<UiLabel>();
    caption.SetText("OK");
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Click(AtCentre());
    EXPECT_EQ(clicks, 1);
    // Hover reports the object that was actually hit, the caption, while the click went up to its
    // parent because the label does not handle it.
    EXPECT_EQ(ui.hovered(), &caption.sceneObject());
}

TEST_F(UiSystemTest, OverlayCanvasDrawsItsGraphicsInHierarchyOrderAfterTheScene) {
    UiImage& back = MakeImage("Back");
    MakeImage("Front", &back.transform());
    UiImage& hidden = MakeImage("Hidden");
    hidden.sceneObject().SetActive(false);
    UiImage& faded = MakeImage("Faded");
    // A group at zero alpha keeps its graphics out of the draws altogether, just as an inactive
    // object does.
    faded.sceneObject().AddComponent<UiGroup>().alpha = 0.0f;
    Step();
    std::vector<std::string> drawn;
    for (const auto& d : device.DrawsOfFrame(device.frame()))
        if (d.camera == "UI")
            drawn.push_back(d.meshName);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Front"}));

    // Groups multiply their alpha into what is below them.
    faded.sceneObject().GetComponent<UiGroup>()->alpha = 0.5f;
    // The colour's 0.5 times the group's 0.5 gives the vertex alpha 0.25 expected below.
    faded.SetColor({1, 1, 1, 0.5f});
    Step();
    // Without this flag the test would pass when Faded is not drawn at all, since the loop would
    // check nothing.
    bool found = false;
    for (const auto& d : device.DrawsOfFrame(device.frame()))
        if (d.meshName == "Faded") {
            found = true;
            ASSERT_FALSE(d.mesh->colors().empty());
            EXPECT_FLOAT_EQ(d.mesh->colors()[0].a, 0.25f);
        }
    EXPECT_TRUE(found);
}

// The canvas keeps its graphics list between frames; what joins, moves, turns off or goes shows in the next.
TEST_F(UiSystemTest, TheDrawListFollowsTheTreeFromFrameToFrame) {
    UiImage& a = MakeImage("A");
    UiImage& b = MakeImage("B");
    auto drawn = [&] {
        // Cleared before the step, so the names returned come from this one frame.
        device.ClearJournal();
        Step();
        std::vector<std::string> names;
        for (const auto& d : device.Draws())
            if (d.camera == "UI")
                names.push_back(d.meshName);
        return names;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "B"}));
    UiImage& c = MakeImage("C", &a.transform());
    // A parent is drawn before its children, and its whole subtree before the next sibling, so C
    // comes between A and B.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "C", "B"})) << "a new graphic";
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "A", "C"})) << "a new sibling order";
    EXPECT_EQ(ui.RaycastAll(AtCentre())[0].graphic, &c) << "hits see the same order";
    c.transform().SetParent(&b.transform(), false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "C", "A"})) << "a new parent";
    // Two ways of switching off: C loses only its component, A its whole object.
    c.SetEnabled(false);
    a.sceneObject().SetActive(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B"})) << "switched off";
    // Both are switched on again first, so that C's absence below can only come from the
    // destruction of its parent B. The references b and c must not be used after that.
    c.SetEnabled(true);
    a.sceneObject().SetActive(true);
    DestroyImmediate(b.sceneObject());
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A"})) << "destroyed with its child";
}

TEST_F(UiSystemTest, HoverEntersParentsOnceAndExitsOnlyWhatThePointerLeft) {
    UiImage& panel = MakeImage("Panel", nullptr, {}, {400, 400});
    UiImage& item = MakeImage("Item", &panel.transform(), {100, 0}, {100, 100});
    Log(panel);
    Log(item);
    // The path goes over the panel alone, onto the item (x 50 to 150), back to the panel and out
    // past its edge at 200. Being over a child still counts as being over the panel, so the panel
    // hears no Exit until the end.
    MoveTo(AtCentre({-100, 0}));
    MoveTo(AtCentre({100, 0}));
    MoveTo(AtCentre({-100, 0}));
    MoveTo(AtCentre({500, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel.Enter", "Item.Enter", "Item.Exit", "Panel.Exit"}));
}

TEST_F(UiSystemTest, TheMouseClicksAlsoWhenItIsNotAFinger) {
    UiImage& a = MakeImage("A");
    Log(a);
    // The mouse no longer produces a finger, so the events have to come from the mouse pointer
    // itself, in the same order as before.
    input.SetMouseTouchEnabled(false);
    Click(AtCentre());
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Click"}));
}

} // namespace
