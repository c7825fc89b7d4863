// SIGINT, SIGTERM and SIGHUP as a request to end, and a repeated signal while the
// program shuts down.
#include "host/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

int foreignCalls = 0;
// Plays the handler that was in place before StopSignals. Under the default action a raised signal
// would end the test program; here it only adds to a count the tests can read.
void Foreign(int) {
    ++foreignCalls;
}

// Puts the test process's own handling of both signals back afterwards.
class StopSignalsTest : public testing::Test {
  protected:
    void SetUp() override {
        sigaction(SIGINT, nullptr, &savedInt_);
        sigaction(SIGTERM, nullptr, &savedTerm_);
        sigaction(SIGHUP, nullptr, &savedHup_);
        // The saving has to come first: after this call sigaction would read back Foreign, and
        // TearDown could not restore the original actions.
        TakeForeign();
    }
    static void TakeForeign() {
        // Zeroed, so sa_flags is 0: sa_handler is the member in use, and Foreign stays installed
        // after it has run once.
        struct sigaction foreign {};
        foreign.sa_handler = Foreign;
        sigemptyset(&foreign.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaction(signal, &foreign, nullptr);
        }
        foreignCalls = 0;
    }
    void TearDown() override {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGTERM, &savedTerm_, nullptr);
        sigaction(SIGHUP, &savedHup_, nullptr);
    }

    struct sigaction savedInt_ {};
    struct sigaction savedTerm_ {};
    struct sigaction savedHup_ {};
};

TEST_F(StopSignalsTest, EachSignalIsARequestAndReleaseGivesThemBack) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        pc::StopSignals stop;
        EXPECT_FALSE(pc::StopSignals::Requested());
        stop.Release();
        raise(signal);
        EXPECT_EQ(foreignCalls, 1) << "given back unused: the old handler again";
        // Each pass expects a count of exactly 1, so the next signal has to start from 0.
        foreignCalls = 0;
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        {
            pc::StopSignals stop;
            // raise returns only after the handler has run, so the request can be read on the next
            // line.
            raise(signal);
            EXPECT_TRUE(pc::StopSignals::Requested());
            EXPECT_EQ(foreignCalls, 0);
        }
        // Ended with a request, it left all three ignored.
        TakeForeign();
    }
    // Requested() is static and the last holder above ended with a request, so this checks that
    // construction clears what is shared between holders.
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
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST_F(StopSignalsTest, ABlockedSignalIsLetThroughAndAnIgnoredHangUpStaysIgnored) {
    sigset_t term, before, now;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // Blocked, the raised SIGTERM stays pending until the constructor lets it through. The mask
    // saved in before serves both restores below.
    sigprocmask(SIG_BLOCK, &term, &before);
    raise(SIGTERM);
    {
        pc::StopSignals stop;
        EXPECT_TRUE(pc::StopSignals::Requested()) << "the pending signal is a request at once";
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);

    // The old mask is not saved again, so before still holds the original one. Nothing is pending
    // now: the first holder took the signal.
    sigprocmask(SIG_BLOCK, &term, nullptr);
    {
        pc::StopSignals stop;
        stop.Release();
    }
    // A null set only reads the mask; SIG_SETMASK has no effect here.
    sigprocmask(SIG_SETMASK, nullptr, &now);
    EXPECT_EQ(sigismember(&now, SIGTERM), 1) << "blocked again as it was";
    sigprocmask(SIG_SETMASK, &before, nullptr);

    // As under nohup: the program outlives its terminal.
    std::signal(SIGHUP, SIG_IGN);
    pc::StopSignals stop;
    raise(SIGHUP);
    EXPECT_FALSE(pc::StopSignals::Requested());
    EXPECT_EQ(foreignCalls, 0);
}

}  // namespace
