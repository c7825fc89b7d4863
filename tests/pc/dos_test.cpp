// DOS services: files and their critical errors, the command shell, key
// waits, and the exit routines.
#include "pc/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "child_process.h"
#include "host/test_machine.h"
#include "pc/graphics.h"

namespace {

// Standard input from a new terminal, or from /dev/null, for as long as it lives.
class StdinFrom {
  public:
    // A duplicate keeps the original standard input open, since dup2 below closes descriptor 0
    // before reusing it.
    explicit StdinFrom(bool terminal) : saved_(dup(STDIN_FILENO)) {
        int source = -1;
        if (terminal) {
            // The master end stays open in master_ for the object's whole life; closing it early
            // would hang up the terminal that descriptor 0 now refers to.
            openpty(&master_, &source, nullptr, nullptr, nullptr);
        } else {
            source = open("/dev/null", O_RDONLY);
        }
        dup2(source, STDIN_FILENO);
        close(source);
    }
    ~StdinFrom() {
        // Putting the old input back also closes descriptor 0's hold on the terminal or /dev/null,
        // so the master end goes last.
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        if (master_ >= 0) {
            close(master_);
        }
    }
    // A copy would restore and close the same descriptors a second time.
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

  private:
    int saved_;
    int master_ = -1;
};

class DosFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/orb3d-dos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const char* name) const { return dir_ + "/" + name; }

    std::string dir_;
    pc::TestMachine machine_;
};

TEST_F(DosFiles, CreateWriteSeekReadCloseDelete) {
    const std::string name = Path("SWAP.BIN");
    pc::FileHandle f = pc::DosCreate(name.c_str());
    ASSERT_NE(f, pc::kNoFile);
    EXPECT_EQ(pc::DosWrite(f, "0123456789", 10), 10);
    ASSERT_TRUE(pc::DosSeek(f, 4));
    char buf[8] = {};
    // The handle that wrote now reads, so DosCreate must open for both. From offset 4 of 10 bytes
    // only 6 remain, fewer than the 8 asked for.
    EXPECT_EQ(pc::DosRead(f, buf, 8), 6) << "a read stops at the end of the file";
    EXPECT_EQ(std::string(buf, 6), "456789");
    EXPECT_TRUE(pc::DosClose(f));

    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    f = pc::DosCreate(name.c_str());  // an existing file is truncated
    ASSERT_NE(f, pc::kNoFile);
    EXPECT_TRUE(pc::DosClose(f));
    f = pc::DosOpen(name.c_str(), pc::OpenMode::Read);
    // Reading 0 bytes means the end of the file came at once: the second create dropped the ten
    // digits.
    EXPECT_EQ(pc::DosRead(f, buf, 8), 0);
    EXPECT_TRUE(pc::DosClose(f));
    EXPECT_TRUE(pc::DosDelete(name.c_str()));
    EXPECT_EQ(pc::DosOpen(name.c_str(), pc::OpenMode::Read), pc::kNoFile);
    EXPECT_FALSE(pc::DosDelete(name.c_str()));
}

TEST_F(DosFiles, CreateRefusesSymbolicLinksAndNonRegularFiles) {
    const std::string target = Path("target");
    std::ofstream(target) << "keep";
    const std::string link = Path("link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Following the link would truncate the target, so the text is read back as well as the result
    // checked.
    EXPECT_EQ(pc::DosCreate(link.c_str()), pc::kNoFile);
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");

    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(pc::DosCreate(fifo.c_str()), pc::kNoFile);
    EXPECT_EQ(pc::DosCreate(dir_.c_str()), pc::kNoFile);
}

TEST_F(DosFiles, OpenTakesRegularFilesOnlyAndNeverWaits) {
    // Opening a FIFO with no writer for reading would wait for one.
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = Path("file");
    std::ofstream(file) << "data";
    const std::string link = Path("link");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // The link leads to the regular file that opens below, so only its being a link can explain
    // the refusal.
    for (const std::string& name : {fifo, dir_, std::string("/dev/null"), link}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pc::DosOpen(name.c_str(), pc::OpenMode::Read), pc::kNoFile);
        EXPECT_EQ(pc::DosOpen(name.c_str(), pc::OpenMode::ReadWrite), pc::kNoFile);
    }
    const pc::FileHandle f = pc::DosOpen(file.c_str(), pc::OpenMode::Read);
    ASSERT_NE(f, pc::kNoFile);
    EXPECT_EQ(fcntl(f, F_GETFL) & O_ACCMODE, O_RDONLY);
    char buf[4] = {};
    EXPECT_EQ(pc::DosRead(f, buf, 4), 4);
    // O_NONBLOCK given to open() stays on a descriptor until it is cleared, and would otherwise
    // still be set here.
    EXPECT_EQ(fcntl(f, F_GETFL) & O_NONBLOCK, 0) << "reads of the file block again";
    EXPECT_TRUE(pc::DosClose(f));
}

