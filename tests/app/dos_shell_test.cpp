/*
 * Tests saving the VGA screen to a swap file and restoring it, and the trip to a command shell
 * that is built on both. The swap file is made in the current directory, so each test runs in a
 * temporary one, and COMSPEC is pointed at small scripts that play the shell. Whole screens, file
 * bytes and the number of open descriptors are compared before and after. The failure cases matter
 * as much: links, short files, a full disk, a shell that spoils the file.
 */
#include "app/dos_shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "app/interrupt_handlers.h"
#include "gfx/draw.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "pc_fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// 640 x 480 pixels at eight to a byte: 80 bytes a row, 38400 in all.
constexpr size_t kPlane = pc::kPlaneBytes;

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return Bytes(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

// Linux only: counts the process's descriptors. The one that reads the directory is counted too,
// so just the difference between two calls means anything.
int OpenFiles() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Graphics on, in a directory of its own that the test may litter.
class SwapFileTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        home = fs::current_path();
        // The process id keeps test runs at the same time apart; a directory left by an earlier
        // run with that id is removed first.
        dir = fs::temp_directory_path() / ("orb3d-swap-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        if (const char* comspec = std::getenv("COMSPEC")) {
            userShell = comspec;
        }
        StartGraphics();
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(dir);
        if (userShell.empty()) {
            unsetenv("COMSPEC");
        } else {
            setenv("COMSPEC", userShell.c_str(), 1);
        }
        PcTest::TearDown();
    }

    static void DrawSomething() {
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        RaisedBox(Rect{10, 10, 200, 60});
        WindowFrame(Rect{100, 100, 500, 400});
        // Every seventh column gets a pixel in a colour from 0 to 15, so all four planes hold
        // scattered bits; x = 14 gives row 42, colour 14.
        for (int x = 0; x < 640; x += 7) {
            putpixel(x, (x * 3) % 480, x % 16);
        }
        setcolor(BLUE);
        outtextxy(120, 130, "Swap me");
    }

    // A shell that runs this script in place of the command interpreter.
    void ShellScript(const std::string& body) {
        const fs::path script = dir / "shell.sh";
        // The stream is a temporary, closed at the end of the statement; Linux refuses to run a
        // file that is still open for writing.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("COMSPEC", script.c_str(), 1);
    }

    Bytes ValidSwapFile() {
        EXPECT_EQ(SaveScreen(kSwapFileName), 0);
        return ReadFile(kSwapFileName);
    }

    fs::path home;
    fs::path dir;
    std::string userShell;
};

TEST_F(SwapFileTest, TheFileHoldsTheHeaderAndTheFourPlanes) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    putpixel(0, 0, 5);   // planes 0 and 2
    putpixel(9, 1, 10);  // planes 1 and 3
    putpixel(639, 479, 15);
    // The clock can move on during the save, so the stamp may match the time before or after it.
    const pc::DosTime before = pc::DosGetTime();
    ASSERT_EQ(SaveScreen(kSwapFileName), 0);
    const pc::DosTime after = pc::DosGetTime();
    const pc::DosDate date = pc::DosGetDate();
    const Bytes file = ReadFile(kSwapFileName);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSwapFileSize));

    Bytes expected(kSwapFileSize, 0);
    std::memcpy(expected.data(), "QPLANES-SWAP-94", 16);
    expected[24] = 5;
    const uint16_t dateWord =
        static_cast<uint16_t>((date.year - 1980) * 512 + date.month * 32 + date.day);
    expected[28] = static_cast<uint8_t>(dateWord & 0xFF);
    expected[29] = static_cast<uint8_t>(dateWord >> 8);
    // A plane holds one bit of each pixel's colour, the leftmost pixel in bit 7. Pixel (9, 1) is
    // in byte 80 + 1, bit 6; its colour 10 is 1010 in binary, so planes 1 and 3 have it. Pixel
    // (639, 479) is the last bit of the last byte, set in all four.
    for (int p = 0; p < 4; ++p) {
        uint8_t* plane = expected.data() + 32 + static_cast<size_t>(p) * kPlane;
        plane[0] = static_cast<uint8_t>(((5 >> p) & 1) << 7);
        plane[80 + 1] = static_cast<uint8_t>(((10 >> p) & 1) << 6);
        plane[kPlane - 1] = 1;
    }
    const auto timeWord = [](const pc::DosTime& t) {
        // Seconds are stored halved: 13:45:30 gives 26624 + 1440 + 15 = 28079.
        return static_cast<uint16_t>(t.hour * 2048 + t.minute * 32 + t.second / 2);
    };
    const uint16_t saved = static_cast<uint16_t>(file[26] | file[27] << 8);
    EXPECT_TRUE(saved == timeWord(before) || saved == timeWord(after)) << saved;
    expected[26] = file[26];
    expected[27] = file[27];
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(file[i], expected[i]) << "byte " << i;
    }
}

