/*
 * Queues pipelines and runs them one after another on the main thread. Add claims a pipeline
 * through its status, queues it and starts the loop in RunNext. The loop leaves when a pipeline is
 * still pending and is entered again through MainThreadContext once that pipeline completes.
 */
#include "framework/host/Pipeline/Pipeline.h"

#include "framework/core/Debug/CustomDebug.h"
#include "framework/host/MainThreadContext.h"

#include <string>

namespace Modules::Vrex::Pipeline {

// Succeeds at most once, and only before any run, so one pipeline cannot sit in two queues.
bool PipelineBase::TrySetWaitingToRun() {
    if (status != PipelineStatus::None)
        return false;
    status = PipelineStatus::WaitingToRun;
    return true;
}

namespace PipelineUtilities {

void LogTaskException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        General::CustomDebug::LogError(std::string(exception.what()));
    } catch (...) {
        General::CustomDebug::LogError(std::string("Unknown exception in a pipeline task"));
    }
}

void Resume(std::function<void()> action) {
    MainThreadContext::Post(std::move(action));
}

} // namespace PipelineUtilities

PipelineExecutor& PipelineExecutor::Instance() {
    static PipelineExecutor instance;
    return instance;
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!pipeline)
        return;
    if (!pipeline->TrySetWaitingToRun())
        throw InvalidOperationException("The pipeline is already added to another pipeline executor");
    pipelines.push(std::move(pipeline));
    Execute();
}

// Does nothing while isRunning is set: a pipeline added from inside a running task is picked up by
// the RunNext loop already under way.
void PipelineExecutor::Execute() {
    if (isRunning || pipelines.empty())
        return;
    General::CustomDebug::Log(std::string("Executor: Started."));
    isRunning = true;
    RunNext();
}

void PipelineExecutor::RunNext() {
    // A loop, so pipelines that end at once do not nest calls.
    while (true) {
        if (pipelines.empty()) {
            General::CustomDebug::Log(std::string("Executor: Finished."));
            isRunning = false;
            return;
        }
        auto pipeline = std::move(pipelines.front());
        pipelines.pop();
        ValueTask<PipelineStatus> running;
        // A pipeline that refuses to start, for instance because it was already run directly, is
        // logged and the next one gets its turn.
        try {
            running = pipeline->ExecuteAsync();
        } catch (...) {
            PipelineUtilities::LogTaskException(std::current_exception());
            continue;
        }
        if (!running || running.IsCompleted())
            continue;
        running.OnCompleted(
            [this](const ValueTask<PipelineStatus>&) { MainThreadContext::Post([this] { RunNext(); }); });
        // isRunning stays true across the wait, so Add only queues meanwhile.
        return;
    }
}

} // namespace Modules::Vrex::Pipeline
