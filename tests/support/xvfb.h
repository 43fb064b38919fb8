#pragma once
// An X server of the test's own (Xvfb), on a display number it picks and tells; none when Xvfb
// cannot start. Ended at destruction, or earlier to take the display away.
#include <sys/types.h>

#include <string>

namespace testing_support {

class PrivateXvfb {
public:
    PrivateXvfb();
    ~PrivateXvfb() { end(); }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    // ":<number>", empty when the server did not start.
    const std::string& display() const { return display_; }
    void end();

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testing_support