TEST_F(SwapFileTest, RestoringGivesBackTheSameScreen) {
    DrawSomething();
    const Bytes before = Screen();
    const int files = OpenFiles();
    ASSERT_EQ(SaveScreen(kSwapFileName), 0);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, 639, 479);
    ASSERT_NE(Screen(), before);
    ASSERT_EQ(RestoreScreen(kSwapFileName), 0);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(OpenFiles(), files);
}

TEST_F(SwapFileTest, RestoreRejectsWhatIsNoSwapFileAndClosesIt) {
    const Bytes good = ValidSwapFile();
    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Too little data gives -1, a wrong header kSwapNotASwapFile. 100000 bytes end within the
    // third plane, which starts at 32 + 76800 = 76832. Byte 27 belongs to the time, which the
    // restore does not check.
    struct Case {
        const char* what;
        Bytes file;
        int16_t result;
    } cases[] = {
        {"short planes", Bytes(good.begin(), good.begin() + 100000), -1},
        {"short header", Bytes(good.begin(), good.begin() + 20), -1},
        {"empty", Bytes(), -1},
        {"other signature", changed(14, '5'), kSwapNotASwapFile},
        {"no terminator", changed(15, 'X'), kSwapNotASwapFile},
        {"format mark 4", changed(24, 4), kSwapNotASwapFile},
        {"another time and date", changed(27, 0xEE), 0},
    };
    const int files = OpenFiles();
    for (const Case& c : cases) {
        WriteFile(kSwapFileName, c.file);
        EXPECT_EQ(RestoreScreen(kSwapFileName), c.result) << c.what;
        EXPECT_EQ(OpenFiles(), files) << c.what;
    }
    fs::remove(kSwapFileName);
    EXPECT_EQ(RestoreScreen(kSwapFileName), -1);
}

TEST_F(SwapFileTest, RestoreOnlyReads) {
    WriteFile(kSwapFileName, ValidSwapFile());
    // A reader's lease makes any open for writing fail at once.
    const int reader = open(kSwapFileName, O_RDONLY);
    ASSERT_GE(reader, 0);
    // Breaking a lease sends SIGIO to its holder, which would end the process by default.
    std::signal(SIGIO, SIG_IGN);
    if (fcntl(reader, F_SETLEASE, F_RDLCK) != 0) {
        close(reader);
        GTEST_SKIP() << "no leases here";
    }
    EXPECT_EQ(RestoreScreen(kSwapFileName), 0);
    EXPECT_EQ(fcntl(reader, F_GETLEASE), F_RDLCK) << "the lease was never broken";
    close(reader);
    std::signal(SIGIO, SIG_DFL);
}

TEST_F(SwapFileTest, SaveRefusesLinksAndNonFilesButOverwritesAFile) {
    std::ofstream("target") << "keep";
    fs::create_symlink("target", kSwapFileName);
    EXPECT_EQ(SaveScreen(kSwapFileName), -1);
    EXPECT_TRUE(fs::is_symlink(kSwapFileName));
    EXPECT_EQ(ReadFile("target"), (Bytes{'k', 'e', 'e', 'p'}));

    fs::remove(kSwapFileName);
    // A link to nothing: opening it for creation would make the file it points to.
    fs::create_symlink("nowhere", kSwapFileName);
    EXPECT_EQ(SaveScreen(kSwapFileName), -1);
    EXPECT_FALSE(fs::exists("nowhere"));

    fs::remove(kSwapFileName);
    fs::create_directory(kSwapFileName);
    EXPECT_EQ(SaveScreen(kSwapFileName), -1);

    fs::remove(kSwapFileName);
    // Longer than a swap file of 32 + 4 * 38400 = 153632 bytes, so the old tail must be cut off.
    WriteFile(kSwapFileName, Bytes(200000, 0xAA));
    fs::permissions(kSwapFileName, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SaveScreen(kSwapFileName), 0);
    EXPECT_EQ(fs::file_size(kSwapFileName), static_cast<uintmax_t>(kSwapFileSize));
}

