/*
 * Reads the arguments in one pass from left to right and builds the usage and help texts. Options
 * are stored as they are met, so those before an error stay set; the rule joining two options
 * waits for the loop's end.
 */
#include "document/viewer_arguments.h"

#include "document/page_table.h"

bool ParseAppArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    bool tabGiven = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is too short for an option and counts as a file name.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (!options.file.empty()) { error = "only one file can be opened"; return false; }
            options.file = a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Returning here skips the check after the loop, so "--tab 3 --help" succeeds.
        if (a == "--help") { options.help = true; return true; }
        if (a == "--version") { options.version = true; return true; }
        // An option that takes a value: "--name VALUE" or "--name=VALUE".
        const size_t equals = a.find('=');
        // Only the first '=' splits: "--screenshot=a=b" gives the value "a=b". Without one, substr
        // takes the whole argument.
        const std::string name = a.substr(0, equals);
        if (name != "--screenshot" && name != "--tab") { error = "unknown option: " + a; return false; }
        std::string value;
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Taken as it stands, even with a leading dash; the increment keeps the loop from
            // reading it again.
            value = args[++i];
        } else {
            error = name + " needs a value";
            return false;
        }
        if (name == "--screenshot") {
            if (value.empty()) { error = "--screenshot needs a file name"; return false; }
            options.screenshot = value;
        } else {
            // Exactly one digit: "5" passes, "6" and "05" fail. The message spells out the range,
            // so it must follow PAGE_COUNT.
            if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + PAGE_COUNT) {
                error = "--tab takes a tab number from 0 to 5";
                return false;
            }
            options.tab = value[0] - '0';
            tabGiven = true;
        }
    }
    // Checked last so that --tab may precede --screenshot; tabGiven tells an explicit 0 from the
    // default.
    if (tabGiven && options.screenshot.empty()) { error = "--tab goes with --screenshot"; return false; }
    return true;
}

std::string ViewerUsage(const std::string& picture) {
    return "usage: zelvic [FILE]\n"
           "       zelvic --screenshot " + picture + " [--tab N] [FILE]\n"
           "       zelvic --help | --version\n";
}

// The screenshot text must end in a newline, as the --tab line follows it directly.
std::string ViewerHelp(const std::string& picture, const std::string& screenshot, const std::string& more) {
    return ViewerUsage(picture) +
           "\n"
           "Shows the headers and tables of a PE file (a Windows program, DLL, control,\n"
           "driver or EFI image) on six tab pages, in Simplified Chinese. The file is\n"
           "only read, never written. FILE is opened at start.\n"
           "\n" +
           "  --screenshot " + picture + " " + screenshot +
           "  --tab N               with --screenshot: select tab N (0 to 5) first\n"
           "  --help                show this help and end\n"
           "  --version             show the name and version and end\n"
           "  --                    end of the options: the next argument is FILE\n"
           "\n"
           "Exit status: 0 done; 1 the picture (or this text) could not be written;\n"
           "2 with --screenshot, a message box would have been shown; 64 a usage error.\n" +
           more;
}

