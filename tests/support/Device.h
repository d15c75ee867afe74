#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace TestSupport {

// CI sets CI; there a missing device (window, audio, input) is a failure, so a run never passes without the
// tests that need one.
inline bool DevicesRequired() {
    const char* ci = std::getenv("CI");
    return ci && ci[0] != '\0' && std::string_view(ci) != "0" && std::string_view(ci) != "false";
}

} // namespace TestSupport

// Skips the test for a missing device, or fails it when devices are required. Use as a statement.
#define TUMBLIX_SKIP_WITHOUT_DEVICE(why)                                                                     \
    do {                                                                                                     \
        if (::TestSupport::DevicesRequired())                                                                \
            GTEST_FAIL() << (why) << " (CI is set, so the device is required)";                              \
        GTEST_SKIP() << (why);                                                                               \
    } while (false)
