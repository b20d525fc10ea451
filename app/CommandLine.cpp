#include "app/CommandLine.h"

#include <stdexcept>

namespace larkspur {

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw std::invalid_argument(a + " needs a value (see --help)");
            return args[++i];
        };
        if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--verbose") cl.verbose = true;
        else if (a == "--data-dir") cl.dataDir = value();
        else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: larkspur [options]\n"
           "  --data-dir DIR   where the saved game lives (default: the system's data folder)\n"
           "  --verbose        write the game's log to standard error\n"
           "  --help           show this help\n";
}

}  // namespace larkspur
