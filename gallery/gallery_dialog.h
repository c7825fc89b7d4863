// The gallery's dialog: one of every control kind, and a two-line static
// text that reports the latest notification a control posted, so that
// everything the controls say can be seen while they are worked.
#pragma once

#include <cstdint>
#include <cstdio>

#include "app/graphics_startup.h"
#include "controls/check_box.h"
#include "controls/edit_field.h"
#include "controls/list_grid.h"
#include "controls/push_button.h"
#include "controls/radio_button.h"
#include "controls/radio_group.h"
#include "controls/scroll_bar.h"
#include "controls/scroll_list.h"
#include "controls/static_text.h"
#include "events/message_queue.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/viewport.h"
#include "menus/dialog.h"

namespace gallery {

constexpr int16_t kDialogId = 40;
constexpr int16_t kBoldId = 11;
constexpr int16_t kItalicId = 12;
constexpr int16_t kUnderlineId = 13;
constexpr int16_t kSizeGroupId = 14;
constexpr int16_t kSmallId = 15;
constexpr int16_t kMediumId = 16;
constexpr int16_t kLargeId = 17;
constexpr int16_t kReportId = 18;
constexpr int16_t kNameId = 19;
constexpr int16_t kColoursId = 20;
constexpr int16_t kLevelId = 21;
constexpr int16_t kPressMeId = 22;
constexpr int16_t kDepthId = 23;
constexpr int16_t kWordsId = 24;

constexpr const char* kColourNames[] = {"Black", "Blue", "Green", "Cyan", "Red",  "Magenta",
                                        "Brown", "Grey", "Dark",  "Sky",  "Lime", "Aqua"};
constexpr int16_t kColourCount = sizeof kColourNames / sizeof kColourNames[0];

constexpr const char* kWords[] = {
    "Alpha",   "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",  "Hotel",  "India",
    "Juliett", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",  "Quebec", "Romeo",
    "Sierra",  "Tango", "Uniform", "Victor", "Whiskey",  "X-ray",   "Yankee"};
constexpr int16_t kWordCount = sizeof kWords / sizeof kWords[0];

class GalleryDialog : public Dialog {
  public:
    // Fills the desktop less its 2-pixel margin.
    GalleryDialog() : Dialog(kDialogId, "Control gallery", 2, 2, 625, 385) {
        const int16_t t = regions.titleBarHeight;
        bold = new CheckBox(kBoldId, "&Bold", 10, 10, 150, t);
        italic = new CheckBox(kItalicId, "&Italic", 10, 32, 150, t);
        underline = new CheckBox(kUnderlineId, "&Underline", 10, 54, 150, t);
        sizeGroup = new RadioGroup(kSizeGroupId, "Si&ze", 10, 100, 150, 64);
        // The group's caption goes above it, like the other captions.
        sizeGroup->labelX = 10;
        sizeGroup->labelY = static_cast<int16_t>(100 - t - 1);
        RadioButton* small = new RadioButton(kSmallId, "&Small", 10, 100, 150, t);
        RadioButton* medium = new RadioButton(kMediumId, "&Medium", 10, 122, 150, t);
        RadioButton* large = new RadioButton(kLargeId, "&Large", 10, 144, 150, t);
        // Added top, bottom, middle: the ring runs top to bottom and the
        // focus, which is the choice, starts on the middle one.
        medium->value = 1;
        sizeGroup->AddChild(small);
        sizeGroup->AddChild(large);
        sizeGroup->AddChild(medium);
        report = new StaticText(kReportId, "Last report", 10, 210, 190, 56,
                                "Nothing reported yet.\nWork any control.", 0);

        name = new EditField(kNameId, "&Name", 220, 30, 180, 25, "orb3d", 20);
        colours = new ListGrid(kColoursId, "Colou&rs", 220, 90, 188, 86, 4, 3, kColourCount,
                               kColourNames);
        level = new ScrollBar(kLevelId, "L&evel", 220, 210, 188, t, 0, 100, 50);
        pressMe = new PushButton(kPressMeId, "&Press me", 220, 250, 188, 30);

        depth = new ScrollBar(kDepthId, "&Depth", 428, 30, t, 222, 0, 24, 12);
        words = new ScrollList(kWordsId, "&Words", 470, 30, 140, 222, kWordCount, kWords);

        // Each control joins the ring right after the first child (Cancel), so
        // adding them last to first makes the Tab order run top to bottom,
        // left to right, starting on the last one added.
        AddControl(words);
        AddControl(depth);
        AddControl(pressMe);
        AddControl(level);
        AddControl(colours);
        AddControl(name);
        AddControl(report);
        AddControl(sizeGroup);
        AddControl(underline);
        AddControl(italic);
        AddControl(bold);
    }
    ~GalleryDialog() override = default;

    int16_t HandleMessage(Message* message) override {
        // The first draw makes the controls report their values; only what
        // follows the user's first key or press is shown.
        if (message->code == MSG_KEY || message->code == MSG_MOUSE_DOWN) {
            reporting = true;
        } else if (reporting) {
            Describe(*message);
        }
        return Dialog::HandleMessage(message);
    }

    CheckBox* bold;
    CheckBox* italic;
    CheckBox* underline;
    RadioGroup* sizeGroup;
    StaticText* report;
    EditField* name;
    ListGrid* colours;
    ScrollBar* level;
    PushButton* pressMe;
    ScrollBar* depth;
    ScrollList* words;

  private:
    void Describe(const Message& m) {
        char value[48];
        const View* o = m.object;
        switch (m.code) {
            case MSG_CHECK_TOGGLED: {
                const Control* c = static_cast<const Control*>(o);
                Show(c->label, c->value ? "marked" : "cleared");
                break;
            }
            case MSG_FOCUS_MOVED:
                if (o == sizeGroup && sizeGroup->focusedChild != nullptr) {
                    Show("Size", sizeGroup->focusedChild->label);
                }
                break;
            case MSG_LIST_MOVED:
            case MSG_LIST_CHOSEN: {
                const ListGrid* g = static_cast<const ListGrid*>(o);
                std::snprintf(value, sizeof value, "%s %s",
                              g->value < 0 ? "nothing" : g->items[g->value],
                              m.code == MSG_LIST_CHOSEN ? "chosen" : "current");
                Show(o == colours ? "Colours" : "Words", value);
                break;
            }
            case MSG_SCROLL_MOVED: {
                const ScrollBar* b = static_cast<const ScrollBar*>(o);
                std::snprintf(value, sizeof value, "value %d", b->value);
                Show(o == level ? "Level" : o == depth ? "Depth" : "Words bar", value);
                break;
            }
            case MSG_EDIT_DONE:
                Show("Name", name->text);
                break;
            case MSG_BUTTON_PRESSED:
                if (m.id == kPressMeId) {
                    Show("Press me", "pressed");
                }
                break;
            default:
                break;
        }
    }

    void Show(const char* what, const char* detail) {
        std::snprintf(report->text, sizeof report->text, "%s:\n%.40s", what, detail);
        const GraphicsStateSaver saved;
        SetViewport(clientViewport);
        report->Draw();
    }

    bool reporting = false;
};

}  // namespace gallery
