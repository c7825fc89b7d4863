/*
 * Checks that MathError settles a domain error itself and leaves the other types alone, and that
 * the installed SIGFPE handler ends the process with status 1.
 */
#include "app/run_time_hooks.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(MathError, DomainErrorPrintsTheNameRingsAndGoesOnWithOne) {
    // The result starts at 7.0, so a record left alone differs from one set to 1.0.
    MathErrorRecord domain{kMathDomain, "acos", 2.0, 0.0, 7.0};
    testing::internal::CaptureStdout();
    EXPECT_EQ(MathError(&domain), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "acos\n\a");
    EXPECT_EQ(domain.result, 1.0);

    for (int type : {2, 3, 4, 5, 6}) {
        MathErrorRecord other{type, "sqrt", -1.0, 0.0, 7.0};
        testing::internal::CaptureStdout();
        EXPECT_EQ(MathError(&other), 0) << type;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(other.result, 7.0);
    }
}

// An integer division by zero raises the same signal, but the sanitizer build
// stops at the division itself.
TEST(FloatingPointErrorDeathTest, TheSignalEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in a child process, since the handler exits.
    EXPECT_EXIT(
        {
            InstallFloatingPointHandler();
            std::raise(SIGFPE);
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
