// The message of a model file that cannot be opened: its first line shows a
// name as long as the box's line allows whole and cuts one character more.
#include <gtest/gtest.h>

#include <string>

#include "app/graphics_startup.h"
#include "app/session_state.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "orb3d/graph_application.h"
#include "platform/graphics.h"
#include "platform/host/test_machine.h"
#include "windows/window.h"

namespace {

class OpenMessageEdges : public FreshToolkit {
  protected:
    void SetUp() override {
        StartGraphics();
        app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
        app->Init();
        app->LayoutDesktop();
        events.theQueue.Clear();
    }
    void TearDown() override {
        while (desktop.windowList != nullptr) {
            delete desktop.windowList;
        }
        delete app;
        closegraph();
    }

    pc::TestMachine machine;
    GraphApplication* app = nullptr;
};

TEST_F(OpenMessageEdges, ANameFillingTheFirstLineShowsWholeAndOneLongerIsCut) {
    // "Cannot open " and ":" leave 31 of the line's 44 characters to the name.
    const std::string fits = std::string(27, 'n') + ".obj";
    const std::string longer = std::string(28, 'n') + ".obj";
    const struct {
        std::string name;
        std::string firstLine;
    } cases[] = {
        {fits, "Cannot open " + fits + ":"},
        {longer, "Cannot open " + longer.substr(0, 31) + ":"},
    };
    for (const auto& c : cases) {
        machine.Queue("key Enter");
        app->OpenModelFile("no-such-folder/" + c.name);
        const std::string text = session.messageText;
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine) << c.name;
        EXPECT_EQ(desktop.windowList, nullptr);
    }
}

}  // namespace
