// Running a piece of a test in a forked child process, for what must not
// touch the test process itself: another user's identity, a private mount,
// a process that is killed. The child's text comes back through a pipe.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

namespace common::testing {

struct ChildEnd {
    std::string text; // what the child wrote before it ended
    int exitCode = -1;
    int signal = 0; // the signal that ended it, or 0
};

// Starts body in a child; the returned pid is waited for with WaitForChild.
// The child writes body's text to the pipe and ends with _exit(0); an
// exception ends it with 2, its message as the text.
inline pid_t StartChild(const std::function<std::string()>& body, int& readEnd) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        int code = 0;
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
            code = 2;
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    readEnd = fds[0];
    return pid;
}

inline ChildEnd WaitForChild(pid_t pid, int readEnd) {
    ChildEnd end;
    char chunk[4096];
    for (ssize_t n; (n = ::read(readEnd, chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        end.text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(readEnd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    return end;
}

inline ChildEnd RunInChild(const std::function<std::string()>& body) {
    int readEnd = -1;
    const pid_t pid = StartChild(body, readEnd);
    if (pid < 0)
        return {"fork failed", -1, 0};
    return WaitForChild(pid, readEnd);
}

} // namespace common::testing
