#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvo::Testing {

// An engine on a manual clock, in a fresh process state; Step advances the clock and runs one frame.
struct SceneFixture : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    ManualClock clock;
    Engine engine{clock};
    Scene& scene = engine.CreateScene("Test");

    SceneFixture() { engine.SetActiveScene(scene); }

    void Step(double dt = 0.02, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            engine.RunFrame();
        }
    }
};

// Writes "<label>.<Callback>" into a shared journal for every callback it receives.
struct Recorder : Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Set(std::vector<std::string>& j, std::string l) {
        journal = &j;
        label = std::move(l);
    }
    void Note(const char* what) {
        if (journal)
            journal->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGui() override { Note("OnGui"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// A recorder whose journal is known before AddComponent runs Awake.
inline std::vector<std::string>* nextJournal = nullptr;
inline std::string nextLabel;
struct Recorded : Recorder {
    Recorded() {
        journal = nextJournal;
        label = nextLabel;
    }
};

inline Recorded& AddRecorded(SceneObject& o, std::vector<std::string>& journal, std::string label) {
    nextJournal = &journal;
    nextLabel = std::move(label);
    Recorded& r = o.AddComponent<Recorded>();
    nextJournal = nullptr;
    return r;
}

} // namespace Orvo::Testing
