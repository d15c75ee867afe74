#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/base/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/BuildInfo.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <memory>

namespace Core::Testing {

// A headless game runtime: an engine on a manual clock with input and the silent audio system as its frame
// systems, the game scheduler started, in a fresh process state. Step advances the clock and runs frames.
struct RuntimeFixture : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::LogCapture log;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::Input input;
    std::unique_ptr<Orvo::AudioSystem> audio = Orvo::AudioSystem::Open(true);

    RuntimeFixture() {
        Orvo::Time::SetTimeScale(1.0f);
        Modules::General::BuildInfo::SetDebugBuild(true);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(*audio);
        Scheduler::Init(engine);
    }
    ~RuntimeFixture() override {
        engine.RemoveFrameSystem(*audio);
        engine.RemoveFrameSystem(input);
        Orvo::Time::SetTimeScale(1.0f);
    }

    void Step(double dt = 0.02, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            engine.RunFrame();
        }
    }
    bool Logged(const std::string& text) const {
        for (const auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace Core::Testing
