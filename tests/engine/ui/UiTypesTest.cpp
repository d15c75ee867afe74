/*
 * Turns a JSON template into live UI objects and checks that field values, layout and clicks come
 * out as authored. The data goes through Template::Parse, which gives a template or an error text,
 * and then through Instantiate, whose object tree the tests search by name. The JSON names
 * components by type string, so the fixture registers the UI types before a test body runs. A
 * second, tiny template checks that a bad enumeration name yields no object.
 */
#include "engine/ui/UiTypes.h"

#include "engine/base/LogCapture.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiTypesTest : UiFixture {
    UiTypesTest() { RegisterUiTypes(); }
};

// Ok has equal minimum and maximum anchors, so its sizeDelta is its full size, 200 by 80. Caption
// stretches from anchor 0 to 1 with a zero sizeDelta, so it covers the whole button. Its
// raycastTarget is false, which leaves the pointer to the button underneath.
constexpr const char* PopupTemplate = R"({
  "name": "Popup",
  "components": [
    {"type": "UiRect"},
    {"type": "UiCanvas", "fields": {"scaleMode": "ConstantPixelSize", "sortingOrder": 3}},
    {"type": "UiHitTester"}
  ],
  "children": [
    {"name": "Ok", "id": "ok",
     "components": [
       {"type": "UiRect", "fields": {"anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0},
                                     "pivot": {"x": 0.5, "y": 0}, "sizeDelta": {"x": 200, "y": 80},
                                     "anchoredPosition": {"x": 0, "y": 40}}},
       {"type": "UiImage", "fields": {"color": {"r": 0.2, "g": 0.6, "b": 0.2, "a": 1}}},
       {"type": "UiButton", "fields": {"interactable": true}}
     ],
     "children": [
       {"name": "Caption",
        "components": [
          {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                        "sizeDelta": {"x": 0, "y": 0}}},
          {"type": "UiLabel", "fields": {"text": "<b>Готово</b>", "fontSize": 30, "alignment": "MiddleCenter",
                                         "raycastTarget": false}}
        ]}
     ]},
    {"name": "Row",
     "components": [
       {"type": "UiRect", "fields": {"sizeDelta": {"x": 300, "y": 50}}},
       {"type": "UiHorizontalLayout", "fields": {"spacing": 10, "padding": {"left": 5, "right": 5, "top": 0, "bottom": 0},
                                                 "childAlignment": "MiddleLeft"}},
       {"type": "UiToggleGroup"}
     ]}
  ]
})";

TEST_F(UiTypesTest, TemplatesAuthorAWorkingScreen) {
    std::string error;
    auto screen = Template::Parse(PopupTemplate, "Popup", error);
    ASSERT_NE(screen, nullptr) << error;
    SceneObject* popup = Instantiate(*screen);
    ASSERT_NE(popup, nullptr);
    UiCanvas* popupCanvas = popup->GetComponent<UiCanvas>();
    ASSERT_NE(popupCanvas, nullptr);
    EXPECT_EQ(popupCanvas->sortingOrder, 3);

    Transform* ok = popup->transform().Find("Ok");
    ASSERT_NE(ok, nullptr);
    UiRect* rect = ok->GetComponent<UiRect>();
    EXPECT_EQ(rect->size(), Vector2(200, 80));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 40));
    auto corners = rect->GetWorldCorners();
    // The anchor and the pivot are both at the middle of the bottom edge. The left edge is
    // therefore half the width from the centre: 640 - 100 = 540.
    EXPECT_EQ(corners[0], Vector3(540, 40, 0)); // bottom centre of the screen, 40 up

    UiLabel* caption = ok->Find("Caption")->GetComponent<UiLabel>();
    EXPECT_EQ(caption->text(), "<b>Готово</b>");
    EXPECT_EQ(caption->alignment(), UiAlignment::MiddleCenter);
    EXPECT_FALSE(caption->raycastTarget);

    int clicks = 0;
    ok->GetComponent<UiButton>()->onClick += [&] { ++clicks; };
    // The button spans x 540 to 740 and y 40 to 120, so this is its exact centre. The caption lies
    // over the same point, and the hovered object must still be the button.
    Click({640, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.hovered(), &ok->sceneObject());

    UiHorizontalLayout* row = popup->transform().Find("Row")->GetComponent<UiHorizontalLayout>();
    EXPECT_EQ(row->padding.left, 5);
    EXPECT_EQ(row->childAlignment, UiAlignment::MiddleLeft);
}

TEST_F(UiTypesTest, AnUnknownEnumerationNameFailsTheWholeTemplate) {
    std::string error;
    auto broken = Template::Parse(
        R"({"name": "C", "components": [{"type": "UiCanvas", "fields": {"renderMode": "Sideways"}}]})",
        "Broken", error);
    // The bad name may be refused at either stage. A parse that succeeds must be followed by an
    // Instantiate that returns null, and a parse that fails must leave an error text.
    if (broken) {
        LogCapture capture;
        EXPECT_EQ(Instantiate(*broken), nullptr);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
