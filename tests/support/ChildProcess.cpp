/*
 * Starts a child process and collects what it prints, and builds the environment entries that put
 * such a child under a faked clock. The strings from fakeTimeEnvironment() are meant for
 * runChild()'s `env`. Output is read to its end before the child is waited for, and the error text
 * is read back only after that.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace slots::test {

ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    ChildRun run;
    int out[2];
    // An empty argv or a failed pipe gives the default result, with code -1 and no output.
    if (argv.empty() || ::pipe(out) != 0) return run;
    // Standard error goes to a file, so a chatty child cannot block on one pipe while this
    // process reads the other.
    char errPath[] = "/tmp/slots-child-err-XXXXXX";
    int errFd = ::mkstemp(errPath);
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) entries.emplace_back(*e);
    entries.insert(entries.end(), env.begin(), env.end());
    // The pointers refer into `argv` and `entries`, so `entries` must be complete before they are
    // taken: growing it could move the strings. execve needs both lists to end in a null pointer.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : entries) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        // Without the temporary file the child keeps this process's standard error and `err` stays
        // empty.
        if (errFd >= 0) ::dup2(errFd, 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // read() reports the end only when no write end is open, which is why the parent has just
    // closed its own. Reading before waitpid lets a child that fills the pipe finish.
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    // A child whose execve failed reports 127; one ended by a signal, or a failed fork, leaves -1.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    // The child wrote through the same file offset, so it stands at the end and must be rewound.
    if (errFd >= 0) {
        ::lseek(errFd, 0, SEEK_SET);
        while ((n = ::read(errFd, buffer, sizeof buffer)) > 0) run.err.append(buffer, static_cast<std::size_t>(n));
        ::close(errFd);
        ::unlink(errPath);
    }
    return run;
}

std::string fakeTimeLibrary() {
    glob_t found{};
    std::string path;
    if (::glob("/usr/lib/*/faketime/libfaketimeMT.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    ::globfree(&found);
    return path;
}

std::vector<std::string> fakeTimeEnvironment(const std::string& setting, const std::string& settingFile) {
    std::vector<std::string> env = {"LD_PRELOAD=" + fakeTimeLibrary(), "FAKETIME_DONT_FAKE_MONOTONIC=1"};
    // A setting file takes precedence: `setting` is then ignored.
    if (!settingFile.empty()) {
        env.push_back("FAKETIME_TIMESTAMP_FILE=" + settingFile);
        env.push_back("FAKETIME_NO_CACHE=1");
    } else {
        env.push_back("FAKETIME=" + setting);
    }
    return env;
}

}  // namespace slots::test
