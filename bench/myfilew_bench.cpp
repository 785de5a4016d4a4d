// MyFileW::ReadLineW over one 16 MiB line and over many short lines: the
// whole file read line by line, per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kestrum.h"

namespace {

// A marked UTF-16 file of lines lines of units units each, CR LF between.
std::filesystem::path WriteTextFile(size_t lines, size_t units) {
    std::random_device seed;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zelvic-lines-" + std::to_string(seed()) + ".txt");
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + lines * (units + 2) * 2);
    for (size_t line = 0; line < lines; ++line) {
        if (line) bytes.append("\r\0\n\0", 4);
        for (size_t i = 0; i < units; ++i) {
            bytes += static_cast<char>('a' + (line + i) % 26);
            bytes += '\0';
        }
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void ReadLines(benchmark::State& state) {
    const size_t lines = static_cast<size_t>(state.range(0));
    const size_t units = static_cast<size_t>(state.range(1));
    const std::filesystem::path path = WriteTextFile(lines, units);
    for (auto _ : state) {
        MyFileW file;
        if (!file.Open(CString::FromUtf8(path.string()), CFile::modeRead)) {
            state.SkipWithError("cannot open the text file");
            break;
        }
        CString line;
        size_t total = 0;
        for (int n; (n = file.ReadLineW(&line)) >= 0;) total += static_cast<size_t>(n);
        benchmark::DoNotOptimize(total);
        file.Close();
    }
    state.counters["units_per_s"] =
        benchmark::Counter(static_cast<double>(lines * units * state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(ReadLines)
    ->ArgNames({"lines", "units"})
    ->Args({1, 8 << 20})      // one line of 16 MiB
    ->Args({100000, 40})      // 100,000 lines of 40 units
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
