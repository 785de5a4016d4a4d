// The core's cost on large and real PE files: reading the file once (the
// floor), opening it and computing every page with the detail area of
// every list row, each page alone, and the dumper's whole run in-process.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "pages/page_catalog.h"
#include "support/fake_window.h"

namespace {

// What the window would show of the file: every page as its tab shows it,
// and the detail area of every row of the section and DLL lists.
struct Computed {
    size_t rows = 0;        // list rows, detail lists included
    uint64_t fileReads = 0; // reads that reached the file
};

// Computes every row of every list of the page, as a view that shows them
// all would; counts them.
void CountRows(const CRecordedPage& page, size_t& rows) {
    // One CRow serves the whole page: the cells are computed for their cost and then overwritten.
    // The count is added to rows, not assigned, so one total can run over several pages.
    CRow cells;
    for (const auto& item : page.Items()) {
        const CRowSourcePtr* list = std::get_if<CRowSourcePtr>(&item.second);
        if (!list) continue;
        for (size_t r = 0; r < (*list)->Count(); ++r) (*list)->Row(r, cells);
        rows += (*list)->Count();
    }
}

// Opens path and fills the pages of `wanted` (tab indices) in tab order.
Computed OpenAndCompute(const std::string& path, const std::vector<int>& wanted) {
    // Each object here is handed to the next, so the order of declaration matters: pages goes
    // first on the way out, then document, then the window.
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    document.OpenPath(CString::FromUtf8(path));
    Computed out;
    // Walking the catalog, not wanted, sets the order. An index given twice in wanted is still
    // computed once per catalog entry, and one the catalog lacks is passed over.
    for (const PageInfo& info : PageCatalog()) {
        if (std::find(wanted.begin(), wanted.end(), info.index) == wanted.end()) continue;
        document.RefreshPage(info.index);
        CRecordedPage& page = pages[info.index];
        CountRows(page, out.rows);
        if (!info.showDetail) continue;
        // The list pointer is copied out of the page, so the loop does not hold a reference into
        // items that ShowDetail may change. A page with showDetail but without this list throws
        // here.
        const CRowSourcePtr master = std::get<CRowSourcePtr>(page.Items().at(info.detailListId));
        for (size_t row = 0; row < master->Count(); ++row) {
            document.ShowDetail(info.index, *master, static_cast<int>(row));
            // A fresh page for each master row holds the detail lists alone; counting `page`
            // itself would add the master list again for every row. Detail ids without a list are
            // skipped.
            CRecordedPage details;
            for (int id : info.detailIds)
                if (page.List(id)) details.SetList(id, std::get<CRowSourcePtr>(page.Items().at(id)));
            CountRows(details, out.rows);
        }
    }
    // Read last, so the count takes in the opening, the pages and the detail areas.
    out.fileReads = document.Bytes().FileReads();
    return out;
}

// per_row is an inverted rate, so it shows seconds per row: 1,000 rows in each of 10 iterations
// taking 2 s is 5,000 rows a second, shown as 0.0002 s.
void Report(benchmark::State& state, size_t rows, uint64_t fileReads) {
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(rows),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["file_reads"] = static_cast<double>(fileReads);
}

void ReadWholeFile(benchmark::State& state, const std::string& path) {
    // Allocated before the loop, so that the timed part is open, read and close.
    std::vector<char> buffer(64 * 1024);
    int64_t total = 0;
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // SkipWithError only marks the run as failed; the function has to leave the loop itself.
        if (fd < 0) { state.SkipWithError("cannot open"); return; }
        ssize_t n;
        // Reset per iteration, so that after the loop total is the size of one pass, which is then
        // multiplied by the iterations.
        total = 0;
        while ((n = read(fd, buffer.data(), buffer.size())) > 0) total += n;
        close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * total);
}

// Each iteration opens the file anew in OpenAndCompute, so nothing a document has cached carries
// over to the next. The counters come from the last iteration.
void ComputePages(benchmark::State& state, const std::string& path, std::vector<int> wanted) {
    Computed last;
    for (auto _ : state) {
        last = OpenAndCompute(path, wanted);
        benchmark::DoNotOptimize(last.rows);
    }
    Report(state, last.rows, last.fileReads);
}

void Dump(benchmark::State& state, const std::string& path, bool json) {
    DumpOptions options;
    options.json = json;
    options.path = path;
    // The stream holds a pointer to this buffer, so the buffer is declared first and outlives it.
    CDiscardBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    for (auto _ : state) {
        const int status = RunDump(options, out, err);
        if (status != kDumpShown) { state.SkipWithError("the dump failed"); return; }
    }
}

// The order here has no effect, as OpenAndCompute follows the catalog's.
const std::vector<int> kAllPages = {PAGE_HOME, PAGE_DOS, PAGE_PE, PAGE_SECTIONS, PAGE_IMPORTS, PAGE_EXPORTS};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Checked before the corpus is built, so a mistyped option ends the run without writing the
    // large files.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must live until the benchmarks have run: the lambdas below hold paths into its folder, which
    // goes with the object.
    const auto files = std::make_unique<CBenchFiles>();

    for (const CorpusFile& file : files->Large()) {
        const std::string& path = file.path;
        benchmark::RegisterBenchmark(("ReadWholeFile/" + file.label).c_str(),
                                     [path](benchmark::State& s) { ReadWholeFile(s, path); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ComputeAllPages/" + file.label).c_str(),
                                     [path](benchmark::State& s) { ComputePages(s, path, kAllPages); })
            ->Unit(benchmark::kMillisecond);
        for (const PageInfo& info : PageCatalog()) {
            // Captured by value, like the path, because the lambda runs long after this loop has
            // ended.
            const int index = info.index;
            benchmark::RegisterBenchmark(("ComputePage/" + file.label + "/" + info.name).c_str(),
                                         [path, index](benchmark::State& s) { ComputePages(s, path, {index}); })
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("DumpJson/" + file.label).c_str(),
                                     [path](benchmark::State& s) { Dump(s, path, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DumpText/" + file.label).c_str(),
                                     [path](benchmark::State& s) { Dump(s, path, false); })
            ->Unit(benchmark::kMillisecond);
    }
    // These are reported in microseconds, without the benchmarks per page and of the text dump.
    for (const CorpusFile& file : files->Installed()) {
        const std::string& path = file.path;
        benchmark::RegisterBenchmark(("ReadWholeFile/" + file.label).c_str(),
                                     [path](benchmark::State& s) { ReadWholeFile(s, path); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ComputeAllPages/" + file.label).c_str(),
                                     [path](benchmark::State& s) { ComputePages(s, path, kAllPages); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DumpJson/" + file.label).c_str(),
                                     [path](benchmark::State& s) { Dump(s, path, true); })
            ->Unit(benchmark::kMicrosecond);
    }
    // Up to here the benchmarks were only registered; this call runs them.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
