/*
 * Runs a queue of tasks over a shared context, one task at a time, and reports how the whole run
 * ended. A builder collects tasks and context into a Pipeline, and an executor lines pipelines up
 * and calls ExecuteAsync on each in turn. Within a run, ExecuteTaskAsync decides whether a task
 * may run and turns its faults into a Failed status, which the pipeline records before it takes
 * the next task. Cancellation and failure are flags on the pipeline that later tasks are checked
 * against.
 */
#pragma once

#include "framework/host/ValueTask.h"
#include "framework/host/VrexExceptions.h"

#include <deque>
#include <exception>
#include <memory>
#include <queue>
#include <vector>

namespace Modules::Vrex::Pipeline {

// The numeric order matters: ExecuteAsync treats every value above WaitingToRun as already
// started.
enum class PipelineStatus {
    None = 0,
    WaitingToRun = 1,
    Running = 2,
    Succeeded = 3,
    Failed = 4,
    Canceled = 5
};
enum class PipelineTaskStatus { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };
// Bit flags. Always is the union of the other three: 1 + 2 + 4 = 7.
enum class PipelineTaskRunCase : unsigned {
    None = 0,
    OnSuccess = 1,
    OnFailure = 2,
    OnCancel = 4,
    Always = 7
};

// True when the two values share a bit: Always (7) and OnFailure (2) give 2, so true; OnSuccess
// (1) and OnFailure (2) give 0, so false. A flag of None never matches.
constexpr bool HasFlag(PipelineTaskRunCase value, PipelineTaskRunCase flag) {
    return (static_cast<unsigned>(value) & static_cast<unsigned>(flag)) != 0;
}

// Marker of pipeline context objects.
class IPipelineContext {
public:
    virtual ~IPipelineContext() = default;
};
class NullPipelineContext final : public IPipelineContext {};

class IPipeline {
public:
    virtual ~IPipeline() = default;
    virtual PipelineStatus Status() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr exception) = 0;
    virtual void Cancel() = 0;
};

// IPipeline is a virtual base here and in PipelineBase, so a Pipeline holds a single IPipeline and
// the overrides in PipelineBase also serve callers that come through this interface.
template <class TContext>
class IPipelineOf : public virtual IPipeline {
public:
    virtual TContext& Context() = 0;
};

class IExecutablePipeline {
public:
    virtual ~IExecutablePipeline() = default;
    // Yields the final status of the run. A task that throws or faults shows up as Failed there
    // and does not fault the returned task.
    virtual ValueTask<PipelineStatus> ExecuteAsync() = 0;
};

// A step of a pipeline over TContext.
template <class TContext>
class IPipelineTask {
public:
    virtual ~IPipelineTask() = default;
    virtual PipelineTaskRunCase RunCase() const = 0;
    virtual PipelineTaskStatus Status() const = 0;
    // Called for the whole queue before the first task executes, so it also reaches tasks that are
    // skipped later.
    virtual void Prepare(IPipelineOf<TContext>& pipeline) = 0;
    virtual ValueTask<PipelineTaskStatus> ExecuteAsync(IPipelineOf<TContext>& pipeline,
                                                       TContext& context) = 0;
};

template <class TContext>
using PipelineTaskPtr = std::shared_ptr<IPipelineTask<TContext>>;
// Tasks are taken from the front as they run, so the queue holds just those still to come.
template <class TContext>
using PipelineTaskQueue = std::deque<PipelineTaskPtr<TContext>>;

// Main thread only. Held by shared pointer: a run keeps its pipeline alive until it ends.
class PipelineBase : public virtual IPipeline,
                     public IExecutablePipeline,
                     public std::enable_shared_from_this<PipelineBase> {
public:
    PipelineStatus Status() const override { return status; }
    bool IsCompleted() const override {
        return status == PipelineStatus::Succeeded || status == PipelineStatus::Failed ||
               status == PipelineStatus::Canceled;
    }
    bool IsCancellationRequested() const override { return isCancellationRequested; }
    bool HasFailedTasks() const override { return hasFailedTasks; }
    // Collects only. The failed flag is set separately, when the task's Failed status is recorded.
    void RegisterException(std::exception_ptr exception) override {
        exceptions.push_back(std::move(exception));
    }
    // A running task is not interrupted; tasks not yet started see the request.
    void Cancel() override { isCancellationRequested = true; }

    // The registered exceptions, in order.
    const std::vector<std::exception_ptr>& Exceptions() const { return exceptions; }
    bool TrySetWaitingToRun();

protected:
    std::vector<std::exception_ptr> exceptions;
    PipelineStatus status = PipelineStatus::None;
    // Nothing here clears this or hasFailedTasks, so a pipeline object serves one run.
    bool isCancellationRequested = false;
    bool hasFailedTasks = false;
};

