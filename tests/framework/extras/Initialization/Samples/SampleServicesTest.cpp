/*
 * Runs the initialization sample once in a scene and reads the order of events from the log. The
 * component is added, one step is taken, and the captured messages must equal the whole list, so
 * an extra message fails just as a missing one does.
 */
#include "framework/extras/Initialization/Samples/SampleServices.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Modules::General;
using Orvo::Testing::SceneFixture;

namespace {
struct SampleTest : SceneFixture {};
} // namespace

// The sample runs on the process-wide queue and container, so this is its one test.
TEST_F(SampleTest, TheSampleStartsItsServicesByOrderAndFindsThemAll) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture log;
    scene.CreateObject("Sample").AddComponent<Samples::InitializationQueueSample>();
    Step();
    std::vector<std::string> messages;
    for (const auto& entry : log.Entries())
        messages.push_back(entry.message);
    // Services start in the order C, B, A, whereas the lookups that follow run A, B, C.
    EXPECT_EQ(messages, (std::vector<std::string>{"ServiceC initialized", "ServiceB initialized",
                                                  "ServiceA initialized", "IServiceA found",
                                                  "IServiceB found", "IServiceC found"}));
}