TEST_F(SwapFileTest, ANewFileIsForItsOwnerOnly) {
    ASSERT_EQ(SaveScreen(kSwapFileName), 0);
    struct stat st {};
    ASSERT_EQ(stat(kSwapFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// Lets writes beyond limit bytes fail as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write fail with an error instead.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit lowered = previous;
        // Only the soft limit is lowered, since an ordinary process could not raise the hard one
        // again.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit previous{};
    void (*previousHandler)(int);
};

TEST_F(SwapFileTest, AFailedSaveClosesAndRemovesTheFile) {
    const int files = OpenFiles();
    {
        FileSizeLimit full(100000);
        EXPECT_EQ(SaveScreen(kSwapFileName), -1);
    }
    EXPECT_FALSE(fs::exists(kSwapFileName));
    EXPECT_EQ(OpenFiles(), files);
}

TEST_F(SwapFileTest, SelectPlaneWritesTheIndexPorts) {
    SelectPlane(2, false);
    EXPECT_EQ(pc::TheVga().readMap(), 2);
    // 7 & 3 is plane 3, and writing takes a mask, not a number: 1 << 3 = 8.
    SelectPlane(7, true);  // only the low two bits count
    EXPECT_EQ(pc::TheVga().mapMask(), 1 << 3);
    SelectPlane(0, true);
    EXPECT_EQ(pc::TheVga().mapMask(), 1);
}

// Adds hooked interrupts to the swap file set-up; they are unhooked before the directory goes.
class DosShellTest : public SwapFileTest {
  protected:
    void SetUp() override {
        SwapFileTest::SetUp();
        HookInterrupts();
    }
    void TearDown() override {
        UnhookInterrupts();
        SwapFileTest::TearDown();
    }
    static void ExpectOurVectors() {
        EXPECT_EQ(pc::GetVector(pc::kTimerVector), TimerHandler);
        EXPECT_EQ(pc::GetVector(pc::kKeyboardVector), KeyboardHandler);
        EXPECT_EQ(pc::GetVector(pc::kCriticalErrorVector), CriticalErrorHandler);
    }
};

TEST_F(DosShellTest, TheRoundTripComesBackToTheSameScreen) {
    DrawSomething();
    const Bytes before = Screen();
    // DosShell deletes the swap file at the end, so the script keeps a copy to show that it was
    // complete while the shell ran.
    ShellScript("cp RADUVO.ROZ seen.roz");
    testing::internal::CaptureStdout();
    DosShell();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("Type EXIT to return to Main Program . . .\n"), std::string::npos);
    EXPECT_EQ(fs::file_size("seen.roz"), static_cast<uintmax_t>(kSwapFileSize));
    EXPECT_FALSE(fs::exists(kSwapFileName));
    EXPECT_EQ(Screen(), before);
    ExpectOurVectors();
}

TEST_F(DosShellTest, ANoShellMessageWaitsForAKeyAndComesBack) {
    DrawSomething();
    const Bytes before = Screen();
    setenv("COMSPEC", (dir / "no-such-shell").c_str(), 1);
    // The key is stored in advance, because the message waits for one; with none the test would
    // hang. The peek below shows that it was used up.
    pc::TheMachine().keyboard().Store(0x1C0D);
    testing::internal::CaptureStdout();
    DosShell();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("\nNot enough memory to run command.com. . .\n"), std::string::npos);
    uint16_t code = 0;
    EXPECT_FALSE(pc::BiosPeekKey(&code));
    EXPECT_EQ(Screen(), before);
    ExpectOurVectors();
}

TEST_F(DosShellTest, AScreenThatCannotBeSavedStartsNoShell) {
    DrawSomething();
    const Bytes before = Screen();
    ShellScript("touch ran");
    // The link makes SaveScreen fail, so the shell must not start; the file "ran" would show that
    // it had.
    fs::create_symlink("target", kSwapFileName);
    DosShell();
    EXPECT_FALSE(fs::exists("ran"));
    EXPECT_FALSE(fs::exists("target"));
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(Screen(), before);
    ExpectOurVectors();
}

TEST_F(DosShellTest, AScreenLostDuringTheShellEndsWithStatus144) {
    // Each script spoils the swap file while the program is away. The screen cannot come back, so
    // DosShell ends the process, and it must leave alone what it does not accept as its file.
    struct Case {
        const char* what;
        const char* script;
        bool fileStays;
    } cases[] = {
        {"deleted", "rm RADUVO.ROZ", false},
        {"format mark", "printf '\\004' | dd of=RADUVO.ROZ bs=1 seek=24 conv=notrunc 2>/dev/null",
         true},
        {"cut short", "truncate -s 50000 RADUVO.ROZ", true},
        // Reading a FIFO with no writer would wait for ever.
        {"a FIFO", "rm RADUVO.ROZ && mkfifo RADUVO.ROZ", true},
        {"a directory", "rm RADUVO.ROZ && mkdir RADUVO.ROZ", true},
        // Even to the very screen: a link may point anywhere.
        {"a link", "mv RADUVO.ROZ copy.roz && ln -s copy.roz RADUVO.ROZ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellScript(c.script);
        // EXPECT_EXIT runs the call in a child process, so the exit does not end the tests; the
        // child works in the same directory, so its effect on the file is seen here.
        EXPECT_EXIT(DosShell(), testing::ExitedWithCode(kSwapLostStatus), "");
        EXPECT_EQ(fs::exists(kSwapFileName), c.fileStays);
        fs::remove_all(kSwapFileName);
    }
}

}  // namespace