namespace PipelineUtilities {

void LogTaskException(std::exception_ptr error);

// Skips the task (None) when the pipeline failed and it lacks OnFailure, or was cancelled and it lacks
// OnCancel; a thrown or faulted task is logged, registered with the pipeline and counts as Failed.
template <class TContext>
ValueTask<PipelineTaskStatus> ExecuteTaskAsync(IPipelineOf<TContext>& pipeline, IPipelineTask<TContext>& task,
                                               TContext& context) {
    // In a pipeline that has failed and was also cancelled, both flags are needed: a task with
    // OnFailure (2) alone is skipped, since 2 & 4 is 0.
    const auto runCase = task.RunCase();
    if ((pipeline.HasFailedTasks() && !HasFlag(runCase, PipelineTaskRunCase::OnFailure)) ||
        (pipeline.IsCancellationRequested() && !HasFlag(runCase, PipelineTaskRunCase::OnCancel)))
        return ValueTask<PipelineTaskStatus>::FromResult(PipelineTaskStatus::None);
    ValueTask<PipelineTaskStatus> running;
    try {
        running = task.ExecuteAsync(pipeline, context);
    } catch (...) {
        LogTaskException(std::current_exception());
        pipeline.RegisterException(std::current_exception());
        return ValueTask<PipelineTaskStatus>::FromResult(PipelineTaskStatus::Failed);
    }
    // An empty ValueTask counts as a task that had nothing to do; None is not recorded as a
    // failure.
    if (!running)
        return ValueTask<PipelineTaskStatus>::FromResult(PipelineTaskStatus::None);
    ValueTaskSource<PipelineTaskStatus> outcome;
    // The pipeline is captured by reference, so the caller has to keep it alive until the task
    // ends. Pipeline::RunNext does this with the shared pointer in its own continuation.
    running.OnCompleted([&pipeline, outcome](const ValueTask<PipelineTaskStatus>& done) mutable {
        // A fault is turned into a plain Failed result, so whoever reads the outcome gets a status
        // and no exception.
        if (auto error = done.Exception()) {
            LogTaskException(error);
            pipeline.RegisterException(error);
            outcome.TrySetResult(PipelineTaskStatus::Failed);
        } else {
            outcome.TrySetResult(done.Result());
        }
    });
    return outcome.GetTask();
}

// Resumes `action` on the main thread.
void Resume(std::function<void()> action);

} // namespace PipelineUtilities

template <class TContext>
class Pipeline final : public PipelineBase, public IPipelineOf<TContext> {
public:
    // Runs over the given queue itself.
    Pipeline(std::shared_ptr<TContext> context, std::shared_ptr<PipelineTaskQueue<TContext>> tasksQueue)
        : context(std::move(context)), tasksQueue(std::move(tasksQueue)) {}
    // Copies the task pointers into a queue of its own, so the given vector is not drained by the
    // run.
    Pipeline(std::shared_ptr<TContext> context, const std::vector<PipelineTaskPtr<TContext>>& tasks)
        : context(std::move(context)),
          tasksQueue(std::make_shared<PipelineTaskQueue<TContext>>(tasks.begin(), tasks.end())) {}

    TContext& Context() override { return *context; }

