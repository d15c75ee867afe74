/*
 * Runs scene switches on a real engine against small JSON scenes written to a temporary folder,
 * and checks the order of what happens. Scene controllers and transitions append their calls to
 * one global journal, and RunUntilSwitched steps frames until the switcher reports that it is
 * done. A full switch fades out, finalises the outgoing controller, unloads its scene, loads and
 * initialises the incoming one and fades in. The remaining tests cover what may vanish or fail on
 * the way: a transition, a controller, a requesting routine, the scheduler or the target scene.
 */
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "engine/base/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include "support/TempDir.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Core;

namespace {

// Global because the controllers are built from JSON through the type registry and can't be handed
// a reference to the test. The fixture's constructor empties it, so entries don't leak from one
// test into the next.
std::vector<std::string> journal;
bool noteLifecycle = false; // also journal when controllers wake and go

struct Payload : ITransfer {
    int level = 0;
};

// A controller that notes every call the switcher makes.
class RecordingScene : public Scene {
public:
    // Filled from the scene's JSON through the registered field, so entries read like Menu.Init or
    // Level.Init.
    std::string label;
    std::shared_ptr<ITransfer> received;
    // The entries on both sides of the one-frame wait show whether the switcher waits for the
    // routine to end before its next step. Finalize does the same.
    Orvo::Routine Init(std::shared_ptr<ITransfer> data) override {
        received = data;
        journal.push_back(label + ".Init");
        co_await Orvo::NextFrame{};
        journal.push_back(label + ".Init ends");
    }
    void EndFadeIn() override { journal.push_back(label + ".EndFadeIn"); }
    void EndFadeOut() override { journal.push_back(label + ".EndFadeOut"); }
    Orvo::Routine Finalize() override {
        journal.push_back(label + ".Finalize");
        co_await Orvo::NextFrame{};
        journal.push_back(label + ".Finalize ends");
    }

protected:
    void Awake() override {
        if (noteLifecycle)
            journal.push_back(label + ".Awake");
    }
    void OnDestroy() override {
        if (noteLifecycle)
            journal.push_back(label + ".OnDestroy");
    }
};

// A controller that takes its own object down while it finishes.
class SelfDestroyingScene : public Scene {
public:
    Orvo::Routine Finalize() override {
        // The object is given up before the wait, so the controller goes while the switcher is
        // still finishing the scene. The switcher therefore can't rely on the controller to find
        // the scene it has to unload.
        Orvo::Destroy(sceneObject());
        co_await Orvo::NextFrame{};
    }
};

// A routine of the outgoing scene that asks for the switch and then keeps going until its scene goes.
Orvo::Routine AskForLevelThenLinger() {
    co_await Orvo::NextFrame{};
    journal.push_back("asked");
    SwitcherScenes::SwitchScene({"Scenes/Level"});
    // The loop has no end of its own, so only the loss of its scene stops it. A lingers entry
    // after the switch would mean that the scene's routines had survived.
    for (;;) {
        co_await Orvo::NextFrame{};
        journal.push_back("lingers");
    }
}

// Lives outside any scene, held only by a shared pointer, so both of its fades can run whichever
// scene goes.
struct RecordingTransition : ISceneTransition {
    Orvo::Routine FadeOut() override {
        journal.push_back("FadeOut");
        co_await Orvo::NextFrame{};
        journal.push_back("FadeOut ends");
    }
    Orvo::Routine FadeIn() override {
        journal.push_back("FadeIn");
        co_await Orvo::NextFrame{};
        journal.push_back("FadeIn ends");
    }
};

// A transition that is a behaviour, as the game's full-screen fade is: it belongs to its scene object.
class FadeBehaviour : public Orvo::Behaviour, public ISceneTransition {
public:
    Orvo::Routine FadeOut() override {
        // The object's name marks the entry, which tells the fade kept in the boot scene from the
        // one in the menu.
        journal.push_back(name() + ".FadeOut");
        co_await Orvo::NextFrame{};
    }
    Orvo::Routine FadeIn() override {
        journal.push_back(name() + ".FadeIn");
        co_await Orvo::NextFrame{};
    }
};

struct SwitcherScenesTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    TestSupport::TempDir tempDir{"switcher_scenes"};
    std::filesystem::path root = tempDir.path();
    // Taken before the constructor sets the temporary root, so the destructor can put the old one
    // back.
    std::filesystem::path previous = Orvo::Resources::contentRoot();
    Orvo::ManualClock clock;
    // Held by pointer so that it can be made after the scene files and content root are ready, and
    // destroyed before they go.
    std::unique_ptr<Orvo::Engine> engine;

