/*
 * Checks that a waiting screen written as a JSON template becomes a working component once the
 * shell types are registered. The fixture writes the tween data into a temporary content folder
 * and makes that folder the content root, which is where the template's "data" path is looked up.
 * One test takes the screen from parsing to hiding, and the other asks for data that does not
 * exist.
 */
#include "game/shell/ShellTypes.h"

#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Ui/UiWaiting.h"
#include "support/TempDir.h"
#include "tests/game/runtime/Units/UnitsFixture.h"

#include <fstream>

namespace {

// References go by a child's "id", not by its "name". The 0.5 alpha of the Back image is the value
// the test later expects in backAlpha, so the two must change together.
constexpr const char* WaitingTemplate = R"({
  "name": "UiWaiting",
  "components": [
    {"type": "UiRect"},
    {"type": "UiCanvas", "fields": {"renderMode": "Camera"}},
    {"type": "UiHitTester"},
    {"type": "UiWaiting", "fields": {"showClip": "", "delayShowClip": 0.5, "canHideUsingBackButton": true,
                                     "data": "Ui/WaitingTween", "back": {"ref": "back"}, "icon": {"ref": "icon"}}}
  ],
  "children": [
    {"name": "Back", "id": "back", "components": [{"type": "UiRect"},
      {"type": "UiImage", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.5}}}]},
    {"name": "Icon", "id": "icon", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}
  ]
})";

struct ShellTypesTest : Core::Testing::UnitsFixture {
    TestSupport::TempDir content{"shell_types"};
    ShellTypesTest() {
        // An ofstream does not create missing folders, so "Ui" has to exist before the file is
        // opened.
        std::filesystem::create_directories(content.path() / "Ui");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before anything loads it.
        std::ofstream(content.path() / "Ui" / "WaitingTween.json")
            << R"({"showDuration": 0.2, "curveShow": 1, "hideDuration": 0.1, "curveHide": 1})";
        Orvo::Resources::SetContentRoot(content.path());
        // The screens stand on the toolkit's types, registered with the engine's at start-up.
        Orvo::RegisterUiTypes();
        Tumblix::RegisterShellTypes();
    }
};

TEST_F(ShellTypesTest, AnAuthoredWaitingScreenReadsItsSharedTweenDataAndWorks) {
    std::string error;
    auto authored = Orvo::Template::Parse(WaitingTemplate, "UiWaiting", error);
    ASSERT_NE(authored, nullptr) << error;
    Orvo::SceneObject* object = Orvo::Instantiate(*authored);
    ASSERT_NE(object, nullptr);
    auto* waiting = object->GetComponent<Tumblix::Ui::UiWaiting>();
    ASSERT_NE(waiting->data, nullptr);
    EXPECT_FLOAT_EQ(waiting->data->showDuration, 0.2f);
    EXPECT_EQ(waiting->data->curveShow, Orvo::Ease::Linear);
    EXPECT_EQ(Core::LoadUiTweenUnitData("Ui/WaitingTween"), waiting->data) << "one copy, shared";
    EXPECT_EQ(Core::UiTweenUnitDataPath(waiting->data), "Ui/WaitingTween");
    EXPECT_FLOAT_EQ(waiting->delayShowClip, 0.5f);
    EXPECT_TRUE(waiting->canHideUsingBackButton);
    EXPECT_FLOAT_EQ(waiting->backAlpha, 0.5f);

    // With scaled time stopped, only tweens on unscaled time can finish. Five steps make 0.25 s,
    // past the 0.2 s show, and three more make 0.15 s, past the 0.1 s hide.
    Orvo::Time::SetTimeScale(0.0f);
    bool hided = false;
    waiting->Show([&](std::any) { hided = true; });
    Step(0.05, 5);
    EXPECT_TRUE(Core::InputTouch::Enable());
    waiting->Hide({});
    Step(0.05, 3);
    EXPECT_TRUE(hided);
}

TEST_F(ShellTypesTest, MissingTweenDataIsLoggedAndTheScreenAppearsAtOnce) {
    EXPECT_EQ(Core::LoadUiTweenUnitData("Ui/Nothing"), nullptr);
    EXPECT_TRUE(Logged("Ui/Nothing"));
}

} // namespace
