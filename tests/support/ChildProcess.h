#pragma once
// Runs a program as a child with extra environment entries and keeps its exit code, standard
// output and standard error; and finds libfaketime (Debian package faketime), under which a child's wall clock can
// be set or wound while its running clocks stay real.

#include <string>
#include <vector>

namespace slots::test {

struct ChildRun {
    int code = -1;  // exit status, or -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// argv[0] is the program's path; `env` entries ("NAME=value") are added to this process's own.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// The multi-threaded libfaketime, or "" when it is not installed.
std::string fakeTimeLibrary();

// Environment that puts a child's wall clock under libfaketime: `setting` is "+1d", "-2h" or
// "@2026-06-10 12:00:00" (start there, then run on). With `settingFile` set instead, the setting is
// read from that file on every clock read, so the test can wind the child's clock while it runs.
// The running clocks (CLOCK_MONOTONIC, CLOCK_BOOTTIME) are never faked.
std::vector<std::string> fakeTimeEnvironment(const std::string& setting, const std::string& settingFile = "");

}  // namespace slots::test
