/*
 * Runs the game without a window over level files written by the tests, and steps it frame by
 * frame. WriteLevel puts a header and a body into a private copy of the content and reloads the
 * level list, so it has to come before the scene that plays the level. StartLevelScene then
 * switches scenes and steps until the cannon awaits input, after which a test aims, or calls
 * Fire() and steps. Handlers subscribed for the fixture's lifetime turn finish and run-out events
 * into counters and a stored callback. The destructor undoes the global state, because popups,
 * event subscriptions and the time scale outlive a single test.
 */
#pragma once

#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTypes.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Levels/Level.h"
#include "game/play/PlayTypes.h"
#include "game/play/Scenes/BonusLevelScene.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/ShellStartup.h"
#include "game/shell/Transfers.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Tumblix::Testing {

// A figure as the level sees one: fired by a cannon, moving while the test says so.
struct StandInFigure : Orvo::Behaviour, Level::Objects::ICannonProjectile {
    // The figure has no other state: Init and FlyFromCannon do nothing, so it stays active until a
    // test clears this flag.
    bool moving = false;
    void Init(Orvo::Vector3, Orvo::Rect, SkinConfig*) override {}
    void FlyFromCannon(Orvo::Vector3, float) override {}
    bool IsActive() const override { return moving; }
};

// The level records the tests build their levels from: a floor, a cannon on the left, targets to its right.
namespace Bodies {
inline std::string Floor() {
    // additionalInfo is a string that itself holds JSON, hence the escaped quotes inside the raw
    // literal.
    return R"({"index": 36, "position": {"x": 4, "y": -1, "z": 0}, "IsLockZ": true, "isActive": true,
               "additionalInfo": "{\"scale\": {\"x\": 30, \"y\": 1, \"z\": 4}}"})";
}
// The camera's height of 3 and its z of -14 are fixed here, and the game zone test computes its
// edges from them and from the default cameraX of 4; changing one means changing the other. The
// index selects the object template.
inline std::string Cannon(float x, bool first, float cameraX = 4.0f, int index = 1) {
    return "{\"index\": " + std::to_string(index) + ", \"position\": {\"x\": " + std::to_string(x) +
           R"(, "y": 0.9, "z": 0}, "IsLockZ": true, "isActive": true, "additionalInfo": "{\"isFirst\": )" +
           (first ? "true" : "false") + R"(, \"cameraPosition\": {\"x\": )" + std::to_string(cameraX) +
           R"(, \"y\": 3, \"z\": -14}}"})";
}
inline std::string Target(float x, float y = 0.6f) {
    return R"({"index": 10, "position": {"x": )" + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           R"(, "z": 0}, "IsLockZ": true, "isActive": true})";
}
inline std::string Body(std::initializer_list<std::string> records) {
    std::string list;
    // The separator goes in front of every record but the first, so "a" and "b" become "a, b" and
    // an empty list gives an empty array.
    for (const std::string& r : records)
        list += (list.empty() ? "" : ", ") + r;
    return R"({"data": {"levelObjectsData": [)" + list + R"(], "linkerData": {"links": []}}})";
}
// A cannon with one target on the floor ahead of it.
inline std::string OneTarget() {
    // The default camera x of 4 lies midway between the cannon at 0 and the target at 8.
    return Body({Floor(), Cannon(0, true), Target(8)});
}
} // namespace Bodies

