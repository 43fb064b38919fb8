#pragma once
// Conditions a test cannot make otherwise, made by a seccomp filter on the calling process (a
// test's child): it holds until the process ends, in every thread, for root too. Each gives
// whether the filter could be set; where it cannot (another architecture than x86-64), the test
// skips.

namespace testing_support {

// From here on no other process can be forked (fork, vfork, posix_spawn: EAGAIN, as a process
// limit gives); threads are still made.
bool forkNoProcess();
// From here on fallocate fails with EOPNOTSUPP, as on a file system that cannot allocate.
bool allocateNoBlocks();

}  // namespace testing_support
