// A child process saves a changing dictionary in a loop and is killed with SIGKILL at random
// moments; after every kill the archive must read back as one of the last two dictionaries the
// child saved, never null and never a mix of two.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "kit/VnJSON.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"
#include "tests/support/TempDir.h"

using engine::Dictionary;

namespace {

constexpr const char* kKey = "CrashSafetyKeyAbcde";
constexpr int kKills = 200;

// Save number i: every field follows from i and the size changes from one save to the next, so a
// file that mixed two saves, or kept the tail of a longer one, shows.
Dictionary* treeFor(int i) {
    auto* d = Dictionary::create();
    d->setObject(vantorel::VnNumber::create(i), "seq");
    d->setObject(engine::String::create(std::string(static_cast<std::size_t>(i * 37 % 3000), static_cast<char>('a' + i % 26))), "pad");
    auto* list = engine::Array::create();
    for (int k = 0; k < i % 12; ++k) list->addObject(vantorel::VnNumber::create(i + k));
    d->setObject(list, "list");
    d->setObject(vantorel::VnNumber::create(i * 7LL), "check");
    return d;
}

std::string jsonOf(Dictionary* d) {
    engine::String* s = vantorel::VnJSON::create()->stringWithObject(d);
    return s ? s->getString() : "<none>";
}

// The child reports each save's start and end through a pipe: 8-byte records, so each write is
// atomic and a kill cannot leave half a record.
struct Record {
    char tag;  // 'S' started, 'D' done
    char pad[3];
    std::int32_t seq;
};

[[noreturn]] void saveForever(const std::string& path, int first, int reportFd) {
    for (int i = first;; ++i) {
        engine::AutoreleaseScope scope;
        Record start{'S', {}, i};
        if (::write(reportFd, &start, sizeof start) != sizeof start) ::_exit(2);
        if (!vantorel::VnKeyedArchiver::archiveDictionarytoFile(treeFor(i), kKey, path.c_str())) ::_exit(3);
        Record done{'D', {}, i};
        if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(2);
    }
}

TEST(CrashSafety, EveryKillLeavesOneOfTheLastTwoSaves) {
    auto oldSink = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    slots::test::TempDir dir;
    const std::string path = dir.file("userdata.bin");
    ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(treeFor(0), kKey, path.c_str()));

    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int lastDone = 0, lastStarted = 0, killedMidSave = 0, healed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(path, lastStarted + 1, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
        Record r{};
        while (::read(fds[0], &r, sizeof r) == sizeof r) (r.tag == 'S' ? lastStarted : lastDone) = r.seq;
        ::close(fds[0]);
        if (lastStarted != lastDone) ++killedMidSave;

        engine::AutoreleaseScope scope;
        if (!engine::plist::readDictionaryFromFile(path)) ++healed;  // cut during the copy: heals from the backup
        bool ok = false;
        Dictionary* back = vantorel::VnKeyedArchiver::unarchiveFromFile(kKey, path.c_str(), &ok);
        ASSERT_TRUE(ok) << "kill " << kill;
        ASSERT_NE(back, nullptr) << "kill " << kill;
        auto* seq = dynamic_cast<vantorel::VnNumber*>(back->objectForKey("seq"));
        ASSERT_NE(seq, nullptr);
        int n = seq->intValue();
        ASSERT_TRUE(n == lastDone || n == lastStarted)
            << "kill " << kill << " read save " << n << "; last done " << lastDone << ", last started " << lastStarted;
        ASSERT_EQ(jsonOf(back), jsonOf(treeFor(n))) << "kill " << kill << ": the file mixes saves";
        lastDone = lastStarted = n;  // what the next child builds on
    }
    engine::setLogSink(oldSink);
    RecordProperty("killedMidSave", killedMidSave);
    RecordProperty("healedFromBackup", healed);
    std::printf("%d kills: %d during a save, %d left a damaged file that healed from its backup\n", kKills,
                killedMidSave, healed);
}

}  // namespace
