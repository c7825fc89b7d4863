/*
 * Fills a MenuState's accelerator table to its limit, then checks that one more entry is refused
 * without changing the count and that Reset makes slot 0 usable again.
 */
#include "events/menu_state.h"

#include <gtest/gtest.h>

#include "fresh_toolkit.h"
#include "menus/menu_item.h"

namespace {

class MenuStateTest : public FreshToolkit {};

TEST_F(MenuStateTest, TheAcceleratorTableTakesTenEntriesAndRefusesMore) {
    MenuState state;
    MenuItem bar("BAR", "");
    MenuItem* item = &bar;
    for (uint16_t i = 0; i < kMaxAccelerators; ++i) {
        ASSERT_TRUE(state.AddAccelerator(static_cast<uint16_t>(0x1000 + i),
                                         static_cast<uint16_t>(i + 1), item));
    }
    EXPECT_FALSE(state.AddAccelerator(0x2D00, 99, nullptr));
    EXPECT_EQ(state.acceleratorCount, kMaxAccelerators);
    // Entry i went in with key 0x1000 + i and id i + 1, so the last slot must hold id
    // kMaxAccelerators; the refused 0x2D00 has not overwritten it.
    EXPECT_EQ(state.acceleratorKeys[kMaxAccelerators - 1], 0x1000 + kMaxAccelerators - 1);
    EXPECT_EQ(state.acceleratorIds[kMaxAccelerators - 1], kMaxAccelerators);
    EXPECT_EQ(state.acceleratorItems[kMaxAccelerators - 1], item);
    state.Reset();
    EXPECT_EQ(state.acceleratorCount, 0);
    EXPECT_TRUE(state.AddAccelerator(0x2D00, 10, nullptr));
    EXPECT_EQ(state.acceleratorKeys[0], 0x2D00);
}

}  // namespace
