/*
 * Runs pipelines built from scripted steps and checks which steps run, in what order, and with
 * what final status. Each step writes its name into the shared Trace, then finishes, throws or
 * hands back a task that the test completes later. Since completion continues the pipeline at
 * once, a test can stop a run in the middle, look at it, and go on without real threads. The last
 * test puts two pipelines through one executor.
 */
#include "framework/host/Pipeline/Pipeline.h"

#include "engine/base/Log.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::Vrex::Pipeline {
namespace {

struct Trace : IPipelineContext {
    std::vector<std::string> ran;
};

// A step that records itself, then does what the test scripts: finish, throw, or wait for the test.
struct Step : IPipelineTask<Trace> {
    Step(std::string name, PipelineTaskRunCase runCase) : name(std::move(name)), runCase(runCase) {}

    PipelineTaskRunCase RunCase() const override { return runCase; }
    PipelineTaskStatus Status() const override { return status; }
    void Prepare(IPipelineOf<Trace>&) override { prepared = true; }
    ValueTask<PipelineTaskStatus> ExecuteAsync(IPipelineOf<Trace>& pipeline, Trace& trace) override {
        // Logged first, so a step that throws or is still waiting already counts as run.
        trace.ran.push_back(name);
        if (during)
            during(pipeline);
        if (throws)
            throw std::runtime_error(name + " failed");
        // A pending step ends only when the test sets a result or an exception on source. Its own
        // status field stays None, since the result travels through the task.
        if (pending)
            return source.GetTask();
        status = PipelineTaskStatus::Succeeded;
        return ValueTask<PipelineTaskStatus>::FromResult(status);
    }

    std::string name;
    PipelineTaskRunCase runCase;
    PipelineTaskStatus status = PipelineTaskStatus::None;
    bool prepared = false;
    bool throws = false;
    bool pending = false;
    std::function<void(IPipeline&)> during;
    ValueTaskSource<PipelineTaskStatus> source;
};

struct PipelineTest : ::testing::Test {
    // Declared first, so it is built before the executor and the builder and destroyed after them.
    Orvo::Testing::FreshProcessState fresh;
    PipelineTest() {
        General::ThreadDispatcher::Initialize();
        General::BuildInfo::SetDebugBuild(true);
        // The sink captures this fixture and keeps only the executor's lines, so other log output
        // cannot upset the exact comparison in the last test.
        previousSink = Orvo::Log::SetSink([this](Orvo::LogLevel, std::string_view line) {
            if (line.find("Executor:") != std::string_view::npos)
                executorLog.emplace_back(line);
        });
    }
    // The old sink is put back before the members are destroyed. A later log line would otherwise
    // write into an executorLog that no longer exists.
    ~PipelineTest() override { Orvo::Log::SetSink(previousSink); }

    std::shared_ptr<Step> Add(const std::string& name,
                              PipelineTaskRunCase runCase = PipelineTaskRunCase::None) {
        auto step = std::make_shared<Step>(name, runCase);
        // The builder shares the step with the caller, so a test can still set throws or pending
        // on it after adding it.
        builder.AddTask(step);
        return step;
    }

    PipelineExecutor executor;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    PipelineBuilderOf<Trace> builder = PipelineBuilder::Create(trace);
    std::vector<std::string> executorLog;
    Orvo::Log::Sink previousSink;
};

TEST_F(PipelineTest, AFailedTaskSkipsLaterTasksUnlessTheyRunOnFailure) {
    auto a = Add("A");
    Add("B")->throws = true;
    auto c = Add("C");
    // B's failure makes the pipeline pass over C, whose case is None, while D runs because it asks
    // for failures.
    Add("D", PipelineTaskRunCase::OnFailure);
    auto pipeline = builder.Build();
    auto done = pipeline->ExecuteAsync();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), PipelineStatus::Failed);
    EXPECT_EQ(trace->ran, (std::vector<std::string>{"A", "B", "D"}));
    // C was prepared although it never ran: preparation covers skipped tasks too.
    EXPECT_TRUE(a->prepared && c->prepared);
    ASSERT_EQ(pipeline->Exceptions().size(), 1u);
    EXPECT_THROW(std::rethrow_exception(pipeline->Exceptions()[0]), std::runtime_error);
    // A pipeline runs once, and a second start is refused even after it has finished.
    EXPECT_THROW(pipeline->ExecuteAsync(), InvalidOperationException);
}

