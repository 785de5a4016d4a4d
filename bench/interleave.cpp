// zelvic-bench-time: times whole processes side by side. Each round runs
// every command once, starting one command later than the round before,
// so a busy spell of the machine falls on all of them alike; the medians
// of the rounds are then compared.
//
//   zelvic-bench-time [-r RUNS] [-w WARMUP] COMMAND...
//
// A COMMAND is one argument, split at spaces (no quoting). Its standard
// output and error go to /dev/null. Prints one line per command, in the
// order given: median and fastest wall time in milliseconds, the largest
// peak resident memory in KB, the exit status of its last run, and the
// median processor time (user and system) in milliseconds, which a busy
// machine disturbs less than the wall time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::vector<std::string> words;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long peakKb = 0;
    int status = 0;
};

// One run of command, its output discarded.
void RunOnce(Command& command, bool timed) {
    std::vector<char*> argv;
    for (std::string& word : command.words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    command.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!timed) return;
    command.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    command.cpuMs.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
    command.peakKb = std::max(command.peakKb, usage.ru_maxrss);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21, warmup = 3;
    std::vector<Command> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-r" || arg == "-w") && i + 1 < argc) {
            (arg == "-r" ? runs : warmup) = std::atoi(argv[++i]);
            continue;
        }
        Command command;
        std::istringstream words(arg);
        for (std::string word; words >> word;) command.words.push_back(word);
        if (!command.words.empty()) commands.push_back(std::move(command));
    }
    if (commands.empty() || runs < 1 || warmup < 0) {
        std::fprintf(stderr, "usage: zelvic-bench-time [-r RUNS] [-w WARMUP] COMMAND...\n");
        return 64;
    }
    const size_t n = commands.size();
    for (int round = 0; round < warmup + runs; ++round)
        for (size_t k = 0; k < n; ++k) RunOnce(commands[(k + static_cast<size_t>(round)) % n], round >= warmup);
    for (const Command& command : commands)
        std::printf("%.2f %.2f %ld %d %.2f\n", Median(command.ms),
                    *std::min_element(command.ms.begin(), command.ms.end()), command.peakKb, command.status,
                    Median(command.cpuMs));
    return 0;
}
