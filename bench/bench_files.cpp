#include "bench/bench_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace {

// Writes the large files into folder with zelvic-bench-corpus, which lies
// beside the running benchmark. Laying them out takes far more memory than
// any benchmark does; in a process of its own it leaves the benchmarks'
// heap as they would find it.
void WriteInChild(const std::string& folder) {
    const std::string tool = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zelvic-bench-corpus").string();
    std::string arg0 = tool, arg1 = folder;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int failed = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot write the benchmark files with " + tool);
}

}  // namespace

CBenchFiles::CBenchFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvic-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    WriteInChild(m_folder);
    m_large = LargeFiles(m_folder);
    m_installed = InstalledFiles();
}

CBenchFiles::~CBenchFiles() {
    for (const CorpusFile& file : m_large) unlink(file.path.c_str());
    rmdir(m_folder.c_str());
}

const CorpusFile& CBenchFiles::Find(const std::string& label) const {
    for (const CorpusFile& file : m_large)
        if (file.label == label) return file;
    throw std::out_of_range("no bench file " + label);
}
