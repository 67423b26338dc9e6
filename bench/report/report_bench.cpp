// The teacher's class overview for a school of many students with counts in every
// skill of their half: the page alone from students in memory, the same after the
// storage's read of a real SQLite file, and one student's own page. Beside it, the
// long page of one table per student that the report used to be (its code kept here
// as it was), from the same students, for the ratio.
//
//   bench_report [--db FILE] [--students N] [Google Benchmark options]
//
// The database (a temporary file unless --db names one, which is kept for the HTTP
// figure of bench/report.sh) is made through the server's storage: one hash shared
// by every student, password "bench-pass-1".

#include "credentials.h"
#include "pages.h"
#include "report.h"
#include "report_page.h"
#include "skill_names.h"
#include "storage.h"
#include "texts.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tamreen::backend;
using namespace tamreen::backend::texts;

namespace {

// The report before the class overview: one table of every skill per student.
std::string oldBars(int correct, int wrong, int scale)
{
    constexpr int width = 200;
    const auto length = [&](int v) { return v <= 0 ? 0 : std::max(2, v * width / std::max(scale, 1)); };
    const int c = length(correct);
    const int w = length(wrong);
    // Bars grow from the right, as the page reads.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
        "\" height=\"26\" viewBox=\"0 0 " + std::to_string(width) + " 26\" role=\"img\" aria-label=\"" +
        std::string(kCorrectHeader) + " " + std::to_string(correct) + "، " + kWrongHeader + " " +
        std::to_string(wrong) + "\">" + "<rect x=\"0\" y=\"2\" width=\"" + std::to_string(width) +
        "\" height=\"22\" fill=\"#f6f7fa\"/>" + "<rect x=\"" + std::to_string(width - c) + "\" y=\"3\" width=\"" +
        std::to_string(c) + "\" height=\"9\" fill=\"#2e7d32\"/>" + "<rect x=\"" + std::to_string(width - w) +
        "\" y=\"14\" width=\"" + std::to_string(w) + "\" height=\"9\" fill=\"#c62828\"/></svg>";
}
std::string oldReportPage(const std::vector<StudentReport> &students)
{
    int scale = 1;
    for (const auto &s : students)
        for (const auto &row : s.counts)
            scale = std::max({scale, row.correct, row.wrong});

    std::string body = "<main class=\"wide\">\n<h1>" + std::string(kReportTitle) + "</h1>\n<p><a href=\"report.csv\">" +
        kReportCsvLink + "</a></p>\n";
    if (students.empty())
        body += "<p>" + std::string(kReportNoStudents) + "</p>\n";
    for (const auto &s : students) {
        body += "<section>\n<h2><bdi>" + HtmlText(s.name) + "</bdi> <span class=\"hint\">(" + (s.half == 2 ? kSecondHalf : kFirstHalf) +
            ")</span></h2>\n<table>\n<thead><tr><th>" + kSkillNumberHeader + "</th><th>" + kSkillHeader +
            "</th><th>" + kCorrectHeader + "</th><th>" + kWrongHeader + "</th><th>" + kChartHeader + "</th><th>" +
            kLastActivity + "</th></tr></thead>\n<tbody>\n";
        for (const auto &row : ReportRows(s)) {
            body += "<tr><td class=\"n\">" + std::to_string(row.skill) + "</td><td>" +
                HtmlText(SkillName(s.half, row.skill)) + "</td><td class=\"n\">" + std::to_string(row.correct) +
                "</td><td class=\"n\">" + std::to_string(row.wrong) + "</td><td>" +
                oldBars(row.correct, row.wrong, scale) + "</td><td class=\"n\"><bdi>" + HtmlText(row.updatedAt) +
                "</bdi></td></tr>\n";
        }
        body += "</tbody>\n</table>\n</section>\n";
    }
    body += "</main>\n";
    return HtmlDocument(kReportTitle, body);
}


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
        const auto page = oldReportPage(g_memory);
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