    SwitcherScenesTest() {
        journal.clear();
        noteLifecycle = false;
        Orvo::TypeRegistry::Global()
            .Register<RecordingScene>("RecordingScene")
            .Field("label", &RecordingScene::label);
        std::filesystem::create_directories(root / "Scenes");
        // In Menu and Level the controller sits on the second root object, behind Decor, so the
        // switcher has to look past the first root to find it.
        for (const char* name : {"Menu", "Level"})
            std::ofstream(root / "Scenes" / (std::string(name) + ".json"))
                << R"({"name": ")" << name
                << R"(", "objects": [{"name": "Decor"}, {"name": "Root", "components": [)"
                << R"({"type": "RecordingScene", "fields": {"label": ")" << name << R"("}}]}]})";
        Orvo::TypeRegistry::Global().Register<SelfDestroyingScene>("SelfDestroyingScene");
        std::ofstream(root / "Scenes" / "Doomed.json")
            << R"({"name": "Doomed", "objects": [{"name": "Root", "components": [{"type": "SelfDestroyingScene"}]},)"
            << R"( {"name": "Decor"}]})";
        // Loads without trouble but has no controller on its root, for the tests where the
        // switcher must notice that.
        std::ofstream(root / "Scenes" / "Empty.json")
            << R"({"name": "Empty", "objects": [{"name": "Nothing"}]})";
        Orvo::Resources::SetContentRoot(root);
        // Templates cached from another content root could otherwise stand in for the files just
        // written. The destructor clears the cache again for the same reason.
        Orvo::Template::ClearCache();
        engine = std::make_unique<Orvo::Engine>(clock);
        Scheduler::Init(*engine);
    }
    ~SwitcherScenesTest() override {
        // The engine goes first, while the content its scenes came from is still in place.
        engine.reset();
        Orvo::Resources::SetContentRoot(previous);
        Orvo::Template::ClearCache();
        std::filesystem::remove_all(root);
    }
    void RunUntilSwitched(int maxFrames = 30) {
        // The first frame runs even if no switch is under way, because a boot Game only asks for
        // one once frames run. The limit turns a switch that hangs into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < maxFrames && (i == 0 || SwitcherScenes::IsSwitching()); ++i) {
            clock.Advance(0.02);
            engine->RunFrame();
        }
        ASSERT_FALSE(SwitcherScenes::IsSwitching());
    }
};

TEST_F(SwitcherScenesTest, FirstSwitchFinalisesNothingAndKeepsTheBootScene) {
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    // There is no outgoing controller yet, so neither EndFadeOut nor Finalize appears, and without
    // a transition there are no fades.
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.Init", "Menu.Init ends", "Menu.EndFadeIn"}));
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Menu");
    // The engine's own boot scene and the menu. The switch leaves the boot scene loaded and
    // active.
    EXPECT_EQ(engine->loadedScenes().size(), 2u);
    EXPECT_EQ(&engine->activeScene(), &engine->bootScene());
}

TEST_F(SwitcherScenesTest, WithATransitionEveryStepComesInOrderAndTheRecordArrivesUnchanged) {
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    journal.clear();
    auto payload = std::make_shared<Payload>();
    payload->level = 7;
    SwitcherScenes::SwitchScene({"Scenes/Level"}, payload, std::make_shared<RecordingTransition>());
    RunUntilSwitched();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"FadeOut", "FadeOut ends", "Menu.EndFadeOut", "Menu.Finalize",
                                        "Menu.Finalize ends", "Level.Init", "Level.Init ends", "FadeIn",
                                        "FadeIn ends", "Level.EndFadeIn"}));
    auto* level = dynamic_cast<RecordingScene*>(SwitcherScenes::Current());
    ASSERT_NE(level, nullptr);
    // Compares the pointers, so a copy holding the same level of 7 would fail.
    EXPECT_EQ(level->received, payload);
    EXPECT_EQ(engine->FindScene("Scenes/Menu"), nullptr) << "the outgoing scene is unloaded";
}

