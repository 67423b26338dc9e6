// The real libcurl client against a real HTTP server on a loopback port.
#include "server/skills_client.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace tamreen;

namespace {
// Answers every GET with the text in answer and records what was asked. The handler runs on a
// thread of the server and stores path and parameters before it sets the content, so a test that
// has its response finds the request already recorded.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server.Get(R"(/(.*))", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard<std::mutex> lock(mutex);
            paths.push_back(req.path);
            params.push_back(req.params);
            if (req.path == "/slow") {
                std::this_thread::sleep_for(std::chrono::seconds(3));
            }
            res.set_content(answer, "text/plain; charset=utf-8");
        });
        // The system picks a free port, so no fixed port can be taken already. Binding before the
        // thread starts makes the number known to base() at once.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Listening starts on the other thread; without this wait a test could send its first
        // request too early.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackServer()
    {
        // Stopping makes listen_after_bind return. With the join first, the destructor would wait
        // forever.
        server.stop();
        thread.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::string answer = "OK";
    std::vector<std::string> paths;
    std::vector<httplib::Params> params;
};

std::string param(const httplib::Params &params, const std::string &key)
{
    const auto it = params.find(key);
    // The marker tells a parameter that never arrived from one that arrived empty.
    return it == params.end() ? std::string("<missing>") : it->second;
}
} // namespace

TEST(CurlLoopback, ValuesArriveWholeAndInUtf8)
{
    LoopbackServer server;
    CurlHttpGet http(5, 2);
    SkillsClient client(http, server.base());
    const QString name = QStringLiteral("علي أحمد");
    // Each sign here can change a query if sent as it is: & would end the value, # would start a
    // fragment and + would be read as a space.
    const QString password = QStringLiteral("a&b=c#d+e%f ?");
    ASSERT_TRUE(client.SendLogin(name, password).ok);
    ASSERT_TRUE(client.UploadCount(CountKind::Wrong, 19, name, password, 4).ok);
    // An ASSERT, because the lines below index both entries and must not run if one is absent.
    ASSERT_EQ(server.paths.size(), 2u);
    EXPECT_EQ(server.paths[0], "/mmxx/login.php");
    EXPECT_EQ(param(server.params[0], "username"), name.toStdString());
    EXPECT_EQ(param(server.params[0], "password"), password.toStdString());
    EXPECT_EQ(server.paths[1], "/mx/kp19.php");
    EXPECT_EQ(param(server.params[1], "st_na"), name.toStdString());
    EXPECT_EQ(param(server.params[1], "co0"), "4");
}

TEST(CurlLoopback, ReadsTheBodyWhateverTheStatus)
{
    LoopbackServer server;
    server.server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html>500</html>", "text/html");
    });
    server.answer = "5---3";
    CurlHttpGet http(5, 2);
    SkillsClient client(http, server.base());
    const auto counts = client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ((*counts)[0], 5);
    EXPECT_EQ((*counts)[1], 3);
}

TEST(CurlLoopback, NoServerMeansNoAnswer)
{
    int port;
    {
        // The inner block destroys the server, which leaves a port number that was valid a moment
        // ago but has no listener any more.
        LoopbackServer gone;
        port = gone.port;
    }
    CurlHttpGet http(2, 1);
    SkillsClient client(http, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_FALSE(client.FetchMessageOfDay().ok);
}

TEST(CurlLoopback, TheTimeOutHolds)
{
    LoopbackServer server;
    // Both limits are 1, while the slow path waits 3 seconds before it answers.
    CurlHttpGet http(1, 1);
    const HttpResponse r = http.get(server.base() + QStringLiteral("slow"));
    EXPECT_FALSE(r.ok);
}

TEST(CurlLoopback, AHugeAnswerIsCutNotKept)
{
    LoopbackServer server;
    server.answer = std::string(10 * 1024 * 1024, '7');
    CurlHttpGet http(5, 2);
    const HttpResponse r = http.get(server.base() + QStringLiteral("big"));
    EXPECT_TRUE(r.ok);
    // A cut answer still counts as ok, so a caller that needs the whole body has to look at
    // truncated as well. Of the 10 MiB sent, at most 1 << 20 = 1048576 bytes are kept.
    EXPECT_TRUE(r.truncated);
    EXPECT_LE(r.body.size(), 1 << 20);
    // Digits all the way, but cut off: never taken for counts.
    SkillsClient client(http, server.base());
    EXPECT_FALSE(client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y")).has_value());
}
