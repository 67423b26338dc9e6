// A school for the report's browser test, made through the server's own storage:
// N students, half of them in each half of the year, each with a correct and a
// wrong count in every skill of their half.
//
//   test_report_seed --db FILE --students N --password PW
//
// Students are "طالب 0001", "طالب 0002", ...; every student shares one password
// (one Argon2id hash, made once). Counts follow a fixed rule the test can repeat:
// for the student with index i and skill s, correct = 1 + (i * 7 + s * 3) % 40 and
// wrong = (i * 5 + s * 11) % 17.

#include "credentials.h"
#include "storage.h"

#include <sodium.h>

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
    long students = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db")
            db = argv[i + 1];
        else if (a == "--students")
            students = std::atol(argv[i + 1]);
        else if (a == "--password")
            password = argv[i + 1];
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