TEST_F(SwitcherScenesTest, ATransitionBehaviourIsReachedOnlyWhileItsObjectLives) {
    Orvo::LogCapture log;
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    // One fade lives in the boot scene and survives the switch; the other lives in the outgoing scene and
    // goes with it, handed over the way a shared pointer to a behaviour would be.
    FadeBehaviour& lasting = engine->CreateObject("Lasting").AddComponent<FadeBehaviour>();
    journal.clear();
    SwitcherScenes::SwitchScene({"Scenes/Level"}, nullptr, lasting);
    RunUntilSwitched();
    EXPECT_EQ(journal, (std::vector<std::string>{"Lasting.FadeOut", "Menu.EndFadeOut", "Menu.Finalize",
                                                 "Menu.Finalize ends", "Level.Init", "Level.Init ends",
                                                 "Lasting.FadeIn", "Level.EndFadeIn"}));

    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    // Decor is listed first in the menu's JSON, so it is root 0. A behaviour added to it goes when
    // the menu is unloaded.
    Orvo::SceneObject* decor = engine->FindScene("Scenes/Menu")->GetRootObjects()[0];
    FadeBehaviour& inMenu = decor->AddComponent<FadeBehaviour>();
    journal.clear();
    // The empty deleter means this pointer doesn't own the behaviour. It stays non-null after the
    // menu is gone, so a null check alone can't tell the switcher that the fade-in has nothing
    // left to run on.
    SwitcherScenes::SwitchScene({"Scenes/Level"}, nullptr,
                                std::shared_ptr<ISceneTransition>(&inMenu, [](ISceneTransition*) {}));
    RunUntilSwitched();
    EXPECT_EQ(journal, (std::vector<std::string>{"Decor.FadeOut", "Menu.EndFadeOut", "Menu.Finalize",
                                                 "Menu.Finalize ends", "Level.Init", "Level.Init ends",
                                                 "Level.EndFadeIn"}))
        << "the fade-in of a transition that went with the menu is skipped";
    EXPECT_TRUE(log.Contains("went with the scene it lived in"));
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Level");
}

TEST_F(SwitcherScenesTest, WithoutATransitionTheOutgoingSceneGoesBeforeTheIncomingOneLoads) {
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    journal.clear();
    // Turned on only once the menu is up, so the menu's own Awake isn't in the journal.
    // Menu.OnDestroy standing before Level.Awake then proves that the two controllers don't exist
    // side by side.
    noteLifecycle = true;
    SwitcherScenes::SwitchScene({"Scenes/Level"});
    RunUntilSwitched();
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.EndFadeOut", "Menu.Finalize", "Menu.Finalize ends",
                                                 "Menu.OnDestroy", "Level.Awake", "Level.Init",
                                                 "Level.Init ends", "Level.EndFadeIn"}));
    auto* level = dynamic_cast<RecordingScene*>(SwitcherScenes::Current());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->received, nullptr) << "an empty record reaches Init as empty";
}

TEST_F(SwitcherScenesTest, ASwitchAskedFromARoutineOfTheOutgoingSceneOutlivesThatScene) {
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    journal.clear();
    // The routine belongs to the menu's controller and ends with it. The switch it asks for must
    // therefore run on something that outlives the menu, or it would stop halfway.
    SwitcherScenes::Current()->StartRoutine(AskForLevelThenLinger());
    // Steps only until the request has been made, with a few frames to spare.
    for (int i = 0; i < 5 && !SwitcherScenes::IsSwitching(); ++i) {
        clock.Advance(0.02);
        engine->RunFrame();
    }
    ASSERT_TRUE(SwitcherScenes::IsSwitching());
    RunUntilSwitched();
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Level");
    EXPECT_EQ(engine->FindScene("Scenes/Menu"), nullptr);
    // Nothing follows the last step of the switch, so the lingering routine has stopped. How often
    // it ran before that is left open.
    EXPECT_EQ(journal.back(), "Level.EndFadeIn");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "asked"), journal.end());
}

TEST_F(SwitcherScenesTest, TheOutgoingSceneIsUnloadedEvenIfItsControllerWentWhileFinishing) {
    SwitcherScenes::SwitchScene({"Scenes/Doomed"});
    RunUntilSwitched();
    ASSERT_NE(engine->FindScene("Scenes/Doomed"), nullptr);
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    EXPECT_EQ(engine->FindScene("Scenes/Doomed"), nullptr);
    // Both scenes have an object named Decor. Finding the menu's one shows that no Decor of the
    // doomed scene is left in front of it.
    EXPECT_EQ(engine->FindObject("Decor"), engine->FindScene("Scenes/Menu")->GetRootObjects()[0]);
}

TEST_F(SwitcherScenesTest, TheTargetIsFoundEvenWhenAnotherSceneIsReportedLoadedAfterIt) {
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    engine->LoadSceneAsync("Scenes/Empty"); // completes in the same frame, after the target
    RunUntilSwitched();
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    // Empty has no controller, so a switcher that simply took the scene loaded last would fail
    // here.
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Menu");
}

