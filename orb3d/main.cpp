// The program's entry: the exit routine, the first argument, the application
// and its run.
#include <cstdio>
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
    "  --model-up=x|y|z     the file's axis that points up (default y)\n"
    "  --model-faces=front|all  draw the faces turned to the eye, or every edge\n"
    "                       (default: front when the faces are consistently oriented)\n";

// The model the options name, read before anything starts and handed to the
// application.
struct StartModel {
    std::shared_ptr<const Model> model;
    ModelOptions options;
};

int OrbMain(int argc, char** argv, const StartModel& start) {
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
    app->model = start.model;
    app->modelOptions = start.options;
    AcceptDroppedFiles();
    return RunApplication(app);
}

// The model options, each with an example of its value.
constexpr const char* kModelValueOptions[][2] = {
    {"--model", "FILE"}, {"--model-up", "z"}, {"--model-faces", "all"}};

// Takes the model options out of the arguments; the model is read at once,
// so that a file that cannot be shown ends the program before it starts.
// 2 after a message on standard error, otherwise -1.
int TakeModelOptions(std::vector<char*>& args, StartModel* start) {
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
            if (std::strcmp(value, "x") == 0) {
                start->options.up = UpAxis::kX;
            } else if (std::strcmp(value, "y") == 0) {
                start->options.up = UpAxis::kY;
            } else if (std::strcmp(value, "z") == 0) {
                start->options.up = UpAxis::kZ;
            } else {
                std::fprintf(stderr, "orb3d: --model-up is x, y or z, not '%s'\n", value);
                return 2;
            }
        } else if ((value = pc::OptionValue(arg, "--model-faces")) != nullptr) {
            if (std::strcmp(value, "front") == 0) {
                start->options.faces = FaceMode::kFront;
            } else if (std::strcmp(value, "all") == 0) {
                start->options.faces = FaceMode::kAll;
            } else {
                std::fprintf(stderr, "orb3d: --model-faces is front or all, not '%s'\n", value);
                return 2;
            }
        } else {
            rest.push_back(arg);
        }
    }
    args = rest;
    // For --model= and for the files dropped later.
    start->options.importer = pc::FindHelperProgram("orb3d-import");
    if (file == nullptr) {
        return -1;
    }
    // An empty name is what a desktop launcher gives when it opens the
    // program without a file: the house, as without the option.
    if (*file == '\0') {
        return -1;
    }
    std::string reason;
    start->model = LoadModel(file, start->options, &reason);
    if (start->model == nullptr) {
        std::fprintf(stderr, "orb3d: %s: %s\n", file, reason.c_str());
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    StartModel start;
    if (const int status = TakeModelOptions(args, &start); status >= 0) {
        return status;
    }
    args.push_back(nullptr);
    return pc::RunProgram(
        int(args.size()) - 1, args.data(),
        [&start](int programArgc, char** programArgv) {
            return OrbMain(programArgc, programArgv, start);
        },
        kUsageHelp);
}
