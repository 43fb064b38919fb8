/*
 * Runs the check through inChild. As root it first drops the supplementary groups, then the group,
 * then the user, because after setuid the gid can no longer change.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <unistd.h>

#include "support/child_process.h"

namespace testing_support {

std::string inUnprivilegedChild(const std::function<std::string()>& check) {
    return inChild([&]() -> std::string {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            return "could not drop root's privileges";
        return check();
    });
}

}  // namespace testing_support
