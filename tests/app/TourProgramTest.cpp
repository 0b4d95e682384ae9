// The whole-game tour as CI runs it: the desktop program offscreen on Mesa llvmpipe with a real
// time server process answering, from the game's launch to its quit. It must end with status 0,
// its coin ledger balanced and its save reloaded, and leave a drawn picture of every moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/ImageCodec.h"
#include "engine/core/FileUtils.h"
#include "tests/support/TempDir.h"

// POSIX leaves it to the program to declare this; it is handed to posix_spawn so the server
// inherits the test's environment.
extern char** environ;

namespace {

// slots-timeserver on a free port, stopped when the test ends.
class TimeServerProcess {
public:
    // Spawns the server with its standard output on a pipe and blocks until its first line
    // arrives. Every failure on the way just leaves url_ empty, which is what the test asserts on.
    TimeServerProcess() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{SLOTS_TIMESERVER_PROGRAM, "--port", "0"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must stay unchanged and alive until
        // the spawn; the list ends with a null pointer as exec requires.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // On failure the pid is unspecified, so it is set to -1 for the destructor to recognise.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // While the parent still held the write end, a server that died before printing would
        // never give fgets its end of file, and the read would hang.
        close(out[1]);
        // It prints "listening on http://127.0.0.1:PORT" once it serves.
        if (FILE* text = fdopen(out[0], "r")) {
            char line[256];
            if (pid_ > 0 && std::fgets(line, sizeof line, text)) {
                const std::string said = line;
                const auto at = said.find("http://");
                if (at != std::string::npos) url_ = said.substr(at, said.find_first_of("\r\n", at) - at);
            }
            // Closes out[0] too, which the stream took over.
            std::fclose(text);
        } else {
            close(out[0]);
        }
    }
    ~TimeServerProcess() {
        // A pid of -1 or 0 given to kill would signal a whole set of processes instead of one
        // child.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waiting reaps the child, so no zombie stays behind.
        waitpid(pid_, nullptr, 0);
    }
    [[nodiscard]] const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// A picture with something drawn on it: many colours, not one flat fill.
bool drawn(const engine::Image& picture) {
    std::set<unsigned> colours;
    // Looks at one pixel in 97 and stops at 64 distinct colours. 97 does not divide a 1280 pixel
    // row, so the samples shift 19 columns from row to row rather than reading the same ones.
    for (std::size_t i = 0; i + 3 < picture.rgba.size() && colours.size() < 64; i += 4 * 97)
        colours.insert(unsigned(picture.rgba[i]) << 16 | unsigned(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
    return colours.size() >= 64;
}

TEST(TourProgram, PlaysTheWholeGameWithABalancedLedgerAndAPictureOfEachMoment) {
    TimeServerProcess server;
    ASSERT_FALSE(server.url().empty()) << "slots-timeserver did not start";
    slots::test::TempDir dir;
    const std::string shots = dir.file("shots");
    const std::string log = dir.file("tour.log");
    // Error output goes into the same log, so the failure messages below can show all the program
    // said.
    const std::string command = "MESA_GLES_VERSION_OVERRIDE=2.0 SDL_AUDIODRIVER=dummy '" + std::string(SLOTS_DESKTOP_PROGRAM) +
                                "' --offscreen --script tour --time-server " + server.url() + " --screenshot-dir '" + shots +
                                "' > '" + log + "' 2>&1";
    // Blocks until the tour quits; server lives in this scope and so keeps answering meanwhile.
    const int status = std::system(command.c_str());
    auto text = engine::FileUtils::getInstance()->getStringFromFile(log);
    ASSERT_TRUE(text) << log;
    // WEXITSTATUS means something only after a normal exit, hence the order.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << *text;
    for (const char* said : {"balanced)", "tour: the save reloads with", "tour: passed"})
        EXPECT_NE(text->find(said), std::string::npos) << said << "\n" << *text;
    EXPECT_EQ(text->find("missing "), std::string::npos) << *text;

    for (const char* moment :
         {"splash", "lobby", "wheel-ready", "wheel-summary", "wheel-claimed", "game-machine-0", "game-spun", "game-line-win",
          "game-doubleup", "bonus-a", "bonus-a-settlement", "game-level-up", "game-level-up-unlock", "game-store-bought",
          "game-paytable", "game-pause-settings", "lobby-back", "lobby-hourly", "lobby-hourly-collected", "lobby-machine-1",
          "game-machine-1", "bonus-b", "bonus-b-settlement", "lobby-end"}) {
        const std::string path = shots + "/" + moment + ".png";
        auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
        ASSERT_TRUE(bytes) << path;
        auto picture = engine::image::decode(*bytes);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width, 1280) << moment;
        EXPECT_EQ(picture->height, 768) << moment;
        EXPECT_TRUE(drawn(*picture)) << moment << " is blank";
    }
}

}  // namespace
