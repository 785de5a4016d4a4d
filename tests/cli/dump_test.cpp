#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

#include "cli/dump.h"
#include "support/pe_builder.h"
#include "support/pe_tables.h"

namespace {

struct DumpRun {
    int status;
    std::string out;
    std::string err;
};

DumpRun Dump(const std::vector<std::string>& args) {
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(args, options, error)) return {kDumpUsage, "", error};
    std::ostringstream out, err;
    const int status = RunDump(options, out, err);
    return {status, out.str(), err.str()};
}

TEST(Dump, JsonDosPageOfABuiltProgram) {
    TempFile file(PeBuilder().Build());
    const DumpRun run = Dump({"--json", "--page", "dos", file.Path()});
    EXPECT_EQ(run.status, kDumpShown);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"dos\": {\"1043\": [[\"头部标识\",\"MZ\"],[\"最后页字节数\",\"144\"],"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("[\"exe头部的文件地址\",\"0x80\"]]}"), std::string::npos);
    EXPECT_EQ(run.out.find("\"home\""), std::string::npos);
}

// Every kind of unit a JSON string must escape or encode, in exported
// names and in a file name with a byte that is not UTF-8.
TEST(Dump, JsonEscapesWhatJsonCannotHoldAndEncodesTheRest) {
    ExportSpec plan;
    plan.names = {"plain_name", "q\"q", "b\\b", std::string("c\x01\t\r\n\x1f", 6), "\xE9\xFF", "~\x7f"};
    PeBuilder b;
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)});
    const SectionLayout exports = LayExports(plan, 0x4000);
    b.Section(exports.section).Directory(0, exports.directoryRva, exports.directorySize);
#if defined(_WIN32)
    // A Windows file name holds no quote, and its narrow form is no bytes.
    TempFile file(b.Build(), "ab.dll");
#else
    TempFile file(b.Build(), "a\xFF\"b.dll");
#endif

    const DumpRun run = Dump({"--json", "--page", "home,exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    const char* expected[] = {
        "[\"No:1\",\"0x0\",\"plain_name\"]",
        "[\"No:2\",\"0x1\",\"q\\\"q\"]",
        "[\"No:3\",\"0x2\",\"b\\\\b\"]",
        "[\"No:4\",\"0x3\",\"c\\u0001\\t\\r\\n\\u001f\"]",
        "[\"No:5\",\"0x4\",\"\xC3\xA9\xC3\xBF\"]",  // U+00E9 U+00FF
        "[\"No:6\",\"0x5\",\"~\x7f\"]",
#if !defined(_WIN32)
        "a\\udcff\\\"b.dll\"",  // the lone surrogate that keeps byte FF
#endif
    };
    for (const char* text : expected) EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

TEST(Dump, ExitStatusesNameTheFailure) {
    TempFile text(Bytes{'h', 'i'});
    DumpRun run = Dump({text.Path()});
    EXPECT_EQ(run.status, kDumpRejected);
    EXPECT_EQ(run.err, "您所打开的程序目前编辑器还未能正确识别!\n");

    run = Dump({text.InFolder("absent.exe")});
    EXPECT_EQ(run.status, kDumpOpenFailed);
    EXPECT_EQ(run.err.rfind("打开文件失败, 以下是错误信息:\r\n原因", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("文件:" + text.InFolder("absent.exe")), std::string::npos);

    run = Dump({text.Folder()});
    EXPECT_EQ(run.status, kDumpOpenFailed);

    Bytes bytes = PeBuilder().Build();
    PutU32(bytes, 0x3C, 0xFFFFFFF0u);
    TempFile negative(bytes);
    run = Dump({"--page", "dos", negative.Path()});
    EXPECT_EQ(run.status, kDumpFileError);
    EXPECT_NE(run.out.find("0xfffffff0"), std::string::npos);  // the DOS page is shown from the state reached
    EXPECT_FALSE(run.err.empty());

    EXPECT_EQ(Dump({"--page", "nope", text.Path()}).status, kDumpUsage);
    EXPECT_EQ(Dump({}).status, kDumpUsage);
}

#if !defined(_WIN32)
// On Windows the test script runs the program itself, under Wine.
TEST(Dump, BinaryReportsTheSameStatus) {
    TempFile text(Bytes{'M'});
    const std::string command = std::string(ZELVIC_DUMP_BINARY) + " '" + text.Path() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), kDumpRejected);
}
#endif

}  // namespace
