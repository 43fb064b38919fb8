#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/instance_lock.h"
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
