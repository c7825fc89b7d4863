// The program's entry: the exit routine, the first argument, the application
// and its run.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/interrupt_handlers.h"
#include "app/program_entry.h"
#include "app/run_time_hooks.h"
#include "host/host_options.h"
#include "host/program_files.h"
#include "model/model_file.h"
#include "model/model_format.h"
#include "orb3d/graph_application.h"
#include "orb3d/picture_output.h"
#include "orb3d/read_watcher.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/program.h"
#include "viewer/graph_window.h"

namespace {

// RunProgram receives this long text, while OrbMain answers /? with a shorter usage line of its
// own. An option added to the parsers below has to be added here by hand.
constexpr const char* kUsageHelp =
    "Program switches (only the first is looked at):\n"
    "  /NOMOUSE      run without the mouse\n"
    "  /MOUSECOM1    the mouse is on COM1 (vector 0Ch)\n"
    "  /MOUSECOM2    the mouse is on COM2 (vector 0Bh, the default)\n"
    "  /? /H /HELP   print the usage line and end\n"
    "\n"
    "Model options (Graph -> New then shows the model instead of the house):\n"
    "  --model=FILE         a model file: OBJ, STL, PLY, OFF, glTF/GLB, 3DS, Collada, ...\n"
    "                       (an empty FILE: the house)\n"
    "  --model-lines=auto|visible|outline|front|all\n"
    "                       the edges drawn: where no face hides them, the outline with\n"
    "                       hidden lines removed, the faces turned to the eye, or all\n"
    "                       (default auto: visible, or outline where that reads better)\n"
    "  --model-faces=front|all  the same as --model-lines=front or all\n"
    "  --model-crease=DEGREES   faces meeting at more than this make an outline's crease\n"
    "                       (default 40)\n"
    "  --model-colours=file|green  the lines in the file's colours, or green (default)\n"
    "  --model-up=+x|-x|+y|-y|+z|-z  the file's axis that points up (x means +x);\n"
    "                       default the file's own, else +y\n"
    "  --list-formats       the model formats, and end\n"
    "In a model's window: L the next lines mode, C colours, U the next up axis,\n"
    "Home the start view.\n"
    "\n"
    "Without a window (nothing starts):\n"
    "  --model-info         print the model's facts and end\n"
    "  --output=FILE.png|FILE.svg  write the picture a new graph window shows\n"
    "                       (the model, or the house) and end\n"
    "  --output-size=WxH    its size (default 535x315, a new window's picture)\n"
    "  --eye=X,Y,Z          the eye there instead of the start view\n";

// The model file the options name, read once the machine runs, before the
// application starts, so that a stop signal during the read ends the program
// as at any other moment; main hands it to OrbMain.
struct StartModel {
    // Empty means no model, and the program shows the house.
    std::string file;
    ModelOptions options;
};

// Runs the program once the machine is up: it reads the start model, looks at the one switch, then
// builds and runs the application. It returns 0 after a quit or the usage line, 2 when the model
// cannot be shown, and otherwise what RunApplication returns.
int OrbMain(int argc, char** argv, const StartModel& start) {
    InstallFloatingPointHandler();
    std::shared_ptr<const Model> startModel;
    if (!start.file.empty()) {
        std::string reason;
        ReadWatcher watcher(start.file, false);
        startModel = LoadModel(start.file, start.options, &reason, std::ref(watcher));
        // Asked before the null test, so that a user who quits during the read gets status 0 and
        // no error message.
        if (watcher.quit()) {
            InstallLeaveRoutine();
            return 0;
        }
        // A file that cannot be shown ends the program before it starts.
        if (startModel == nullptr) {
            std::fprintf(stderr, "orb3d: %s: %s\n", EscapedName(start.file).c_str(),
                         reason.c_str());
            return 2;
        }
    }
    // Comes after the read, so a model that cannot be shown returns 2 above without the leave
    // routine.
    InstallLeaveRoutine();

    if (argc > 1) {
        // main has already taken the model options out, so in "orb3d --model=a.obj /NOMOUSE" this
        // is /NOMOUSE. The comparison minds case, and a switch that matches none of the names is
        // passed over.
        const char* option = argv[1];
        if (std::strcmp(option, "/NOMOUSE") == 0) {
            interrupts.noMouse = 1;
        } else if (std::strcmp(option, "/MOUSECOM1") == 0) {
            interrupts.mouseIrqVector = pc::kCom1Vector;
        } else if (std::strcmp(option, "/MOUSECOM2") == 0) {
            interrupts.mouseIrqVector = pc::kCom2Vector;
        } else if (std::strcmp(option, "/?") == 0 || std::strcmp(option, "/H") == 0 ||
                   std::strcmp(option, "/HELP") == 0) {
            char usage[512];
            // A long program path is cut to fit the buffer. The model was read before this point,
            // so a bad --model together with /? ends with 2 and no usage line.
            std::snprintf(usage, sizeof usage,
                          "\n Usage: %s [/NOMOUSE /MOUSECOM1 /MOUSECOM2]\n"
                          " orb3d - a 3-D house viewer\n",
                          argv[0]);
            pc::DosPrint(usage);
            return 0;
        }
    }

    GraphApplication* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
    app->model = startModel;
    // Kept for the whole run: Graph -> New and files dropped later use the same options, the
    // importer's path among them.
    app->modelOptions = start.options;
    // May come before the application runs, since FileDropped ignores a drop while session.theApp
    // is null.
    AcceptDroppedFiles();
    return RunApplication(app);
}

// The options with a value, each with an example of its value.
constexpr const char* kModelValueOptions[][2] = {
    {"--model", "FILE"},          {"--model-up", "+z"},        {"--model-faces", "all"},
    {"--model-lines", "outline"}, {"--model-colours", "file"}, {"--model-crease", "40"}};
// --model-info is in neither table because it takes no value. Each parser checks its own table, so
// a new option with a value needs a row here as well as a branch there.
constexpr const char* kOutputValueOptions[][2] = {
    {"--output", "picture.svg"}, {"--output-size", "1200x800"}, {"--eye", "30,20,10"}};

// An up axis: a sign (none is +) and x, y or z.
bool TakeUp(const char* value, UpAxis* up) {
    // Only a leading '-' makes the axis negative, so "z" and "+z" give the same result.
    const bool minus = value[0] == '-';
    const char* axis = value[0] == '-' || value[0] == '+' ? value + 1 : value;
    // Exactly one character must follow the sign: an empty value, "+" and "+zz" all stop here.
    if (axis[0] == '\0' || axis[1] != '\0') {
        return false;
    }
    switch (axis[0]) {
        case 'x':
            *up = minus ? UpAxis::kMinusX : UpAxis::kPlusX;
            return true;
        case 'y':
            *up = minus ? UpAxis::kMinusY : UpAxis::kPlusY;
            return true;
        case 'z':
            *up = minus ? UpAxis::kMinusZ : UpAxis::kPlusZ;
            return true;
        default:
            return false;
    }
}

// A lines mode by its name; of the faces' spelling, front and all only.
bool TakeLines(const char* value, bool facesOnly, LineMode* lines) {
    for (const LineMode mode : {LineMode::kFront, LineMode::kAll, LineMode::kAuto,
                                LineMode::kVisible, LineMode::kOutline}) {
        // Skips the modes --model-faces does not offer, so "outline" is refused there although
        // --model-lines takes it.
        if (facesOnly && mode != LineMode::kFront && mode != LineMode::kAll) {
            continue;
        }
        // The names come from LineModeName, so a renamed mode changes what is accepted here
        // without an edit.
        if (std::strcmp(value, LineModeName(mode)) == 0) {
            *lines = mode;
            return true;
        }
    }
    return false;
}

// A number of degrees from 0 to 180, in decimal.
bool TakeDegrees(const char* value, double* degrees) {
    char* end = nullptr;
    const double d = std::strtod(value, &end);
    // The range is tested as a negated "inside", because strtod also reads "nan", which fails both
    // comparisons and is thus refused. "40deg" is refused for the text left after the number.
    if (end == value || *end != '\0' || !(d >= 0 && d <= 180)) {
        return false;
    }
    *degrees = d;
    return true;
}

// 2 after saying so when arg is one of the options given without its value
// (the value after a space instead of '='), otherwise -1.
template <size_t N>
int ValueAfterSpace(const char* arg, const char* const (&options)[N][2]) {
    for (const auto& [name, example] : options) {
        // Only the bare name matches: "--model" is caught, while "--model=a.obj" and
        // "--model-up=z" pass on to the parser.
        if (std::strcmp(arg, name) == 0) {
            std::fprintf(stderr, "orb3d: %s takes its value after '=', as in %s=%s\n", name, name,
                         example);
            return 2;
        }
    }
    return -1;
}

// Takes the model options out of the arguments. 2 after a message on
// standard error, otherwise -1.
int TakeModelOptions(std::vector<char*>& args, StartModel* start) {
    const char* file = nullptr;
    std::vector<char*> rest;
    // The program's name passes through the loop too and lands first in rest, so args[0] keeps its
    // meaning for the later steps.
    for (char* arg : args) {
        const char* value = nullptr;
        if (ValueAfterSpace(arg, kModelValueOptions) >= 0) {
            return 2;
        }
        if ((value = pc::OptionValue(arg, "--model")) != nullptr) {
            // The last --model wins. The pointer refers to the argument's own text, which outlives
            // this function.
            file = value;
        } else if ((value = pc::OptionValue(arg, "--model-up")) != nullptr) {
            if (!TakeUp(value, &start->options.up)) {
                std::fprintf(stderr, "orb3d: --model-up is +x, -x, +y, -y, +z or -z, not '%s'\n",
                             value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-lines")) != nullptr) {
            if (!TakeLines(value, false, &start->options.lines)) {
                std::fprintf(stderr,
                             "orb3d: --model-lines is auto, visible, outline, front or all, "
                             "not '%s'\n",
                             value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-faces")) != nullptr) {
            // Writes the same field as --model-lines, so of the two options the later one on the
            // command line decides.
            if (!TakeLines(value, true, &start->options.lines)) {
                std::fprintf(stderr, "orb3d: --model-faces is front or all, not '%s'\n", value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-colours")) != nullptr) {
            if (std::strcmp(value, "file") == 0) {
                start->options.colours = ColourMode::kFile;
            } else if (std::strcmp(value, "green") == 0) {
                start->options.colours = ColourMode::kGreen;
            } else {
                std::fprintf(stderr, "orb3d: --model-colours is file or green, not '%s'\n", value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-crease")) != nullptr) {
            if (!TakeDegrees(value, &start->options.creaseDegrees)) {
                std::fprintf(stderr,
                             "orb3d: --model-crease is a number of degrees, 0 to 180, not '%s'\n",
                             value);
                return 2;
            }
        } else {
            // Whatever is not a model option keeps its order and is left for TakeOutputOptions,
            // and then for OrbMain.
            rest.push_back(arg);
        }
    }
    args = rest;
    // For --model= and for the files dropped later.
    start->options.importer = pc::FindHelperProgram("orb3d-import");
    // An empty name is what a desktop launcher gives when it opens the
    // program without a file: the house, as without the option.
    if (file != nullptr) {
        start->file = file;
    }
    return -1;
}

// The size WxH, each side from 1 to kMaxOutputSide.
bool ReadSize(const char* text, int* width, int* height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    // strtol would skip leading spaces and take a sign, so the first character must be a digit: "
    // 5x5" and "+5x5" are refused.
    if (end == text || *end != 'x' || !std::isdigit(static_cast<unsigned char>(*text))) {
        return false;
    }
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    // The range is tested on the long values, before the conversion to int could cut them; a
    // number too big for a long comes back from strtol as its largest value.
    if (end == second || *end != '\0' || !std::isdigit(static_cast<unsigned char>(*second)) ||
        w < 1 || h < 1 || w > kMaxOutputSide || h > kMaxOutputSide) {
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// X,Y,Z, each read as a typed coordinate is and nothing else.
bool ReadEye(const char* text, float eye[3]) {
    const char* p = text;
    for (int axis = 0; axis < 3; ++axis) {
        const char* end = nullptr;
        eye[axis] = ReadCoordinate(p, &end);
        // A comma must follow the first two numbers and the end of the text the third: "30,20,10"
        // passes, "30,20" fails at the second number, and "30,20,10,5" at the third. Numbers read
        // before a failure are already in eye.
        if (end == p || *end != (axis < 2 ? ',' : '\0')) {
            return false;
        }
        // After the third number this points past the closing null, but the loop ends before it is
        // read.
        p = end + 1;
    }
    return true;
}

bool HasPictureExtension(const std::string& file) {
    // Takes the text from the last dot on: "view.old.PNG" gives ".png". For "out.d/view" it gives
    // ".d/view", which is refused as it should be.
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = file.substr(dot);
    for (char& c : extension) {
        // The cast matters: tolower is undefined for a negative char, which a byte of a non-ASCII
        // name can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png" || extension == ".svg";
}

// Takes --output, --output-size, --eye and --model-info out of the
// arguments. 2 after a message on standard error, otherwise -1.
int TakeOutputOptions(std::vector<char*>& args, const StartModel& start, OutputOptions* output) {
    std::vector<char*> rest;
    // Remembers that a size was given, because the size fields alone cannot tell a default from
    // the same size typed in.
    bool sized = false;
    for (char* arg : args) {
        const char* value = nullptr;
        if (ValueAfterSpace(arg, kOutputValueOptions) >= 0) {
            return 2;
        }
        if ((value = pc::OptionValue(arg, "--output")) != nullptr) {
            output->file = value;
            // Also refuses an empty --output=, which has no dot.
            if (!HasPictureExtension(output->file)) {
                std::fprintf(stderr, "orb3d: --output is a FILE.png or a FILE.svg, not '%s'\n",
                             EscapedName(value).c_str());
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--output-size")) != nullptr) {
            sized = true;
            if (!ReadSize(value, &output->width, &output->height)) {
                std::fprintf(stderr,
                             "orb3d: --output-size is WIDTHxHEIGHT, each from 1 to %d, not '%s'\n",
                             kMaxOutputSide, EscapedName(value).c_str());
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--eye")) != nullptr) {
            output->eyeGiven = true;
            if (!ReadEye(value, output->eye)) {
                std::fprintf(stderr, "orb3d: --eye is X,Y,Z, three numbers, not '%s'\n",
                             EscapedName(value).c_str());
                return 2;
            }
        } else if (std::strcmp(arg, "--model-info") == 0) {
            output->info = true;
        } else {
            rest.push_back(arg);
        }
    }
    args = rest;
    // Tested after the loop, so the options may come in any order: --eye can stand before the
    // --output it belongs to.
    if ((sized || output->eyeGiven) && !output->Wanted()) {
        std::fprintf(stderr, "orb3d: --output-size and --eye go with --output or --model-info\n");
        return 2;
    }
    // args[0] is the program's name, so a second entry is an argument nobody took. "--output=a.svg
    // /NOMOUSE" is refused, and the message names /NOMOUSE.
    if (output->Wanted() && args.size() > 1) {
        std::fprintf(stderr, "orb3d: %s: --output and --model-info start no program to take it\n",
                     EscapedName(args[1]).c_str());
        return 2;
    }
    // A picture can show the house, but the facts need a model; an empty --model= counts as none.
    if (output->info && start.file.empty()) {
        std::fprintf(stderr, "orb3d: --model-info needs a --model=FILE\n");
        return 2;
    }
    return -1;
}

// --list-formats: the table of model formats on standard output. 0 after
// it, 2 with another argument beside it, otherwise -1.
int TakeListFormats(std::vector<char*>& args) {
    const auto it = std::find_if(args.begin() + 1, args.end(), [](const char* arg) {
        return std::strcmp(arg, "--list-formats") == 0;
    });
    if (it == args.end()) {
        return -1;
    }
    // Two entries are the program's name and the option itself, so even a repeated --list-formats
    // ends with 2.
    if (args.size() != 2) {
        std::fprintf(stderr, "orb3d: --list-formats takes no other argument\n");
        return 2;
    }
    std::fputs(FormatListing().c_str(), stdout);
    return 0;
}

}  // namespace

// Takes the arguments apart in stages, each returning -1 to go on or an exit status from 0 up. The
// list comes first, while args is still whole, since it allows no other argument. The model
// options come before the output options, which need start.file and treat what is left over as an
// error.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    if (const int status = TakeListFormats(args); status >= 0) {
        return status;
    }
    StartModel start;
    if (const int status = TakeModelOptions(args, &start); status >= 0) {
        return status;
    }
    OutputOptions output;
    if (const int status = TakeOutputOptions(args, start, &output); status >= 0) {
        return status;
    }
    // A picture or the facts are made right here, without RunProgram, so OrbMain and its
    // application never start.
    if (output.Wanted()) {
        return RunWithoutWindow(output, start.file, start.options);
    }
    // Ends the array with a null pointer, as argv has one; the count passed below leaves it out.
    args.push_back(nullptr);
    return pc::RunProgram(
        int(args.size()) - 1, args.data(),
        [&start](int programArgc, char** programArgv) {
            // start is captured by reference, which holds because it lives in main until
            // RunProgram returns.
            return OrbMain(programArgc, programArgv, start);
        },
        kUsageHelp);
}
