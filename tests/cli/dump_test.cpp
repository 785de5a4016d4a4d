#include <sys/wait.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

#include "cli/dump.h"
#include "support/pe_builder.h"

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

TEST(Dump, ExitStatusesNameTheFailure) {
    TempFile text(Bytes{'h', 'i'});
    DumpRun run = Dump({text.Path()});
    EXPECT_EQ(run.status, kDumpRejected);
    EXPECT_EQ(run.err, "您所打开的程序目前编辑器还未能正确识别!\n");

    run = Dump({text.Folder() + "/absent.exe"});
    EXPECT_EQ(run.status, kDumpOpenFailed);
    EXPECT_EQ(run.err.rfind("打开文件失败, 以下是错误信息:\r\n原因", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("文件:" + text.Folder() + "/absent.exe"), std::string::npos);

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

TEST(Dump, BinaryReportsTheSameStatus) {
    TempFile text(Bytes{'M'});
    const std::string command = std::string(ZELVIC_DUMP_BINARY) + " '" + text.Path() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), kDumpRejected);
}

}  // namespace
