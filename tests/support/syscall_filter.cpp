/*
 * Installs seccomp filters that first check the audit architecture and pass every call from
 * another architecture. They then match syscall numbers and return an errno instead of running the
 * call. Off x86-64 both functions return false and install nothing.
 */
#include "support/syscall_filter.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace testing_support {

#if defined(__x86_64__)

namespace {

bool install(sock_filter* filter, size_t length) {
    const sock_fprog program{static_cast<unsigned short>(length), filter};
    // No-new-privs must be set before an unprivileged process may install a filter. If setting it
    // fails, the filter is never tried.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

bool forkNoProcess() {
    constexpr uint32_t kEagain = SECCOMP_RET_ERRNO | EAGAIN, kAllow = SECCOMP_RET_ALLOW;
    // Traced through the filter: clone3 gets ENOSYS, and fork and vfork jump to the EAGAIN return.
    // clone loads the low 32 bits of its flags and is allowed when CLONE_THREAD is set, so threads
    // still start; otherwise it gets EAGAIN. Every other call is allowed.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        // clone3's flags lie behind a pointer: without it, the C library falls back to clone.
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fork, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_vfork, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),  // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, kEagain),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
    };
    return install(filter, std::size(filter));
}

bool allocateNoBlocks() {
    // Any call other than fallocate, and any call from another architecture, jumps to the allow
    // return.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fallocate, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return install(filter, std::size(filter));
}

#else

bool forkNoProcess() { return false; }
bool allocateNoBlocks() { return false; }

#endif

}  // namespace testing_support
