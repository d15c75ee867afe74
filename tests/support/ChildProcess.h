#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Runs `body` in a forked child that then blocks until it is killed with SIGKILL, as a crash would; returns
// once the child is gone. The child ends with exit code 3 when its report to the parent fails; `body` may
// _exit with a code of its own to fail the run. Close what must not be shared with the child before calling.
template <typename Body>
::testing::AssertionResult RunChildAndKill(Body body) {
    int ready[2];
    if (pipe(ready) != 0)
        return ::testing::AssertionFailure() << "no pipe";
    pid_t pid = fork();
    if (pid < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (pid == 0) {
        close(ready[0]);
        body();
        char done = 1;
        if (write(ready[1], &done, 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    char done = 0;
    const bool reported = read(ready[0], &done, 1) == 1;
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported) {
        return ::testing::AssertionFailure() << "the child ended before it was killed (exit code "
                                             << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "the child was not ended by the kill";
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport
