#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/instance_lock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

// Sets XDG_RUNTIME_DIR (or unsets it for null) for one test.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const char* value) {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
        if (value) setenv("XDG_RUNTIME_DIR", value, 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder() {
        if (previous_) setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> previous_;
};

// Another process that holds an exclusive lock on `path` while it lives.
class OtherHolder {
public:
    explicit OtherHolder(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDWR);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~OtherHolder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool holds() const { return holds_; }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

// Whether a new process, as a new start of the game would be, gets the lock for `name`.
std::string newStartTakes(const std::string& name, bool expected) {
    return testing_support::inChild([&]() -> std::string {
        if (plat::acquireInstanceLock(name) == expected) return "";
        return expected ? "a new start is kept out" : "a new start is let in";
    });
}

}  // namespace

TEST(InstanceLock, TheSecondTakerIsRefusedWhileTheFirstHoldsIt) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    RuntimeFolder runtime(dir.str().c_str());
    EXPECT_EQ(plat::instanceLockPath("marevant"), dir.str() + "/marevant.lock");
    EXPECT_TRUE(plat::acquireInstanceLock("marevant"));
    EXPECT_TRUE(dir.exists("marevant.lock"));
    // Each open of the file is its own taker, as another process would be.
    EXPECT_FALSE(plat::acquireInstanceLock("marevant"));
    EXPECT_TRUE(plat::acquireInstanceLock("other"));
}

TEST(InstanceLock, WithoutARuntimeFolderTheLockIsTheUsersOwn) {
    RuntimeFolder runtime(nullptr);
    const std::string name = "marevant-lock-test-" + std::to_string(::getpid());
    const std::string path = plat::instanceLockPath(name);
    EXPECT_EQ(path, "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock");
    EXPECT_TRUE(plat::acquireInstanceLock(name));
    EXPECT_FALSE(plat::acquireInstanceLock(name));
    std::filesystem::remove(path);
}

TEST(InstanceLock, ALockFileThatCannotBeMadeLetsTheGameStart) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    const std::string missing = dir.str() + "/no-such-folder";
    RuntimeFolder runtime(missing.c_str());
    EXPECT_TRUE(plat::acquireInstanceLock("marevant"));
    EXPECT_TRUE(plat::acquireInstanceLock("marevant"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// SDL shows a message box in a forked child; one that outlives a killed game must not keep the
// next start out.
TEST(InstanceLock, AChildOfAKilledHolderDoesNotKeepTheLock) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    RuntimeFolder runtime(dir.str().c_str());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The helper tells its own id once fork has returned in it, and so once the child's
        // share of the lock is dropped: before that a new start would race the helper.
        pid_t helper = 0;
        if (plat::acquireInstanceLock("marevant") && (helper = ::fork()) == 0) {
            helper = ::getpid();
            if (::write(ready[1], &helper, sizeof helper) != sizeof helper) ::_exit(1);
            for (;;) ::pause();
        }
        if (helper <= 0 && ::write(ready[1], &helper, sizeof helper) != sizeof helper) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    pid_t helper = 0;
    ASSERT_EQ(::read(ready[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
    ::close(ready[0]);
    ASSERT_GT(helper, 0);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(newStartTakes("marevant", true), "");
    ::kill(helper, SIGKILL);
}

// /tmp is everyone's: another user may have made a file under this user's lock name, and hold
// it. Only this user's own file, held by a running game, keeps a new start out.
TEST(InstanceLock, InTheSharedFolderOnlyTheUsersOwnHeldFileKeepsANewStartOut) {
    RuntimeFolder runtime(nullptr);
    const std::string name = "marevant-lock-test-" + std::to_string(::getpid());
    const std::string path = plat::instanceLockPath(name);
    struct Case {
        const char* what;
        bool foreign, held, starts;
    };
    const Case cases[] = {
        {"another user's file, held", true, true, true},
        {"another user's file", true, false, true},
        {"the user's own file left by an ended game", false, false, true},
        {"the user's own file, held by a running game", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.foreign && ::geteuid() != 0) continue;  // only root can give a file away
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::fchmod(fd, 0666);
        if (c.foreign) {
            ASSERT_EQ(::fchown(fd, 65534, 65534), 0);
        }
        ::close(fd);
        {
            std::optional<OtherHolder> holder;
            if (c.held) {
                ASSERT_TRUE(holder.emplace(path).holds());
            }
            EXPECT_EQ(newStartTakes(name, c.starts), "");
        }
        std::filesystem::remove(path);
    }
}
