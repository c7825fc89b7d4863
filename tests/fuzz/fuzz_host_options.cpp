// The host options: the arguments (NUL-separated in the input) come out as
// valid options and the program's own arguments in their order, or as one
// one-line error.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "host/host_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = {"orb3d"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    pc::HostOptions options;
    std::vector<char*> programArgs;
    std::string error;
    if (!pc::ParseHostOptions(int(words.size()), argv.data(), &options, &programArgs, &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(options.scale >= 0 && options.scale <= 16);
    FUZZ_CHECK(!programArgs.empty() && programArgs[0] == argv[0]);
    // Everything that is not a host option (--..., or the short -h and -v)
    // reaches the program, in order.
    size_t next = 1;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i].rfind("--", 0) == 0 || words[i] == "-h" || words[i] == "-v") {
            continue;
        }
        FUZZ_CHECK(next < programArgs.size() && programArgs[next] == argv[i]);
        ++next;
    }
    FUZZ_CHECK(next == programArgs.size());
    return 0;
}
