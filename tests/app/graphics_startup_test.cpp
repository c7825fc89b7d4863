/*
 * Checks what the screen start leaves behind and how the program ends when it cannot go on. The
 * screen tests run on the headless machine and read back viewports, pixels and text metrics. The
 * tests that end the program run their statement in a death-test child, which first sends the
 * console to stderr, so one pattern covers the program's own texts and the markers printed by the
 * probes. The order of those pieces in the pattern is what proves the order of the exit steps.
 */
#include "app/graphics_startup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/application.h"
#include "app/interrupt_handlers.h"
#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "gfx/program_screen.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "pc_fixture.h"

namespace {

// The fatal texts go to the console; death tests look for them on stderr.
void ConsoleToStderr() {
    // Redirects the whole process, so it is called inside the death-test statement, where only the
    // child is affected.
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

class StartGraphicsTest : public PcTest {};

TEST_F(StartGraphicsTest, SetsTheRegionsAndPaintsTheScreenLightGrey) {
    // Cleared first, so that the 20 expected below must come from StartGraphics.
    regions.titleBarHeight = 0;
    StartGraphics();
    EXPECT_EQ(regions.screenViewport, (ViewportRec{0, 0, 639, 479, 1}));
    // Five pixels inside the screen on each side: 639 - 5 = 634 and 479 - 5 = 474.
    EXPECT_EQ(regions.shellViewport, (ViewportRec{5, 5, 634, 474, 1}));
    EXPECT_EQ(regions.titleBarHeight, 20);
    EXPECT_EQ(GetViewport(), regions.screenViewport);
    // Samples a grid instead of all 307200 pixels. The last point it reaches is x = 638, y = 468,
    // so the bottom right corner has a check of its own.
    for (int y = 0; y < 480; y += 13) {
        for (int x = 0; x < 640; x += 11) {
            ASSERT_EQ(getpixel(x, y), LIGHTGRAY) << x << "," << y;
        }
    }
    EXPECT_EQ(getpixel(639, 479), LIGHTGRAY);
}

// The tests below app/ start their screen with StartProgramScreen, as they
// link no application; it must leave what StartGraphics leaves.
TEST_F(StartGraphicsTest, LeavesWhatTheLowerLayersTestsStartWith) {
    struct Started {
        ViewportRec screen, shell, viewport;
        int16_t titleBarHeight;
        int textWidth, textHeight;
        std::vector<uint8_t> pixels;
        bool operator==(const Started&) const = default;
    };
    // Each start begins from reset regions and closes its screen again, so the second does not
    // inherit anything from the first through them.
    auto started = [](void (*start)()) {
        regions.Reset();
        start();
        // Text shows the font, its size and the colour each left.
        outtextxy(10, 10, "Wide &Text");
        // The pixels are copied out before closegraph, so the comparison does not depend on what
        // happens to the screen afterwards.
        const uint8_t* p = pc::TheVga().Pixels();
        Started s{regions.screenViewport,
                  regions.shellViewport,
                  GetViewport(),
                  regions.titleBarHeight,
                  textwidth("Wide &Text"),
                  textheight("Wide &Text"),
                  std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight)};
        closegraph();
        return s;
    };
    EXPECT_TRUE(started(StartGraphics) == started(StartProgramScreen));
}

class NoScreenHost : public QuietHost {
  public:
    // Refusing the screen is what drives StartGraphics into its error path.
    bool OpenScreen(std::string& whyNot) override {
        whyNot = "no screen here";
        return false;
    }
};

class StartGraphicsDeathTest : public FreshToolkit {};

TEST_F(StartGraphicsDeathTest, NoGraphicsWaitsForAKeyAndEndsTheProgram) {
    // The machine is started in the child because it needs the refusing host. An Enter is stored
    // in the BIOS buffer beforehand, since this host delivers no input and the wait for a key
    // would find nothing. The reason in the first line may be any text.
    EXPECT_EXIT(
        {
            ConsoleToStderr();
            NoScreenHost host;
            pc::TheMachine().Start(host, pc::MachineOptions{});
            pc::TheMachine().keyboard().Store(0x1C0D);
            StartGraphics();
        },
        testing::ExitedWithCode(1),
        "^Graphics error: [^\n]+\nPress any key to halt:graphics error exit\n\a");
}

// Records what is left in the vectors when the exit routines run.
pc::InterruptHandler biosTimer = nullptr;
pc::InterruptHandler biosKeyboard = nullptr;
pc::InterruptHandler dosCritical = nullptr;

// Does nothing; only its address matters, as the mark of a vector taken over by someone else.
void Foreign(pc::Registers&) {}

// Registered as an exit routine, which gets no arguments, so the vectors to compare with are kept
// in globals.
void ReportVectors() {
    std::fprintf(stderr, "[timer %s, keyboard %s, mouse %s, critical %s]",
                 pc::GetVector(pc::kTimerVector) == biosTimer ? "back" : "ours",
                 pc::GetVector(pc::kKeyboardVector) == biosKeyboard ? "back" : "ours",
                 pc::GetVector(static_cast<uint8_t>(interrupts.mouseIrqVector)) == Foreign
                     ? "foreign"
                     : "other",
                 pc::GetVector(pc::kCriticalErrorVector) == dosCritical ? "back" : "ours");
}

class ProbeApplication : public Application {
  public:
    ProbeApplication() : Application(40, "probe") {}
    // The marker's place in the output shows when the application was destroyed.
    ~ProbeApplication() override { std::fprintf(stderr, "[application destroyed]"); }
};

class FatalExitTest : public PcTest {};

TEST_F(FatalExitTest, EachTextEndsTheProgramWithStatus1AndTheBell) {
    // Each text goes into the pattern unescaped, so one added here must hold no regular expression
    // characters. The empty text still has to give the newline and the bell.
    const char* texts[] = {"\a\a\aMSGQueue Overflow", "Ctrl  Break Pressed", "graphics error exit",
                           "Sorry,no room", ""};
    for (const char* text : texts) {
        EXPECT_EXIT(
            {
                ConsoleToStderr();
                FatalExit(text);
            },
            testing::ExitedWithCode(kFatalExitStatus), std::string("^") + text + "\n\a$")
            << text;
    }
}

TEST_F(FatalExitTest, VectorsGoBackOnlyWhereStillOursThenTheApplicationThenTheExitRoutines) {
    // The vectors are saved before the application exists, so "back" means the state from before
    // it. Foreign is set after the mouse hook; had the exit restored that vector blindly, the
    // report would say "other". The mouse vector number must be set before the hook and is read
    // again by the report.
    EXPECT_EXIT(
        {
            ConsoleToStderr();
            interrupts.mouseIrqVector = options.mouseVector;
            biosTimer = pc::GetVector(pc::kTimerVector);
            biosKeyboard = pc::GetVector(pc::kKeyboardVector);
            dosCritical = pc::GetVector(pc::kCriticalErrorVector);
            pc::DosAtExit(ReportVectors);
            // session.theApp from here on, which the fatal exit destroys.
            new ProbeApplication;
            HookMouseInterrupt();
            pc::SetVector(static_cast<uint8_t>(interrupts.mouseIrqVector), Foreign);
            FatalExit("Sorry,no room");
        },
        testing::ExitedWithCode(1),
        "^\\[application destroyed\\]Sorry,no room\n\a"
        "\\[timer back, keyboard back, mouse foreign, critical back\\]$");
}

TEST_F(FatalExitTest, AFailedAllocationHasNoRoom) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator ends the program itself";
#endif
    // Caps the child's address space at its present size plus 64 MiB, then asks for 1 GiB, which
    // cannot fit. The first number in statm is the size in pages: 50000 pages of 4096 bytes would
    // give 204800000 bytes in use. The limit dies with the child.
    EXPECT_EXIT(
        {
            ConsoleToStderr();
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t used =
                static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
            rlimit limit;
            limit.rlim_cur = used + (64u << 20);
            limit.rlim_max = limit.rlim_cur;
            setrlimit(RLIMIT_AS, &limit);
            AllocOrDie(1u << 30);
        },
        testing::ExitedWithCode(1), "^Sorry,no room\n\a$");
}

}  // namespace
