// A school for the report's browser test, made through the server's own storage:
// N students, half of them in each half of the year, each with a correct and a
// wrong count in every skill of their half.
//
//   test_report_seed --db FILE --students N --password PW
//   test_report_seed --db FILE --spread-weeks W
//
// The second form spreads an SQLite file's attempts over the last W weeks, keeping
// the order of each student's attempts of a skill (the first the oldest), so that
// progress lines have weeks to show.
//
// Students are "طالب 0001", "طالب 0002", ...; every student shares one password
// (one Argon2id hash, made once). Counts follow a fixed rule the test can repeat:
// for the student with index i and skill s, correct = 1 + (i * 7 + s * 3) % 40 and
// wrong = (i * 5 + s * 11) % 17.

#include "credentials.h"
#include "storage.h"

#include <sodium.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

using namespace tamreen::backend;

int main(int argc, char **argv)
{
    std::string db, password;
    long students = -1, spreadWeeks = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db")
            db = argv[i + 1];
        else if (a == "--students")
            students = std::atol(argv[i + 1]);
        else if (a == "--password")
            password = argv[i + 1];
        else if (a == "--spread-weeks")
            spreadWeeks = std::atol(argv[i + 1]);
    }
    if (!db.empty() && spreadWeeks > 0) {
        sqlite3 *c = nullptr;
        bool ok = sqlite3_open(db.c_str(), &c) == SQLITE_OK && sqlite3_busy_timeout(c, 10000) == SQLITE_OK;
        struct Row {
            int64_t id, student, skill;
        };
        std::vector<Row> rows;
        sqlite3_stmt *q = nullptr;
        ok = ok && sqlite3_prepare_v2(c, "SELECT id, student_id, skill FROM attempts ORDER BY student_id, skill, id", -1,
                                      &q, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(q) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1), sqlite3_column_int64(q, 2)});
        sqlite3_finalize(q);
        ok = ok && sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt *u = nullptr;
        ok = ok && sqlite3_prepare_v2(c, "UPDATE attempts SET at = datetime(at, ?) WHERE id = ?", -1, &u, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < rows.size();) {
            size_t end = i;
            while (end < rows.size() && rows[end].student == rows[i].student && rows[end].skill == rows[i].skill)
                ++end;
            const size_t n = end - i;
            for (size_t k = 0; k < n && ok; ++k) {
                const std::string back = "-" + std::to_string((n - 1 - k) * size_t(spreadWeeks) / n * 7) + " days";
                sqlite3_bind_text(u, 1, back.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(u, 2, rows[i + k].id);
                ok = sqlite3_step(u) == SQLITE_DONE;
                sqlite3_reset(u);
            }
            i = end;
        }
        sqlite3_finalize(u);
        ok = ok && sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            std::fprintf(stderr, "test_report_seed: %s\n", sqlite3_errmsg(c));
        sqlite3_close(c);
        if (!ok)
            return 1;
        // The weekly sums follow the attempts' new times.
        try {
            OpenStorage(db)->rebuildAttemptSummaries();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "test_report_seed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (db.empty() || password.empty() || students < 0 || students > 9999) {
        std::fprintf(stderr, "usage: test_report_seed --db FILE --students N --password PW\n");
        return 2;
    }
    if (sodium_init() < 0)
        return 1;
    try {
        auto storage = OpenStorage(db);
        const std::string hash = HashPassword(password);
        // Each write is durable on its own; many writers at once share the syncs.
        std::atomic<long> next{0};
        std::exception_ptr failure;
        std::atomic<bool> failed{false};
        std::vector<std::thread> writers;
        for (int t = 0; t < 16; ++t)
            writers.emplace_back([&] {
                try {
                    for (long i; (i = next++) < students && !failed;) {
                        char name[32];
                        std::snprintf(name, sizeof name, "طالب %04ld", i + 1);
                        const int half = i % 2 == 0 ? 1 : 2;
                        storage->putStudent(name, hash, half);
                        const auto id = storage->findStudent(name)->id;
                        const int first = half == 1 ? 18 : 17;
                        const int last = half == 1 ? 26 : 28;
                        for (int s = first; s <= last; ++s) {
                            storage->storeCount(id, CountKind::Correct, s, int(1 + (i * 7 + s * 3) % 40));
                            storage->storeCount(id, CountKind::Wrong, s, int((i * 5 + s * 11) % 17));
                        }
                    }
                } catch (...) {
                    if (!failed.exchange(true))
                        failure = std::current_exception();
                }
            });
        for (auto &w : writers)
            w.join();
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "test_report_seed: %s\n", e.what());
        return 1;
    }
    return 0;
}
