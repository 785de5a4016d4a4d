// A program outside the project: Kestrum is installed into a folder under
// the build tree, and the example is built against that copy the three ways
// a user would (pkg-config, find_package, plain flags) and run.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error. SetUp relies on that: a
// missing CMakeCache.txt leaves its settings empty, and the assertion there reports it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Single quotes stop the shell from expanding anything in the text. A quote inside closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
std::string Quoted(const fs::path& path) { return Quoted(path.string()); }

// The value of NAME in a CMakeCache.txt ("NAME:TYPE=value"), or "".
std::string CacheValue(const std::string& cache, const std::string& name) {
    size_t at = 0;
    while ((at = cache.find(name + ":", at)) != std::string::npos) {
        // The name can also turn up inside a longer name or in a help line, so a hit counts just
        // at the start of a line; otherwise the search goes on behind it.
        if (at == 0 || cache[at - 1] == '\n') {
            const size_t eq = cache.find('=', at);
            // On a last line without a newline find gives npos. The count is then larger than what
            // is left, and substr stops at the end of the text.
            return cache.substr(eq + 1, cache.find('\n', eq) - eq - 1);
        }
        at += name.size();
    }
    return "";
}

// Runs a shell command with its output in log; its exit status.
int RunShell(const std::string& command, const fs::path& log) {
    // The redirection binds to the last command of a chain or pipe. For "cd x && program" the log
    // thus holds what the program printed and nothing else.
    const int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
    // A shell that could not be started or was killed by a signal gives -1, which no caller takes
    // for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The build tree, its settings, and a copy of Kestrum installed under it
// for each test (the tests may run side by side, each in its own folder).
class KestrumOutside : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path build = fs::path(KESTRUM_LIBRARY).parent_path();
        // The library may lie some folders below the top of the build tree, so this climbs until a
        // cache is found. The root is its own parent, so without the root check the loop would not
        // end.
        while (!build.empty() && build != build.root_path() && !fs::exists(build / "CMakeCache.txt"))
            build = build.parent_path();
        const std::string cache = ReadText(build / "CMakeCache.txt");
        s_source = CacheValue(cache, "Zelvic_SOURCE_DIR");
        s_cmake = CacheValue(cache, "CMAKE_COMMAND");
        ASSERT_FALSE(s_source.empty()) << "no CMakeCache.txt above " << KESTRUM_LIBRARY;
        // Libraries built with the sanitizers need them in the program too.
        s_sanitize = CacheValue(cache, "ZELVIC_SANITIZE") == "ON" ? "-fsanitize=address,undefined" : "";
        // The folder is named after the test and emptied first, so nothing left by an earlier run
        // can make a build pass.
        s_scratch = build / "kestrum-outside" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ignored;
        fs::remove_all(s_scratch, ignored);
        fs::create_directories(s_scratch);
        s_prefix = s_scratch / "prefix";
        const fs::path log = s_scratch / "install.log";
        ASSERT_EQ(RunShell(Quoted(s_cmake) + " --install " + Quoted(build) + " --prefix " + Quoted(s_prefix) +
                               " --component kestrum",
                           log),
                  0)
            << ReadText(log);
        // The skip comes after the install, so a broken install fails even where there is no
        // compiler. A skip or a failed assertion here keeps the test body from running.
        if (std::system("command -v g++ >/dev/null 2>&1") != 0) GTEST_SKIP() << "no g++";
    }

    // Runs the built linecopy in its folder on a few lines and checks what
    // it printed and wrote.
    static void RunsTheExample(const fs::path& program) {
        const fs::path folder = program.parent_path();
        const fs::path log = folder / "run.log";
        // The e of "beta" is written \x65 because a plain e after \xB2 would be read as one more
        // hex digit.
        const std::string input = "one\n\xCE\xB2\x65ta\n\n\xE4\xB8\xAD last\n";
        std::ofstream(folder / "in.txt", std::ios::binary) << input;
        // LD_LIBRARY_PATH is removed so that the program must find the installed libraries by the
        // run path it was linked with. An old lines.txt is deleted so that it cannot pass for new
        // output.
        ASSERT_EQ(RunShell("cd " + Quoted(folder) + " && rm -f lines.txt && env -u LD_LIBRARY_PATH " +
                               Quoted(program) + " lines.txt <in.txt",
                           log),
                  0)
            << ReadText(log);
        EXPECT_EQ(ReadText(log), input);
        // The file must hold the FF FE mark and then UTF-16 with the low byte first, each LF of
        // the input turned into CR LF. U+03B2 gives the bytes B2 03.
        std::string expected = "\xFF\xFE";
        for (char16_t unit : std::u16string(u"one\r\n\u03B2eta\r\n\r\n\u4E2D last\r\n")) {
            expected += static_cast<char>(unit & 0xFF);
            expected += static_cast<char>(unit >> 8);
        }
        EXPECT_EQ(ReadText(folder / "lines.txt"), expected);
    }

    static std::string Example() { return Quoted(s_source + "/kestrum/example/linecopy.cpp"); }

    // Static because the static helpers above use them; SetUp fills them anew for each test.
    static inline fs::path s_scratch, s_prefix;
    static inline std::string s_source, s_cmake, s_sanitize;
};

