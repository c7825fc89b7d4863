// SIGINT and SIGTERM as a request to end, and a repeated signal while the
// program shuts down.
#include "platform/host/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Raises signals in the test process itself and checks whether pc::StopSignals turns them into a
// request, hands them back or leaves them ignored. The fixture saves the process's own handling
// and installs Foreign as the "old" handler, so foreignCalls tells whether a signal got past the
// holder. raise returns only after a handler for an unblocked signal has run, so the checks can
// follow it directly.
int foreignCalls = 0;
void Foreign(int) {
    ++foreignCalls;
}

// Puts the test process's own handling of both signals back afterwards.
class StopSignalsTest : public testing::Test {
  protected:
    void SetUp() override {
        struct sigaction foreign {};
        foreign.sa_handler = Foreign;
        sigemptyset(&foreign.sa_mask);
        sigaction(SIGINT, &foreign, &savedInt_);
        sigaction(SIGTERM, &foreign, &savedTerm_);
        foreignCalls = 0;
    }
    void TearDown() override {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGTERM, &savedTerm_, nullptr);
    }

    struct sigaction savedInt_ {};
    struct sigaction savedTerm_ {};
};

TEST_F(StopSignalsTest, EitherSignalIsARequestAndReleaseGivesThemBack) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        pc::StopSignals stop;
        EXPECT_FALSE(pc::StopSignals::Requested());
        stop.Release();
        raise(signal);
        EXPECT_EQ(foreignCalls, 1) << "given back unused: the old handler again";
        foreignCalls = 0;
    }
    {
        pc::StopSignals stop;
        raise(SIGTERM);
        EXPECT_TRUE(pc::StopSignals::Requested());
        EXPECT_EQ(foreignCalls, 0);
    }
    pc::StopSignals again;
    EXPECT_FALSE(pc::StopSignals::Requested()) << "a new holder starts without a request";
}

TEST_F(StopSignalsTest, AfterARequestARepeatedSignalIsIgnoredDuringShutdown) {
    pc::StopSignals stop;
    raise(SIGTERM);
    stop.Release();
    // With the default action restored, this would end the test program.
    raise(SIGTERM);
    raise(SIGINT);
    EXPECT_EQ(foreignCalls, 0);
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    // Reading the handling back tells an ignored signal from one swallowed by a handler still
    // installed; foreignCalls would be 0 in both cases.
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
