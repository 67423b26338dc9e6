// The teacher's class overview for a school of many students with counts in every
// skill of their half: the page alone from students in memory, the same after the
// storage's read of a real SQLite file, and one student's own page. Beside it, the
// long page of one table per student that the report used to be, from the same
// students, for the ratio.
//
//   bench_report [--db FILE] [--students N] [Google Benchmark options]
//
// The database (a temporary file unless --db names one, which is kept for the HTTP
// figure of bench/report.sh) is made through the server's storage: one hash shared
// by every student, password "bench-pass-1".

#include "credentials.h"
#include "report_page.h"
#include "storage.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tamreen::backend;

namespace {

long g_students = 1000;
std::string g_db;
std::vector<StudentReport> g_memory;
std::unique_ptr<Storage> g_storage;

// Student i, half 1 for even i: every skill of its half holds both counts.
StudentReport makeStudent(long i)
{
    StudentReport s;
    char name[32];
    std::snprintf(name, sizeof name, "طالب %05ld", i + 1);
    s.name = name;
    s.half = i % 2 == 0 ? 1 : 2;
    s.id = i + 1;
    const int first = s.half == 1 ? 18 : 17, last = s.half == 1 ? 26 : 28;
    for (int k = first; k <= last; ++k)
        s.counts.push_back({k, int(1 + (i * 7 + k * 3) % 40), int((i * 5 + k * 11) % 17), "2026-03-01 10:00:00"});
    return s;
}

void seed()
{
    g_storage = OpenStorage(g_db);
    const std::string hash = HashPassword("bench-pass-1");
    std::atomic<long> next{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 16; ++t)
        writers.emplace_back([&] {
            for (long i; (i = next++) < g_students;) {
                const auto s = makeStudent(i);
                g_storage->putStudent(s.name, hash, s.half);
                const auto id = g_storage->findStudent(s.name)->id;
                for (const auto &c : s.counts) {
                    g_storage->storeCount(id, CountKind::Correct, c.skill, c.correct);
                    g_storage->storeCount(id, CountKind::Wrong, c.skill, c.wrong);
                }
            }
        });
    for (auto &w : writers)
        w.join();
}

void overviewInMemory(benchmark::State &state, ReportSort sort)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const auto page = ReportOverviewPage(g_memory, sort);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["students"] = double(g_memory.size());
}

void overviewFromStorage(benchmark::State &state)
{
    size_t bytes = 0, students = 0;
    for (auto _ : state) {
        const auto all = g_storage->report();
        const auto page = ReportOverviewPage(all, {});
        bytes = page.size();
        students = all.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["students"] = double(students);
}

void storageReadOnly(benchmark::State &state)
{
    for (auto _ : state) {
        const auto all = g_storage->report();
        benchmark::DoNotOptimize(all.data());
    }
}

// What the report was: one table of every skill for each student, one after another.
void everyStudentsTable(benchmark::State &state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        std::string page;
        for (const auto &s : g_memory)
            page += StudentReportPage(s);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["bytes"] = double(bytes);
}

void studentPage(benchmark::State &state)
{
    const int64_t id = g_storage->findStudent(g_memory[g_memory.size() / 2].name)->id;
    for (auto _ : state) {
        const auto s = g_storage->studentReport(id);
        const auto page = StudentReportPage(*s);
        benchmark::DoNotOptimize(page.data());
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--db" && i + 1 < argc)
            g_db = argv[++i];
        else if (a == "--students" && i + 1 < argc)
            g_students = std::atol(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    if (sodium_init() < 0 || g_students <= 0)
        return 1;
    const bool temporary = g_db.empty();
    std::string folder;
    if (temporary) {
        char pattern[] = "/tmp/tamreen-report-bench.XXXXXX";
        folder = mkdtemp(pattern);
        g_db = folder + "/school.db";
    } else if (std::filesystem::exists(g_db)) {
        std::fprintf(stderr, "bench_report: %s exists\n", g_db.c_str());
        return 1;
    }
    for (long i = 0; i < g_students; ++i)
        g_memory.push_back(makeStudent(i));
    seed();
    if (g_storage->report().size() != size_t(g_students)) {
        std::fprintf(stderr, "bench_report: the students do not read back\n");
        return 1;
    }

    benchmark::RegisterBenchmark("report/overview/in_memory/by_name", overviewInMemory, ReportSort{})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/overview/in_memory/by_share", overviewInMemory, ReportSort{SortKey::Share, 0, -1, false})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/overview/in_memory/by_skill", overviewInMemory, ReportSort{SortKey::Skill, 2, 21, true})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/overview/from_storage", overviewFromStorage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/storage_read_only", storageReadOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/every_students_table", everyStudentsTable)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report/student_page", studentPage)->Unit(benchmark::kMicrosecond);
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_storage.reset();
    if (temporary)
        std::filesystem::remove_all(folder);
    return 0;
}