TEST_F(KestrumOutside, BuildsThroughPkgConfig) {
    if (std::system("command -v pkg-config >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pkg-config";
    const fs::path folder = s_scratch / "pkg-config";
    fs::create_directories(folder);
    const fs::path log = folder / "build.log";
    const std::string pc = "PKG_CONFIG_PATH=" + Quoted(s_prefix / "lib" / "pkgconfig") + " pkg-config";
    ASSERT_EQ(RunShell(pc + " --exists --print-errors 'kestrum >= 1'", log), 0) << ReadText(log);
    const std::string lib = (s_prefix / "lib").string();
    // The $(...) stays unquoted so that the shell splits the flags pkg-config prints into separate
    // arguments.
    ASSERT_EQ(RunShell("g++ -std=c++20 " + s_sanitize + " " + Example() + " -o " + Quoted(folder / "linecopy") +
                           " $(" + pc + " --cflags --libs kestrum) -Wl,-rpath," + Quoted(lib),
                       log),
              0)
        << ReadText(log);
    RunsTheExample(folder / "linecopy");
}

TEST_F(KestrumOutside, BuildsThroughFindPackage) {
    const fs::path folder = s_scratch / "find-package";
    const fs::path log = s_scratch / "find-package.log";
    std::string flags = "-DCMAKE_PREFIX_PATH=" + Quoted(s_prefix) + " -DCMAKE_BUILD_RPATH=" + Quoted(s_prefix / "lib");
    // The sanitizer flag holds a comma but no space, so it stays one shell word without quotes. It
    // is needed for compiling and for linking.
    if (!s_sanitize.empty()) flags += " -DCMAKE_CXX_FLAGS=" + s_sanitize + " -DCMAKE_EXE_LINKER_FLAGS=" + s_sanitize;
    ASSERT_EQ(RunShell(Quoted(s_cmake) + " -S " + Quoted(s_source + "/kestrum/example") + " -B " + Quoted(folder) +
                           " " + flags + " && " + Quoted(s_cmake) + " --build " + Quoted(folder),
                       log),
              0)
        << ReadText(log);
    RunsTheExample(folder / "linecopy");
}

TEST_F(KestrumOutside, BuildsWithPlainFlags) {
    const fs::path folder = s_scratch / "flags";
    fs::create_directories(folder);
    const fs::path log = folder / "build.log";
    const std::string lib = (s_prefix / "lib").string();
    ASSERT_EQ(RunShell("g++ -std=c++20 " + s_sanitize + " -I " + Quoted(s_prefix / "include") + " " + Example() +
                           " -o " + Quoted(folder / "linecopy") + " -L " + Quoted(lib) +
                           " -lkestrum -lzelvicplatform -Wl,-rpath," + Quoted(lib),
                       log),
              0)
        << ReadText(log);
    RunsTheExample(folder / "linecopy");
}

TEST_F(KestrumOutside, InstallsTheLibraryUnderItsMajorVersion) {
    const fs::path log = s_scratch / "soname.log";
    // The exit status of a pipe is that of grep, so 0 means that a SONAME line was found.
    ASSERT_EQ(RunShell("objdump -p " + Quoted(s_prefix / "lib" / "libkestrum.so") + " | grep SONAME", log), 0)
        << ReadText(log);
    EXPECT_NE(ReadText(log).find("libkestrum.so.1"), std::string::npos) << ReadText(log);
    EXPECT_TRUE(fs::exists(s_prefix / "lib" / "libkestrum.so.1"));
    // Only the headers of the types in Kestrum's signatures come along.
    std::set<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(s_prefix / "include"))
        if (entry.is_regular_file()) headers.insert(fs::relative(entry.path(), s_prefix / "include").string());
    // The sets must be equal, so a header added to the install fails here until it is listed, just
    // as a missing one does.
    EXPECT_EQ(headers, (std::set<std::string>{"kestrum.h", "platform/cfile.h", "platform/cstring.h",
                                              "platform/cwnd.h", "platform/exceptions.h"}));
}

}  // namespace
