/*
 * Presses a button with a vibration kind set and reads the static Java calls recorded by the
 * platform fixture, to see what reached the vibration manager.
 */
#include "game/shell/Feedback/ButtonVibration.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UiButton.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace {

struct ButtonVibrationTest : Modules::General::Testing::PlatformFixture {
    // Initialised before the constructor body changes the root, so the destructor can put the
    // earlier one back.
    std::filesystem::path previous = Orvo::Resources::contentRoot();
    ButtonVibrationTest() { Orvo::Resources::SetContentRoot(TUMBLIX_SOURCE_DIR "/content"); }
    ~ButtonVibrationTest() override { Orvo::Resources::SetContentRoot(previous); }
};

TEST_F(ButtonVibrationTest, EachClickPlaysTheAuthoredKind) {
    Orvo::SceneObject& object = engine.CreateObject("Button");
    auto& button = object.AddComponent<Orvo::UiButton>();
    object.AddComponent<Tumblix::ButtonVibration>().onClickVibration =
        Modules::General::VibrationType::ImpactHeavy;
    button.Press();
    button.Press();
    const auto played = StaticCalls(Modules::General::NxVibrationManager::METHOD_PLAY_VIBRATION);
    // Two presses must give two calls, so a repeated click is not merged with the one before.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].args, (Orvo::JavaArgs{int64_t{35}, 200, false}));
}

} // namespace
