/*
 * Pins down the ring behind MessageQueue: the slot a post lands in, the order Get hands messages
 * back, the count that makes it busy and the post that overflows it. Post fills the slot at head,
 * leaves newest on it and moves head one down; Get follows with tail along the same path. Equal
 * head and tail mean empty, so the 101 slots hold at most 100 messages.
 */
#include "events/message_queue.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The fatal texts go to the console; death tests look for them on stderr.
void ConsoleToStderr() {
    // Runs inside the death-test statement, so only the child process has its stdout redirected.
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

TEST(MessageQueueTest, ANewQueueIsEmptyAndGetLeavesTheRecordAlone) {
    MessageQueue q;
    Message m{7, 8, nullptr};
    EXPECT_FALSE(q.Get(m));
    EXPECT_FALSE(q.Peek(m));
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.code, 8u);
}

TEST(MessageQueueTest, HundredPendingComeOutInPostingOrder) {
    MessageQueue q;
    for (int i = 0; i < 100; ++i) {
        q.Post(i, MSG_COMMAND, nullptr);
    }
    Message m;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(q.Get(m));
        EXPECT_EQ(m.id, i);
    }
    EXPECT_FALSE(q.Get(m));
}

TEST(MessageQueueTest, IndicesMoveDownAndWrapFromMinusOneTo100) {
    MessageQueue q;
    // Head starts at 0: this post fills slot 0 and the step to -1 becomes 100. The next one fills
    // slot 100 and leaves head at 99.
    q.Post(1, MSG_TICK, nullptr);
    EXPECT_EQ(q.newest, 0);
    EXPECT_EQ(q.head, 100);
    q.Post(2, MSG_KEY, nullptr);
    EXPECT_EQ(q.newest, 100);
    EXPECT_EQ(q.head, 99);
    EXPECT_EQ(q.Newest().id, 2);
    Message m;
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(q.tail, 100);
    // Round the ring several times with a few pending at every step.
    int next = 3, expected = 2;
    // One message is pending between rounds and two after each Post; 300 steps take both indices
    // nearly three times round the 101 slots.
    for (int round = 0; round < 300; ++round) {
        q.Post(next++, MSG_KEY, nullptr);
        ASSERT_TRUE(q.Peek(m));
        EXPECT_EQ(m.id, expected);
        ASSERT_TRUE(q.Get(m));
        EXPECT_EQ(m.id, expected++);
    }
}

TEST(MessageQueueTest, IsBusyCountsPendingWithAndWithoutWrap) {
    // Pending is tail - head, plus 101 when that is negative: 3 - 84 + 101 = 20 is busy, 3 - 85 +
    // 101 = 19 is not.
    struct Case {
        int16_t tail, head;
        bool busy;
    } cases[] = {
        {3, 90, false},  // wrapped: 14 pending
        {3, 84, true},   // wrapped: 20
        {3, 85, false},  // wrapped: 19
        {50, 30, true},  // 20
        {50, 31, false}, {0, 0, false}, {100, 0, true},
    };
    for (const Case& c : cases) {
        MessageQueue q;
        q.tail = c.tail;
        q.head = c.head;
        EXPECT_EQ(q.IsBusy(), c.busy) << c.tail << "/" << c.head;
    }
    MessageQueue q;
    for (int i = 0; i < 19; ++i) {
        q.Post(i, MSG_KEY, nullptr);
    }
    EXPECT_FALSE(q.IsBusy());
    q.Post(19, MSG_KEY, nullptr);
    EXPECT_TRUE(q.IsBusy());
}

TEST(MessageQueueTest, ClearDropsEverythingPending) {
    MessageQueue q;
    q.Post(1, MSG_KEY, nullptr);
    q.Post(2, MSG_KEY, nullptr);
    q.Clear();
    Message m;
    EXPECT_FALSE(q.Get(m));
    EXPECT_TRUE(q.IsEmpty());
}

TEST(MessageQueueTest, ACodeWithAHighHalfTravelsUnchanged) {
    MessageQueue q;
    // Cut to 16 bits, this code would arrive as 2 and pass for MSG_QUIT.
    q.Post(-5, 0x10000u | MSG_QUIT, nullptr);
    Message m;
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.id, -5);
    EXPECT_EQ(m.code, 0x10002u);
    EXPECT_NE(m.code, MSG_QUIT);
}

TEST(MessageQueueTest, AWholeCopySavesAndRestoresThePending) {
    MessageQueue q;
    q.Post(1, MSG_KEY, nullptr);
    q.Post(2, MSG_KEY, nullptr);
    // Slots and indices must both be copied by value, or the Post(9) below would show up in the
    // saved queue.
    const MessageQueue saved = q;
    q.Clear();
    q.Post(9, MSG_QUIT, nullptr);
    q = saved;
    Message m;
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.id, 1);
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.id, 2);
    EXPECT_FALSE(q.Get(m));
}

TEST(MessageQueueDeathTest, The101stPendingMessageEndsTheProgram) {
    EXPECT_EXIT(
        {
            ConsoleToStderr();
            MessageQueue q;
            for (int i = 0; i < 101; ++i) {
                // With i = 100 head would step onto tail, and a full ring would look like an empty
                // one.
                q.Post(i, MSG_KEY, nullptr);
            }
        },
        ::testing::ExitedWithCode(1), "\a\a\aMSGQueue Overflow\n\a");
}

}  // namespace
