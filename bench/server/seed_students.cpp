// Fills a skills database with many students for the load and growth figures.
// The server's own storage makes (or upgrades) the file and checks the result;
// the rows go in through one bulk transaction, because one durable insert per
// student, each with its own Argon2id hash, would take hours for 100,000. Every
// student shares one hash, made once by the server's own HashPassword.
//
//   bench_seed_students --db FILE --students N --password PW [--prefix P] [--skills K]
//
// Names are P followed by the index in six digits (P000000, P000001, ...); even
// indexes are first-half students, odd ones second-half. Each student gets K
// stored counts of each kind, as a year of practice leaves them.

#include "credentials.h"
#include "storage.h"

#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tamreen::backend;

namespace {

std::string studentName(const std::string &prefix, long i)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06ld", i);
    return prefix + digits;
}

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_seed_students: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: bench_seed_students --db FILE --students N --password PW [--prefix P] [--skills K]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    std::string db, password, prefix = "s";
    long students = -1;
    int skills = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            usage();
        const char *v = argv[++i];
        if (a == "--db")
            db = v;
        else if (a == "--students")
            students = std::atol(v);
        else if (a == "--password")
            password = v;
        else if (a == "--prefix")
            prefix = v;
        else if (a == "--skills")
            skills = std::atoi(v);
        else
            usage();
    }
    if (db.empty() || password.empty() || students < 0 || skills < 0 || skills > 80)
        usage();
    if (sodium_init() < 0)
        return 1;

    const auto t0 = std::chrono::steady_clock::now();
    {
        auto storage = OpenStorage(db); // the schema, as the server makes it
        if (storage->findStudent(studentName(prefix, 0))) {
            std::fprintf(stderr, "bench_seed_students: %s already holds these students\n", db.c_str());
            return 1;
        }
    }
    const std::string hash = HashPassword(password);

    sqlite3 *raw = nullptr;
    check(raw, sqlite3_open(db.c_str(), &raw), "open");
    check(raw, sqlite3_exec(raw, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), "begin");
    sqlite3_stmt *student = nullptr, *count = nullptr;
    check(raw, sqlite3_prepare_v2(raw, "INSERT INTO students (id, name, password_hash, half) VALUES (?, ?, ?, ?)", -1,
                                  &student, nullptr), "prepare");
    check(raw, sqlite3_prepare_v2(raw, "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                                       " VALUES (?, ?, ?, ?, '2024-03-01 10:00:00')", -1, &count, nullptr),
          "prepare");
    sqlite3_int64 firstId = 1;
    {
        sqlite3_stmt *max = nullptr;
        check(raw, sqlite3_prepare_v2(raw, "SELECT coalesce(max(id), 0) + 1 FROM students", -1, &max, nullptr),
              "prepare");
        check(raw, sqlite3_step(max), "max id");
        firstId = sqlite3_column_int64(max, 0);
        sqlite3_finalize(max);
    }
    for (long i = 0; i < students; ++i) {
        const std::string name = studentName(prefix, i);
        const int half = i % 2 == 0 ? 1 : 2;
        const sqlite3_int64 id = firstId + i;
        sqlite3_bind_int64(student, 1, id);
        sqlite3_bind_text(student, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(student, 3, hash.data(), int(hash.size()), SQLITE_STATIC);
        sqlite3_bind_int(student, 4, half);
        check(raw, sqlite3_step(student), "insert student");
        sqlite3_reset(student);
        const int first = half == 1 ? 18 : 17;
        for (int kind = 0; kind < 2; ++kind)
            for (int k = 0; k < skills; ++k) {
                sqlite3_bind_int64(count, 1, id);
                sqlite3_bind_int(count, 2, kind);
                sqlite3_bind_int(count, 3, first + k);
                sqlite3_bind_int(count, 4, int((i * 7 + k * 3 + kind) % 60));
                check(raw, sqlite3_step(count), "insert count");
                sqlite3_reset(count);
            }
    }
    sqlite3_finalize(student);
    sqlite3_finalize(count);
    check(raw, sqlite3_exec(raw, "COMMIT; ANALYZE; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
          "commit");
    sqlite3_close(raw);

    // Read back through the server's storage: the last student and its counts.
    auto storage = OpenStorage(db);
    if (students > 0) {
        const auto last = storage->findStudent(studentName(prefix, students - 1));
        if (!last || !VerifyPassword(last->passwordHash, password)) {
            std::fprintf(stderr, "bench_seed_students: the last student does not read back\n");
            return 1;
        }
        const auto counts = storage->counts(last->id, CountKind::Correct);
        int stored = 0;
        for (int c : counts)
            stored += c > 0 ? 1 : 0;
        if (skills > 0 && stored == 0) {
            std::fprintf(stderr, "bench_seed_students: the counts do not read back\n");
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("seeded %ld students (%d counts of each kind each) into %s in %.1f s\n", students, skills, db.c_str(),
                seconds);
    return 0;
}
