// Every upload answered "OK" survives a SIGKILL of the server right after.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace harness;

namespace {

std::string uploadTarget(int skill, int value)
{
    return "/mx/up" + std::to_string(skill) + ".php?&username=durable&password=keep-it&st_na=durable&co0=" +
        std::to_string(value);
}

TEST(DurabilityTest, AcknowledgedUploadsSurviveSigkill)
{
    TempDir dir;
    const std::string db = NewDatabase(dir);
    AddStudent(db, "durable", 1, "keep-it");
    constexpr int kWriters = 4;
    std::atomic<int> lastAcked[kWriters], lastSent[kWriters];
    for (int w = 0; w < kWriters; ++w)
        lastAcked[w] = lastSent[w] = 0;

    for (int round = 0; round < 3; ++round) {
        ServerProcess server;
        ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
        const int port = server.port();
        // Whatever was acknowledged before the last kill is there.
        const auto counts = Split(Get(port, "/aaxx/p.php?&st_na=durable&password=keep-it").body, "---");
        ASSERT_EQ(counts.size(), 101u);
        for (int w = 0; w < kWriters; ++w) {
            const int stored = std::stoi(counts[20 + w]);
            EXPECT_GE(stored, lastAcked[w].load()) << "round " << round << " writer " << w;
            EXPECT_LE(stored, lastSent[w].load()) << "round " << round << " writer " << w;
            lastAcked[w] = lastSent[w] = stored;
        }

        std::atomic<int> acked{0};
        // Set just before the kill: from then on a cut-off answer (headers without
        // their body, say) is the kill's doing, not a fault.
        std::atomic<bool> killing{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                for (int value = lastSent[w] + 1; value <= 32767; ++value) {
                    lastSent[w] = value;
                    const auto r = Get(port, uploadTarget(20 + w, value));
                    if (r.status == 0 || (killing && r.body != "OK"))
                        return; // the server is gone
                    if (r.body != "OK") {
                        ADD_FAILURE() << "answer " << r.status << " " << r.body;
                        return;
                    }
                    lastAcked[w] = value;
                    ++acked;
                }
            });
        // Kill while the writers are in full flight.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (acked < 100 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        killing = true;
        server.kill();
        for (auto &t : writers)
            t.join();
        ASSERT_GE(acked.load(), 100);
    }
}

} // namespace