// The shipped scenes, screens and level objects over levels of the test's own: a copy of the content whose
// level repository each test writes; a headless runtime with physics, a null renderer and the UI.
struct PlayFixture : ShellFixture {
    // The order of these members matters: the UI is built on the renderer, so it is declared after
    // it and destroyed before it. The engine and the input come from the base class and outlive
    // all three.
    Orvo::PhysicsSystem physics{engine};
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};

    // The content copied once for the test program; the repository is emptied for each test.
    static const std::filesystem::path& Content() {
        // Function-local statics last as long as the program, so the copy is made on the first
        // call and shared by later tests. A test that changes a file outside LevelsRepository has
        // to put it back itself.
        static TestSupport::TempDir copy("play_content");
        static bool made = false;
        if (!made) {
            made = true;
            std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", copy.path(),
                                  std::filesystem::copy_options::recursive);
        }
        return copy.path();
    }

    PlayFixture() {
        renderer.AddTo(engine);
        const std::filesystem::path& root = Content();
        // This removes the levels that came with the content as well as those of the previous
        // test. The two folders are made again at once because opening an output file does not
        // create its directory, and WriteLevel would write nothing.
        std::filesystem::remove_all(root / "LevelsRepository");
        std::filesystem::create_directories(root / "LevelsRepository" / "Headers");
        std::filesystem::create_directories(root / "LevelsRepository" / "Bodies");
        // From here on resources come from the copy, so nothing a test writes reaches the source
        // tree.
        Orvo::Resources::SetContentRoot(root);
        Orvo::RegisterPhysicsTypes();
        Level::RegisterLevelTypes();
        RegisterPlayTypes();
        StartShellRules();
        // A fixed size keeps screen points and the camera's aspect the same on each run; the tests
        // that aim or compute the view's width depend on it.
        Orvo::Screen::SetSize(1280, 720);
        engine.AddFrameSystem(ui);
        Core::InputTouch::SetEnable(true);
        LevelScene::requestNotificationsRegistration = nullptr;
        Level::Level::EventFinish::Subscribe(onFinish);
        Level::Level::EventRunOutOfProjectiles::Subscribe(onRunOut);
    }
    ~PlayFixture() override {
        // The handlers capture this fixture, so they are removed first, before the teardown below
        // can raise further events.
        Level::Level::EventFinish::Unsubscribe(onFinish);
        Level::Level::EventRunOutOfProjectiles::Unsubscribe(onRunOut);
        // These instances are held statically and would otherwise carry over into the next test,
        // where HasInstance() would find them.
        UiLevelComplete::Protoform.DestroyInstance();
        UiLevelFailed::Protoform.DestroyInstance();
        UiPause::Protoform.DestroyInstance();
        SuperZubboPopup::Protoform.DestroyInstance();
        RateUsPopup::Protoform.DestroyInstance();
        FreeSkinPopup::Protoform.DestroyInstance();
        UiNewMode::Protoform.DestroyInstance();
        BonusLevelCompletedPopup::Protoform.DestroyInstance();
        BonusLevelLastChancePopup::Protoform.DestroyInstance();
        UiLastChanceProjectilesAdding::Protoform.DestroyInstance();
        AutoaimTutorialUi::Protoform.DestroyInstance();
        UiBonusLevelStart::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        for (Orvo::Scene* scene : engine.loadedScenes())
            engine.UnloadScene(*scene);
        Step();
        // The engine belongs to the base class and outlives the UI, so the UI is taken out of it
        // before this class's members are destroyed.
        engine.RemoveFrameSystem(ui);
        LevelScene::requestNotificationsRegistration = nullptr;
        // A test may end under a result screen with the time scale at 0, which would freeze game
        // time for the next one.
        Orvo::Time::SetTimeScale(1.0f);
        LevelsRepository::LevelsContainer::LoadData();
    }

    // A level of the mode at that order (1 for the first), with its shots and star limits.
    void WriteLevel(const std::string& name, GameMode mode, int order, const std::string& body, int shots = 3,
                    int forTwo = 2, int forThree = 1) {
        const std::filesystem::path repo = Content() / "LevelsRepository";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before LoadData() reads it. The name goes unescaped into both the JSON and the
        // file name, so it has to be plain text; using a name again replaces that level.
        std::ofstream(repo / "Headers" / (name + ".json"))
            << "{\"title\": \"" << name << "\", \"mode\": " << static_cast<int>(mode)
            << ", \"order\": " << order << ", \"isDisabled\": false, \"projectilesCount\": " << shots
            << ", \"projectilesForTwoStars\": " << forTwo << ", \"projectilesForThreeStars\": " << forThree
            << ", \"hasGem\": false}";
        std::ofstream(repo / "Bodies" / (name + ".json")) << body;
        LevelsRepository::LevelsContainer::LoadData();
    }

    // Switches to the shipped level scene with that level and runs until it allows shooting.
    LevelScene& StartLevelScene(GameMode mode, int index) {
        Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/Level"},
                                          std::make_shared<LevelTransferData>(mode, index));
        // Stops after 200 frames at most, ready or not.
        for (int i = 0; i < 200 && !Ready(); ++i)
            Step();
        // What is checked is that the scene exists, not that its level loaded. A scene whose level
        // was refused is returned as well, so that its LoadError() can be read.
        auto* scene = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
        EXPECT_NE(scene, nullptr) << "the level scene started";
        return *scene;
    }
    bool Ready() const {
        // The scene is looked up afresh on every call, so the answer follows a scene switch. While
        // one is under way the scene, its level or its cannon may be missing, and each of these
        // counts as not ready.
        auto* scene = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
        Level::Level* level = scene ? scene->level.Get() : nullptr;
        return level && level->CurrentCannon() &&
               level->CurrentCannon()->CurrentState() == Level::Objects::CannonBase::State::AwaitingInput;
    }
    static Level::Level& LevelOf(LevelScene& scene) { return *scene.level.Get(); }

    // A stand-in figure reported as fired by the current cannon.
    StandInFigure& Fire(bool moving) {
        Orvo::SceneObject& object = engine.CreateObject("Figure");
        auto& figure = object.AddComponent<StandInFigure>();
        figure.moving = moving;
        // The event is registered without a trajectory. It reaches the level at the next Deliver()
        // or Step(), so the shot count is not to be read straight after Fire().
        Level::Objects::CannonBase::EventShotEnd::Register(&figure, std::nullopt);
        return figure;
    }

    // Runs frames of 1/50 s until the condition holds, at most `seconds` of clock time; whether it held.
    template <class F>
    bool RunUntil(F condition, double seconds = 30.0) {
        // The time is added up from the frames and not read from the game clock, so the loop ends
        // even while the time scale is 0; 5.0 comes to about 250 frames. A condition that already
        // holds costs no frame.
        for (double t = 0; t < seconds; t += 0.02) {
            if (condition())
                return true;
            Step(0.02);
        }
        // Checked once more because the last frame ran after the last test inside the loop.
        return condition();
    }

    int victories = 0, defeats = 0, runOuts = 0;
    // The level's callback from the latest run-out. Calling it answers the offer with a number of
    // added shots, where 0 refuses.
    Level::Level::AddedProjectilesCallback lastRunOut;
    // Game time of the latest run-out; negative until there has been one.
    double runOutAt = -1.0;

private:
    // Every finish other than Victory is counted as a defeat.
    Level::Level::EventFinish::Action onFinish{[this](Level::Level::FinishType t) {
        (t == Level::Level::FinishType::Victory ? victories : defeats)++;
    }};
    Level::Level::EventRunOutOfProjectiles::Action onRunOut{[this](Level::Level::AddedProjectilesCallback c) {
        ++runOuts;
        lastRunOut = std::move(c);
        runOutAt = Orvo::Time::timeAsDouble();
    }};
};

} // namespace Tumblix::Testing