TEST_F(PipelineTest, CancellationLetsTheRunningTaskFinishAndWinsOverFailure) {
    auto a = Add("A");
    a->pending = true;
    Add("B");
    Add("C", PipelineTaskRunCase::OnCancel)->throws = true;
    Add("D", PipelineTaskRunCase::Always);
    Add("E", PipelineTaskRunCase::OnFailure);
    auto pipeline = builder.Build();
    auto done = pipeline->ExecuteAsync();
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Running);
    pipeline->Cancel();
    // Cancel does not interrupt A. The pipeline stays open until A's own task is completed below.
    EXPECT_FALSE(done.IsCompleted());
    // Completing A resumes the pipeline inside this call. B is skipped, C runs for the
    // cancellation and throws, and D runs in any case. E stays out despite C's failure, because
    // cancellation outranks failure, and the result is Canceled rather than Failed.
    a->source.TrySetResult(PipelineTaskStatus::Succeeded);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), PipelineStatus::Canceled);
    EXPECT_TRUE(pipeline->HasFailedTasks());
    EXPECT_EQ(trace->ran, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(PipelineTest, AFaultedTaskCountsAsFailed) {
    auto a = Add("A");
    a->pending = true;
    auto pipeline = builder.Build();
    auto done = pipeline->ExecuteAsync();
    // Here the error arrives through the task after ExecuteAsync has returned, unlike the direct
    // throw in the first test. It must still end up in Exceptions and fail the pipeline.
    a->source.TrySetException(std::make_exception_ptr(std::runtime_error("late fault")));
    EXPECT_EQ(done.Result(), PipelineStatus::Failed);
    EXPECT_EQ(pipeline->Exceptions().size(), 1u);
}

TEST_F(PipelineTest, ExecutorRunsPipelinesOneAfterAnotherAndRefusesOneTwice) {
    auto first = Add("first");
    // Holding the first step open keeps the executor busy, so the second pipeline has to queue.
    first->pending = true;
    builder.SetExecutor(&executor);
    auto one = builder.BuildAndSubmit();

    auto secondTrace = std::make_shared<Trace>();
    auto secondBuilder = PipelineBuilder::Create(secondTrace);
    secondBuilder.AddTask(std::make_shared<Step>("second", PipelineTaskRunCase::None)).SetExecutor(&executor);
    auto two = secondBuilder.BuildAndSubmit();

    EXPECT_TRUE(executor.IsRunning());
    EXPECT_EQ(two->Status(), PipelineStatus::WaitingToRun);
    EXPECT_TRUE(secondTrace->ran.empty());
    try {
        // two is still waiting at this point, so being queued is enough to make a second Add fail.
        executor.Add(two);
        FAIL() << "a pipeline was accepted twice";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "The pipeline is already added to another pipeline executor");
    }

    // This one call finishes the first pipeline and also runs the whole second one.
    first->source.TrySetResult(PipelineTaskStatus::Succeeded);
    EXPECT_EQ(one->Status(), PipelineStatus::Succeeded);
    EXPECT_EQ(two->Status(), PipelineStatus::Succeeded);
    EXPECT_EQ(secondTrace->ran, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(executor.IsRunning());
    // One Started and one Finished for two pipelines: the executor logs per busy period, not per
    // pipeline.
    EXPECT_EQ(executorLog, (std::vector<std::string>{"Executor: Started.", "Executor: Finished."}));
}

} // namespace
} // namespace Modules::Vrex::Pipeline
