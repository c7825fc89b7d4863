// A control that draws nothing and writes what is done to it into a shared
// log, e.g. "B+" (gained focus), "B-" (lost it), "B=1" (SetValue accepted),
// "B key", "B msg".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/control.h"

class ProbeControl : public Control {
  public:
    ProbeControl(std::vector<std::string>& log, const char* aLabel, int16_t x, int16_t y,
                 int16_t w = 40, int16_t h = 20, uint8_t aFlags = 0)
        : Control(0, aLabel, aFlags, kCheckBoxKind, x, y, w, h, 0, 1, 0), log_(log) {
        name_ = this->label[0] != '\0' ? std::string(1, this->label[0]) : std::string("?");
    }
    ~ProbeControl() override { log_.push_back(name_ + "~"); }

    void GainFocus() override { log_.push_back(name_ + "+"); }
    void LoseFocus() override { log_.push_back(name_ + "-"); }
    void Draw() override { log_.push_back(name_ + " draw"); }
    int16_t HandleKey(uint16_t key) override {
        log_.push_back(name_ + " key");
        return key == usedKey ? 1 : 0;
    }
    int16_t HandleMessage(Message* message) override {
        log_.push_back(name_ + " msg");
        return Control::HandleMessage(message);
    }
    // Behaves like a mark: stores any value in range.
    int16_t SetValue(int16_t v) override {
        if (Control::SetValue(v) != 0) {
            return 1;
        }
        value = v;
        log_.push_back(name_ + "=" + std::to_string(v));
        return 1;
    }
    void Erase() override { log_.push_back(name_ + " erase"); }
    void Layout() override { log_.push_back(name_ + " layout"); }

    uint16_t usedKey = 0;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};