// What the handler saw on its latest call. It is a free function, so it reports through globals,
// and each case resets them first.
struct CriticalCall {
    int calls = 0;
    uint16_t ax = 0, di = 0;
};
CriticalCall critical;
// The answer for the next critical error: 0 ignores it, 1 retries, 3 fails the call.
uint8_t criticalAnswer = 3;

// Saves the registers before setAl overwrites the low byte of AX. Falling back to 3 ends the
// retries: if the answer stayed 1, a write that keeps faulting would be tried again without end.
void RecordCritical(pc::Registers& regs) {
    ++critical.calls;
    critical.ax = regs.ax;
    critical.di = regs.di;
    regs.setAl(criticalAnswer);
    criticalAnswer = 3;  // a retry is asked for once
}

TEST_F(DosFiles, ADeviceErrorRaisesVector24hAndTheCallFollowsItsAnswer) {
    pc::SetVector(pc::kCriticalErrorVector, RecordCritical);
    // A file that may not grow: writing to it is a write fault, as on a full disk.
    const std::string name = Path("full");
    std::ofstream(name).flush();
    const pc::FileHandle full = pc::DosOpen(name.c_str(), pc::OpenMode::ReadWrite);
    ASSERT_NE(full, pc::kNoFile);
    // By default SIGXFSZ kills the process when a write passes the size limit. Ignored, it lets
    // the write return an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit none = previous;
    // Only the soft limit drops. The hard one stays, so the old value can be restored without
    // privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);

    critical = {};
    EXPECT_EQ(pc::DosWrite(full, "x", 1), -1) << "fail";
    EXPECT_EQ(critical.calls, 1);
    // AH is the high byte of AX, so its bit 7 is 0x8000 here and its bit 0 is 0x0100.
    EXPECT_EQ(critical.ax & 0x8000, 0) << "bit 7 of AH clear: a disk error";
    EXPECT_EQ(critical.ax & 0x0100, 0x0100) << "while writing";
    EXPECT_EQ(critical.di & 0xFF, 0x0A) << "write fault";

    critical = {};
    criticalAnswer = 1;
    EXPECT_EQ(pc::DosWrite(full, "x", 1), -1) << "retry, then fail";
    // The first call answers 1 and the write is tried again; the limit still holds, so it faults a
    // second time and the answer is then 3.
    EXPECT_EQ(critical.calls, 2);

    critical = {};
    criticalAnswer = 0;
    // Ignoring reports both bytes as written, although the file still cannot grow.
    EXPECT_EQ(pc::DosWrite(full, "xy", 2), 2) << "ignore";
    EXPECT_TRUE(pc::DosClose(full));
    // The limit covers the whole process, so it is lifted as soon as the writes are done, and
    // before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    critical = {};
    EXPECT_EQ(pc::DosOpen(Path("missing").c_str(), pc::OpenMode::Read), pc::kNoFile);
    EXPECT_EQ(critical.calls, 0) << "a missing file is no device error";
}

TEST_F(DosFiles, TheShellIsComspecElseShellElseBinSh) {
    const std::string marker = Path("ran");
    const std::string script = Path("fake-shell");
    // The script writes the path it was started by, so the marker shows which shell ran and not
    // merely that one did.
    std::ofstream(script) << "#!/bin/sh\necho \"$0\" > '" << marker << "'\n";
    chmod(script.c_str(), 0700);

    setenv("COMSPEC", script.c_str(), 1);
    setenv("SHELL", "/bin/false", 1);
    EXPECT_TRUE(pc::DosRunShell());
    std::ifstream in(marker);
    std::string ran;
    std::getline(in, ran);
    EXPECT_EQ(ran, script);

    setenv("COMSPEC", Path("no-such-shell").c_str(), 1);
    EXPECT_FALSE(pc::DosRunShell());

    unsetenv("COMSPEC");
    setenv("SHELL", "/bin/true", 1);
    {
        // With COMSPEC unset, standard input decides how the shell starts. The test may itself run
        // without a terminal, so it brings one.
        const StdinFrom terminal(true);
        EXPECT_TRUE(pc::DosRunShell());
    }
    unsetenv("SHELL");
}

