// The program's entry: the exit routine, the first argument, the application
// and its run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/interrupt_handlers.h"
#include "app/program_entry.h"
#include "app/run_time_hooks.h"
#include "host/host_options.h"
#include "host/program_files.h"
#include "model/model_file.h"
#include "orb3d/graph_application.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/program.h"

namespace {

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
    "In a model's window: L the next lines mode, C colours, U the next up axis,\n"
    "Home the start view.\n";

// The model the options name, read before anything starts.
std::shared_ptr<const Model> startModel;
ModelOptions startOptions;

int OrbMain(int argc, char** argv) {
    InstallFloatingPointHandler();
    InstallLeaveRoutine();

    if (argc > 1) {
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
    app->modelOptions = startOptions;
    AcceptDroppedFiles();
    return RunApplication(app);
}

// The model options, each with an example of its value.
constexpr const char* kModelValueOptions[][2] = {
    {"--model", "FILE"},          {"--model-up", "+z"},        {"--model-faces", "all"},
    {"--model-lines", "outline"}, {"--model-colours", "file"}, {"--model-crease", "40"}};

// An up axis: a sign (none is +) and x, y or z.
bool TakeUp(const char* value, UpAxis* up) {
    const bool minus = value[0] == '-';
    const char* axis = value[0] == '-' || value[0] == '+' ? value + 1 : value;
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
        if (facesOnly && mode != LineMode::kFront && mode != LineMode::kAll) {
            continue;
        }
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
    if (end == value || *end != '\0' || !(d >= 0 && d <= 180)) {
        return false;
    }
    *degrees = d;
    return true;
}

// Takes the model options out of the arguments; the model is read at once,
// so that a file that cannot be shown ends the program before it starts.
// 2 after a message on standard error, otherwise -1.
int TakeModelOptions(std::vector<char*>& args) {
    const char* file = nullptr;
    std::vector<char*> rest;
    for (char* arg : args) {
        const char* value = nullptr;
        for (const auto& [name, example] : kModelValueOptions) {
            if (std::strcmp(arg, name) == 0) {
                std::fprintf(stderr, "orb3d: %s takes its value after '=', as in %s=%s\n", name,
                             name, example);
                return 2;
            }
        }
        if ((value = pc::OptionValue(arg, "--model")) != nullptr) {
            file = value;
        } else if ((value = pc::OptionValue(arg, "--model-up")) != nullptr) {
            if (!TakeUp(value, &startOptions.up)) {
                std::fprintf(stderr, "orb3d: --model-up is +x, -x, +y, -y, +z or -z, not '%s'\n",
                             value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-lines")) != nullptr) {
            if (!TakeLines(value, false, &startOptions.lines)) {
                std::fprintf(stderr,
                             "orb3d: --model-lines is auto, visible, outline, front or all, "
                             "not '%s'\n",
                             value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-faces")) != nullptr) {
            if (!TakeLines(value, true, &startOptions.lines)) {
                std::fprintf(stderr, "orb3d: --model-faces is front or all, not '%s'\n", value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-colours")) != nullptr) {
            if (std::strcmp(value, "file") == 0) {
                startOptions.colours = ColourMode::kFile;
            } else if (std::strcmp(value, "green") == 0) {
                startOptions.colours = ColourMode::kGreen;
            } else {
                std::fprintf(stderr, "orb3d: --model-colours is file or green, not '%s'\n", value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-crease")) != nullptr) {
            if (!TakeDegrees(value, &startOptions.creaseDegrees)) {
                std::fprintf(stderr,
                             "orb3d: --model-crease is a number of degrees, 0 to 180, not '%s'\n",
                             value);
                return 2;
            }
        } else {
            rest.push_back(arg);
        }
    }
    args = rest;
    // For --model= and for the files dropped later.
    startOptions.importer = pc::FindHelperProgram("orb3d-import");
    if (file == nullptr) {
        return -1;
    }
    // An empty name is what a desktop launcher gives when it opens the
    // program without a file: the house, as without the option.
    if (*file == '\0') {
        return -1;
    }
    std::string reason;
    startModel = LoadModel(file, startOptions, &reason);
    if (startModel == nullptr) {
        std::fprintf(stderr, "orb3d: %s: %s\n", file, reason.c_str());
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    if (const int status = TakeModelOptions(args); status >= 0) {
        return status;
    }
    args.push_back(nullptr);
    return pc::RunProgram(int(args.size()) - 1, args.data(), OrbMain, kUsageHelp);
}
