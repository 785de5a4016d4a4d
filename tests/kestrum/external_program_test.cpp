// A program outside the project: the example is installed against, compiled
// with plain g++ and run the way a user of the installed Kestrum would.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The value of NAME in a CMakeCache.txt ("NAME:TYPE=value"), or "".
std::string CacheValue(const std::string& cache, const std::string& name) {
    size_t at = 0;
    while ((at = cache.find(name + ":", at)) != std::string::npos) {
        if (at == 0 || cache[at - 1] == '\n') {
            const size_t eq = cache.find('=', at);
            return cache.substr(eq + 1, cache.find('\n', eq) - eq - 1);
        }
        at += name.size();
    }
    return "";
}

class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrum-outside-XXXXXX";
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs a shell command with its output in log; its exit status.
int RunShell(const std::string& command, const fs::path& log) {
    const int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KestrumOutside, InstalledLibraryBuildsAndRunsTheExample) {
    if (std::system("command -v g++ >/dev/null 2>&1") != 0) GTEST_SKIP() << "no g++";
    fs::path build = fs::path(KESTRUM_LIBRARY).parent_path();
    while (!build.empty() && build != build.root_path() && !fs::exists(build / "CMakeCache.txt"))
        build = build.parent_path();
    const std::string cache = ReadText(build / "CMakeCache.txt");
    const std::string source = CacheValue(cache, "Zelvic_SOURCE_DIR");
    const std::string cmake = CacheValue(cache, "CMAKE_COMMAND");
    ASSERT_FALSE(source.empty()) << "no CMakeCache.txt above " << KESTRUM_LIBRARY;
    // Libraries built with the sanitizers need them in the program too.
    const std::string sanitize = CacheValue(cache, "ZELVIC_SANITIZE") == "ON" ? " -fsanitize=address,undefined" : "";

    ScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path prefix = scratch.Path() / "prefix";
    const fs::path log = scratch.Path() / "log.txt";
    const std::string lib = (prefix / "lib").string();

    ASSERT_EQ(RunShell(Quoted(cmake) + " --install " + Quoted(build.string()) + " --prefix " + Quoted(prefix.string()) +
                      " --component kestrum",
                  log),
              0)
        << ReadText(log);
    ASSERT_EQ(RunShell("g++ -std=c++20" + sanitize + " -I " + Quoted((prefix / "include").string()) + " " +
                      Quoted(source + "/kestrum/example/linecopy.cpp") + " -o " +
                      Quoted((scratch.Path() / "linecopy").string()) + " -L " + Quoted(lib) +
                      " -lkestrum -lzelvicplatform -Wl,-rpath," + Quoted(lib),
                  log),
              0)
        << ReadText(log);

    const std::string input = "one\n\xCE\xB2\x65ta\n\n\xE4\xB8\xAD last\n";
    std::ofstream(scratch.Path() / "in.txt", std::ios::binary) << input;
    const fs::path lines = scratch.Path() / "lines.txt";
    ASSERT_EQ(RunShell("cd " + Quoted(scratch.Path().string()) + " && env -u LD_LIBRARY_PATH ./linecopy lines.txt <in.txt",
                  log),
              0)
        << ReadText(log);
    EXPECT_EQ(ReadText(log), input);
    std::string expected = "\xFF\xFE";
    for (char16_t unit : std::u16string(u"one\r\n\u03B2eta\r\n\r\n\u4E2D last\r\n")) {
        expected += static_cast<char>(unit & 0xFF);
        expected += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(ReadText(lines), expected);
}

}  // namespace