TEST_F(SwitcherScenesTest, ASwitchThatCouldNotStartDoesNotBlockTheNextOne) {
    // Without the scheduler there is nothing to run the switch on, so the request throws. The
    // switching flag has to be down again afterwards, or every later request would be refused.
    Orvo::DestroyImmediate(Scheduler::Instance()->sceneObject());
    EXPECT_THROW(SwitcherScenes::SwitchScene({"Scenes/Menu"}), std::logic_error);
    EXPECT_FALSE(SwitcherScenes::IsSwitching());
    Scheduler::Init(*engine);
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Menu");
}

TEST_F(SwitcherScenesTest, AMissingSceneOrControllerStopsTheSwitchWithAnErrorInsteadOfWaitingForever) {
    Orvo::LogCapture log;
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    RunUntilSwitched();
    Scene* menu = SwitcherScenes::Current();
    SwitcherScenes::SwitchScene({"Scenes/Nowhere"});
    // A failed load must still finish the switch. Otherwise this would run into its frame limit
    // and the next request would be refused as a second one.
    RunUntilSwitched();
    EXPECT_TRUE(log.Contains("'Scenes/Nowhere' could not be loaded"));
    SwitcherScenes::SwitchScene({"Scenes/Empty"});
    RunUntilSwitched();
    EXPECT_TRUE(log.Contains("has no root object with a Scene"));
    EXPECT_NE(engine->FindScene("Scenes/Empty"), nullptr) << "the new scene stays loaded";
    (void)menu;
}

TEST_F(SwitcherScenesTest, ASecondSwitchWhileOneRunsIsRefused) {
    Orvo::LogCapture log;
    SwitcherScenes::SwitchScene({"Scenes/Menu"});
    // Asked before any frame has run, so the first switch is still pending. The request is logged
    // and dropped, neither queued nor thrown, and the menu arrives.
    SwitcherScenes::SwitchScene({"Scenes/Level"});
    RunUntilSwitched();
    EXPECT_TRUE(log.Contains("while another runs"));
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Menu");
}

TEST_F(SwitcherScenesTest, TheBootGameMakesTheFirstSwitchWhenItStarts) {
    Game::RegisterFields(Orvo::TypeRegistry::Global());
    Orvo::SceneObject& boot = engine->CreateObject("Game");
    // Setting the target after adding the component is early enough, because the game makes its
    // switch when it starts, in the first frame that runs.
    boot.AddComponent<Game>().first = {"Scenes/Level"};
    RunUntilSwitched();
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Level");
    EXPECT_TRUE(boot.activeSelf()) << "the engine's own root scene stays";
}

// A boot scene loaded from content, with its own main camera, goes with the first switch: in the frame the
// first scene arrives, so there is never a frame with two main cameras or none.
TEST_F(SwitcherScenesTest, TheBootSceneGoesWithTheFirstSwitchItsGameMakes) {
    Game::RegisterFields(Orvo::TypeRegistry::Global());
    std::ofstream(root / "Scenes" / "Boot.json")
        << R"({"name": "Boot", "objects": [{"name": "Camera", "tag": "MainCamera"},)"
        << R"( {"name": "Game", "components": [{"type": "Game", "fields": {"first": {"path": "Scenes/Menu"}}}]}]})";
    ASSERT_NE(engine->LoadScene("Scenes/Boot"), nullptr);
    int framesWithBoth = 0, framesWithNeither = 0;
    for (int i = 0; i < 30 && (i == 0 || SwitcherScenes::IsSwitching()); ++i) {
        clock.Advance(0.02);
        engine->RunFrame();
        const bool boot = engine->FindScene("Scenes/Boot") != nullptr;
        const bool menu = engine->FindScene("Scenes/Menu") != nullptr;
        // Adds one for a frame that ends with both scenes loaded, and the next line one for a
        // frame that ends with neither. The scenes are looked at after each full frame, so an
        // overlap within a frame isn't counted.
        framesWithBoth += boot && menu;
        framesWithNeither += !boot && !menu;
    }
    ASSERT_NE(SwitcherScenes::Current(), nullptr);
    EXPECT_EQ(SwitcherScenes::Current()->Path(), "Scenes/Menu");
    EXPECT_EQ(engine->FindScene("Scenes/Boot"), nullptr);
    EXPECT_EQ(framesWithBoth, 0);
    EXPECT_EQ(framesWithNeither, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.Init", "Menu.Init ends", "Menu.EndFadeIn"}))
        << "nothing of the boot scene is finalised";
}

} // namespace
