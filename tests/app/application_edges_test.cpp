// The application's menu item slots at the end of their range.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "menus/menu_item.h"
#include "pc/graphics.h"

namespace {

class CountedItem : public MenuItem {
  public:
    explicit CountedItem(int* deleted) : MenuItem(1, "X", "", nullptr), deleted_(deleted) {}
    ~CountedItem() override { ++*deleted_; }

  private:
    int* deleted_;
};

// There are itemCapacity + 1 slots; the application deletes what each holds,
// the last one too.
TEST(ApplicationEdges, TheItemsInTheFirstAndLastSlotsAreDeletedWithTheApplication) {
    StartGraphics();
    int deleted = 0;
    {
        Application app(kMinItemCapacity, "T");
        app.menuItems[0] = new CountedItem(&deleted);
        app.menuItems[app.itemCapacity] = new CountedItem(&deleted);
    }
    EXPECT_EQ(deleted, 2);
    closegraph();
}

}  // namespace
