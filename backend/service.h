#pragma once

#include "credentials.h"
#include "request_deadline.h"
#include "storage.h"
#include "web_text.h"
#include "window_counter.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace tamreen::backend {

// A request as the handlers see it, independent of the HTTP library.
struct WebRequest {
    std::string method;        // GET, HEAD or POST
    std::string target;        // raw, as sent: path and query, still percent-encoded
    std::string contentType;
    std::string body;
    std::string authorization; // the Authorization header, if any
    std::string clientAddress; // the peer's IP address, as the HTTP engine resolved it
    SteadyTime deadline{};     // when the answer is due (request_deadline.h); unset: kRequestTime from now
};

struct WebReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct ServiceOptions {
    bool allowAnonymousCounts = false; // older clients fetch counts without the password
    std::string forumUrl;              // empty: the forum address shows a page of its own
    int signUpsPerHour = 10;           // accounts the sign-up page makes for one client address
    Clock clock = std::chrono::steady_clock::now;
};

// Every address the client and the browser use. Names and passwords are trimmed of
// leading and trailing spaces on every request, before any check, and names are
// compared in their NFC form. Every password check and every new hash goes through
// the checker's one hashing queue.
class Service {
public:
    Service(Storage &storage, CredentialChecker &checker, ServiceOptions options);

    WebReply handle(const WebRequest &request);

private:
    WebReply route(const WebRequest &request);
    WebReply messageOfDay();
    WebReply login(const WebRequest &request, const std::vector<QueryParam> &params);
    WebReply counts(const WebRequest &request, CountKind kind, const std::vector<QueryParam> &params);
    WebReply upload(const WebRequest &request, CountKind kind, const std::string &number,
                    const std::vector<QueryParam> &params);
    WebReply recentVerdicts(const WebRequest &request, const std::vector<QueryParam> &params);
    WebReply signUp(const WebRequest &request);
    WebReply forum();
    enum class ReportAddress { Overview, Student, Csv, WideCsv };
    WebReply report(const WebRequest &request, ReportAddress address, const std::vector<QueryParam> &params);
    void storageGone(const StorageGone &e);

    // Reports rendered at once, and waiting: a school's report holds tens of MiB while
    // it is made, and a waiting one holds a worker that students' uploads need.
    static constexpr int kReportsAtOnce = 2;
    static constexpr int kReportsWaiting = 6;

    Storage &m_storage;
    CredentialChecker &m_checker;
    ServiceOptions m_options;
    WindowCounter m_signUps;
    std::atomic<bool> m_goneReported{false};
    TurnGate m_reports{kReportsAtOnce, kReportsWaiting};
};

} // namespace tamreen::backend
