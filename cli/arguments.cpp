/*
 * Turns the arguments of zelvic-dump into a DumpOptions and supplies its usage, help and version
 * texts. ParseDumpArguments walks the list once from left to right, and its helpers recognise
 * options that carry a value and fetch that value, moving the shared index when it is a separate
 * argument. The first error ends the walk with a message and false, leaving in the options
 * whatever was stored before it. Nothing is printed or opened here.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "pages/page_catalog.h"

namespace {

bool IsPageName(const std::string& name) {
    const PageCatalogView catalog = PageCatalog();
    return std::any_of(catalog.begin(), catalog.end(), [&](const PageInfo& p) { return name == p.name; });
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string& value,
                 std::string& error) {
    // The caller has matched args[i] with Named, so an argument that lacks the "=" form is the
    // bare name.
    const std::string& a = args[i];
    if (a.size() > name.size() && a.compare(0, name.size() + 1, name + "=") == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
    }
    // Advancing the caller's index keeps the loop from reading the value again as a file or
    // option. The value is taken even if it starts with '-'.
    value = args[++i];
    return true;
}

bool Named(const std::string& a, const char* name) {
    const std::string n(name);
    // Including the "=" in the comparison keeps "--pages" from passing as "--page".
    return a == n || a.compare(0, n.size() + 1, n + "=") == 0;
}

}  // namespace

// Expects freshly made options: a path already set would make the first file count as a second.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is shorter than two characters and so counts as a file; after "--", so does
        // "-x".
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (!options.path.empty()) {
                error = "only one file can be dumped";
                return false;
            }
            options.path = a;
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--ids") {
            options.ids = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (Named(a, "--page")) {
            std::string list;
            if (!OptionValue(args, i, "--page", list, error)) return false;
            std::stringstream names(list);
            std::string name;
            while (std::getline(names, name, ',')) {
                if (!IsPageName(name)) {
                    error = "unknown page: " + name;
                    return false;
                }
                // Names add up over repeated --page options, in the order given, duplicates
                // included.
                options.pages.push_back(name);
            }
        } else if (Named(a, "--max-rows")) {
            std::string value;
            if (!OptionValue(args, i, "--max-rows", value, error)) return false;
            uint64_t n = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that is no digit, so "10x" leaves end short
            // of the value's end; a sign or a number above 64 bits sets failure.
            if (failure != std::errc() || end != value.data() + value.size() || value.empty()) {
                error = "--max-rows takes a number of rows";
                return false;
            }
            options.maxRows = n;
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    // Help and version need no file, but a bad argument anywhere in the list has already failed
    // above.
    if (options.help || options.version) return true;
    if (options.path.empty()) {
        error = "no file given";
        return false;
    }
    return true;
}

std::string DumpUsage() {
    return "usage: zelvic-dump [--json | --ids] [--page NAME[,NAME...]] [--max-rows N] [--] FILE\n"
           "       zelvic-dump --help | --version\n";
}

std::string DumpHelp() {
    // The page names and exit statuses below are written by hand, so a change to the page catalog
    // or DumpStatus must be repeated here.
    return DumpUsage() +
           "\nPrints the pages of the Zelvic viewer for a PE file, as the viewer shows them.\n\n"
           "  --json          JSON: one object per page, fields keyed by control id\n"
           "  --ids           text form with control ids instead of the page's labels\n"
           "  --page NAMES    only these pages: home, dos, pe, sections, imports, exports\n"
           "  --max-rows N    end each list after N rows (noted on standard error)\n"
           "  --help          this text\n"
           "  --version       the program's name and version\n\n"
           "Exit status: 0 shown; 1 the file could not be opened; 2 not a PE file;\n"
           "3 a read failed or memory ran out while a page was filled (what was filled\n"
           "is printed); 4 the output could not be written; 5 the file changed while it\n"
           "was dumped (every page is printed); 64 usage error.\n";
}

// ZELVIC_VERSION must be a string literal, since it is joined to its neighbours at compile time.
std::string DumpVersion() { return "zelvic-dump " ZELVIC_VERSION "\n"; }
