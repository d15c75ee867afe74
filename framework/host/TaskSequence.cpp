/*
 * Chains task-returning steps into a single task and turns type information into readable names.
 * RunSequentially puts the steps in a shared Sequence whose Continue loop runs through finished
 * steps directly and leaves when one is still pending. That step's completion posts back to the
 * main thread, which re-enters the loop at the next step.
 */
#include "framework/host/TaskSequence.h"

#include "framework/core/Reflection/TypeName.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/host/MainThreadContext.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Modules::Vrex {

namespace {

// Must be owned by a shared_ptr, because a pending step's continuation is what keeps it alive once
// RunSequentially has returned.
struct Sequence : std::enable_shared_from_this<Sequence> {
    std::vector<std::function<General::Task()>> steps;
    std::size_t next = 0;
    General::TaskCompletionSource done;

    void Continue() {
        while (next < steps.size()) {
            General::Task step;
            try {
                // The index advances before the step runs, so a later Continue starts with the
                // following step and never repeats this one.
                step = steps[next++]();
            } catch (...) {
                done.TrySetException(std::current_exception());
                return;
            }
            // A step may return an empty task, which counts as finished.
            if (!step)
                continue;
            // Finished steps are handled in the loop, without a post or a nested call, so a long
            // run of them does not deepen the stack.
            if (step.IsCompleted()) {
                if (step.IsFaulted()) {
                    done.TrySetException(step.Exception());
                    return;
                }
                continue;
            }
            step.OnCompleted([self = shared_from_this()](const General::Task& finished) {
                MainThreadContext::Post([self, finished] {
                    if (finished.IsFaulted())
                        self->done.TrySetException(finished.Exception());
                    else
                        self->Continue();
                });
            });
            return;
        }
        done.TrySetResult();
    }
};

} // namespace

General::Task RunSequentially(std::vector<std::function<General::Task()>> steps) {
    auto sequence = std::make_shared<Sequence>();
    sequence->steps = std::move(steps);
    auto task = sequence->done.GetTask();
    // May finish the whole run before returning; an empty list completes the task right here.
    sequence->Continue();
    return task;
}

std::string DisplayTypeName(const std::type_info& type) {
    if (General::Reflection::Type known = General::Reflection::TypeRegistry::Find(type))
        return known.FullName();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the std::free deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return General::Reflection::Detail::ToDisplayName(status == 0 ? demangled.get() : type.name());
}

} // namespace Modules::Vrex