// A host that shows its window on a desktop.
class DesktopHost : public pc::ScriptHost {
  public:
    DesktopHost() : ScriptHost(WhenDone::Abort) {}
    bool OnDesktop() const override { return desktop; }
    // Switched off halfway through the test, while the machine keeps using this host.
    bool desktop = true;
};

TEST(DosShell, WithoutATerminalTheShellGetsATerminalWindowOrDoesNotStart) {
    char pattern[] = "/tmp/orb3d-dos-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // A terminal emulator that notes how it was asked to run the shell and
    // runs it, its window's text going to a file.
    const std::string emulator = dir + "/x-terminal-emulator";
    std::ofstream(emulator) << "#!/bin/sh\necho \"$1\" > '" << dir
                            << "/asked'\nshift\nexec \"$@\" > '" << dir << "/window'\n";
    chmod(emulator.c_str(), 0700);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The directory goes first in PATH, so a search by name finds the script before an installed
    // emulator.
    setenv("PATH", (dir + ":" + path).c_str(), 1);
    unsetenv("COMSPEC");
    setenv("SHELL", "/bin/true", 1);

    DesktopHost host;
    pc::TheMachine().Start(host, {});
    {
        const StdinFrom nothing(false);
        // The text screen's text shows in the window before the shell runs.
        testing::internal::CaptureStdout();
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        // Printed in graphics mode, this line must not reach the window; the expected text holds
        // only the line printed after closegraph.
        pc::DosPrint("in graphics mode\n");
        closegraph();
        pc::DosPrint("Type EXIT to return to Main Program . . .\n");
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(pc::DosRunShell());
        std::ifstream asked(dir + "/asked");
        std::string line;
        std::getline(asked, line);
        // The script records its first argument, drops it and executes the rest, so the shell
        // command has to follow "-e".
        EXPECT_EQ(line, "-e");
        EXPECT_EQ(child::Read(dir + "/window"), "Type EXIT to return to Main Program . . .\n");

        // Removed so that finding the file again would prove a new run of the emulator.
        std::remove((dir + "/asked").c_str());
        host.desktop = false;
        EXPECT_FALSE(pc::DosRunShell()) << "no terminal and no desktop: it cannot start";
        EXPECT_FALSE(std::ifstream(dir + "/asked"));

        // A stand-in shell runs as it is, for tests.
        setenv("COMSPEC", "/bin/true", 1);
        // There is still neither terminal nor desktop, so success here comes from COMSPEC alone.
        EXPECT_TRUE(pc::DosRunShell());
        EXPECT_FALSE(std::ifstream(dir + "/asked"));
        unsetenv("COMSPEC");
    }
    // The host is a local variable, so the machine stops before it goes out of scope.
    pc::TheMachine().Stop();
    setenv("PATH", path.c_str(), 1);
    unsetenv("SHELL");
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(DosGetch, TakesKeysFromTheBiosWithExtendedKeysInTwoParts) {
    pc::TestMachine machine;
    // Once the queued keys are used up the machine quits, which turns the last wait into -1.
    machine.WhenIdle(pc::ScriptHost::WhenDone::Quit);
    machine.Queue("key x F1");
    EXPECT_EQ(pc::DosGetch(), 'x');
    // F1 has no character: one key press gives 0 and then its scan code, 0x3B, on the next call.
    EXPECT_EQ(pc::DosGetch(), 0);
    EXPECT_EQ(pc::DosGetch(), 0x3B);
    EXPECT_EQ(pc::DosGetch(), -1) << "the end of the input ends the wait";
}

// The exit routines write to stderr because that is the stream a death test matches.
void First() {
    std::fputs("first ", stderr);
}
void Second() {
    std::fputs("second ", stderr);
}

TEST(DosExitDeathTest, ExitRoutinesRunNewestFirstAndTheStatusIsKept) {
    // The block runs in a child process, so DosExit ends only the child. First is registered
    // before Second, hence the reversed text.
    EXPECT_EXIT(
        {
            pc::TestMachine machine;
            pc::DosAtExit(First);
            pc::DosAtExit(Second);
            pc::DosExit(3);
        },
        testing::ExitedWithCode(3), "second first");
}

}  // namespace