    // Works with or without an executor: None and WaitingToRun both pass the check, while a second
    // call throws.
    ValueTask<PipelineStatus> ExecuteAsync() override {
        if (status > PipelineStatus::WaitingToRun)
            throw InvalidOperationException("The pipeline is already awaiting execution.");
        status = PipelineStatus::Running;
        // Prepare must not add or remove tasks, because changing the deque would invalidate this
        // loop's iterators.
        for (const auto& task : *tasksQueue)
            task->Prepare(*this);
        ValueTaskSource<PipelineStatus> outcome;
        // shared_from_this requires the pipeline to be held by a shared_ptr already; on a bare
        // object it throws std::bad_weak_ptr.
        RunNext(std::static_pointer_cast<Pipeline>(shared_from_this()), outcome);
        return outcome.GetTask();
    }

private:
    // Static and handed a shared pointer, so that each pending continuation owns the pipeline.
    // Tasks that are already complete are handled in the loop, which keeps a long run of them from
    // nesting calls.
    static void RunNext(const std::shared_ptr<Pipeline>& self, ValueTaskSource<PipelineStatus> outcome) {
        while (!self->tasksQueue->empty()) {
            auto task = self->tasksQueue->front();
            self->tasksQueue->pop_front();
            auto running = PipelineUtilities::ExecuteTaskAsync<TContext>(*self, *task, *self->context);
            if (running.IsCompleted()) {
                self->Record(running.Result());
                continue;
            }
            // The task may complete on another thread. Going through Resume brings Record and the
            // next task back to the main thread, and done is captured by value because the posted
            // action can run after this callback has returned.
            running.OnCompleted([self, outcome](const ValueTask<PipelineTaskStatus>& done) {
                PipelineUtilities::Resume([self, outcome, done] {
                    self->Record(done.Result());
                    RunNext(self, outcome);
                });
            });
            return;
        }
        // Cancellation outranks failure, and a request made during the last task still gives
        // Canceled. The status is stored before the outcome is set, so continuations already see
        // IsCompleted as true.
        self->status = self->isCancellationRequested ? PipelineStatus::Canceled
                       : self->hasFailedTasks        ? PipelineStatus::Failed
                                                     : PipelineStatus::Succeeded;
        outcome.TrySetResult(self->status);
    }
    // Only Failed has an effect. A task that returns Canceled does not cancel the pipeline; that
    // takes a call to Cancel.
    void Record(PipelineTaskStatus taskStatus) {
        if (taskStatus == PipelineTaskStatus::Failed)
            hasFailedTasks = true;
    }

    std::shared_ptr<TContext> context;
    std::shared_ptr<PipelineTaskQueue<TContext>> tasksQueue;
};

class IPipelineExecutor {
public:
    virtual ~IPipelineExecutor() = default;
    virtual bool IsRunning() const = 0;
    virtual void Add(std::shared_ptr<PipelineBase> pipeline) = 0;
};

// Runs submitted pipelines one at a time in submission order, on the main thread.
class PipelineExecutor final : public IPipelineExecutor {
public:
    static PipelineExecutor& Instance();

    // Stays true while a pending pipeline is awaited, until the queue is found empty.
    bool IsRunning() const override { return isRunning; }
    void Add(std::shared_ptr<PipelineBase> pipeline) override;
    void Execute();

private:
    void RunNext();

    std::queue<std::shared_ptr<PipelineBase>> pipelines;
    bool isRunning = false;
};

// Collects tasks and a context, then creates pipelines over them. The setters return the builder
// so calls can be chained.
template <class TContext>
class PipelineBuilderOf {
public:
    explicit PipelineBuilderOf(std::shared_ptr<TContext> context)
        : tasks(std::make_shared<PipelineTaskQueue<TContext>>()), context(std::move(context)) {}

    // The executor is not owned and has to outlive its use. Null selects the shared
    // PipelineExecutor::Instance().
    PipelineBuilderOf& SetExecutor(PipelineExecutor* value) {
        executor = value;
        return *this;
    }
    PipelineBuilderOf& AddTask(PipelineTaskPtr<TContext> task) {
        tasks->push_back(std::move(task));
        return *this;
    }
    // The pipeline gets the builder's own queue, not a copy: tasks added afterwards still join it,
    // and a run empties the queue for any other pipeline built from the same builder.
    std::shared_ptr<Pipeline<TContext>> Build() const {
        return std::make_shared<Pipeline<TContext>>(context, tasks);
    }
    // The run may already be over on return, as Add starts it at once when the executor is idle
    // and the tasks complete immediately.
    std::shared_ptr<Pipeline<TContext>> BuildAndSubmit() const {
        auto pipeline = Build();
        (executor ? *executor : PipelineExecutor::Instance()).Add(pipeline);
        return pipeline;
    }
    TContext& Context() const { return *context; }

private:
    std::shared_ptr<PipelineTaskQueue<TContext>> tasks;
    std::shared_ptr<TContext> context;
    PipelineExecutor* executor = nullptr;
};

namespace PipelineBuilder {

inline PipelineBuilderOf<IPipelineContext> Create() {
    return PipelineBuilderOf<IPipelineContext>(std::make_shared<NullPipelineContext>());
}
template <class T>
PipelineBuilderOf<T> Create() {
    return PipelineBuilderOf<T>(std::make_shared<T>());
}
// The context must not be null, since Context() and the task loop dereference it unchecked.
template <class T>
PipelineBuilderOf<T> Create(std::shared_ptr<T> context) {
    return PipelineBuilderOf<T>(std::move(context));
}

} // namespace PipelineBuilder

} // namespace Modules::Vrex::Pipeline
