// A grid of equal cells showing text items, filled column by column, with
// one current item drawn white on blue. Keys and presses move the current
// item, scrolling the page as needed; every accepted move posts
// MSG_LIST_MOVED, Space or a press on the current item MSG_LIST_CHOSEN.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "gfx/rect.h"

class ListGrid : public Control {
  public:
    // rows or columns of -1 give one column of (h - 2) / regions.titleBarHeight rows.
    // Sizes that would leave no whole row, column or pixel per cell are
    // raised to 1. items is not copied and must outlive the grid.
    ListGrid(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h,
             int16_t rows, int16_t columns, int16_t count, const char* const* items);
    ~ListGrid() override = default;

    void GainFocus() override;
    void LoseFocus() override;
    void Draw() override;
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;
    int16_t SetValue(int16_t v) override;
    void Layout() override;

    // The text area of the cell that shows item i on the current page.
    Rect CellRect(int16_t i) const;

    const char* const* items;
    int16_t rows;
    int16_t columns;
    int16_t itemCount;
    Rect firstCell;
    int16_t cellWidth;
    int16_t cellHeight;
    int16_t topItem = 0;

  private:
    int16_t PageSize() const { return static_cast<int16_t>(rows * columns); }
    void DrawCurrent(bool highlighted);
};
