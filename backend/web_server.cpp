#include "web_server.h"

#include "web_text.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <ctime>

namespace tamreen::backend {
namespace {

// The library adds these to the request itself; they were never sent.
bool isAddedHeader(const std::string &key)
{
    return key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT";
}

size_t requestBytes(const httplib::Request &req)
{
    size_t n = req.method.size() + req.target.size() + req.version.size() + 4;
    for (const auto &[key, value] : req.headers)
        if (!isAddedHeader(key))
            n += key.size() + value.size() + 4;
    return n + req.body.size();
}

std::string utcNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

const char *reason(int status)
{
    switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 413: return "request too large";
    case 414: return "request too large";
    case 431: return "request too large";
    default: return "error";
    }
}

void serve(Service &service, const httplib::Request &req, httplib::Response &res)
{
    WebReply reply;
    if (requestBytes(req) > kMaxRequestBytes) {
        reply.status = 413;
        reply.body = reason(413);
    } else {
        WebRequest request;
        request.method = req.method;
        request.target = req.target;
        request.contentType = req.get_header_value("Content-Type");
        request.body = req.body;
        request.authorization = req.get_header_value("Authorization");
        request.clientAddress = req.remote_addr;
        reply = service.handle(request);
    }
    res.status = reply.status;
    for (const auto &[key, value] : reply.headers)
        res.set_header(key, value);
    res.set_content(reply.body, reply.contentType);
}

} // namespace

WebServer::WebServer(Service &service, std::FILE *accessLog)
    : m_service(service), m_log(accessLog), m_server(std::make_unique<httplib::Server>())
{
    auto &s = *m_server;
    // The library's default sets SO_REUSEPORT, which would let a second server
    // share the port and take half of the requests; SO_REUSEADDR alone only
    // allows a restart while old connections linger.
    s.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listenSocket = sock;
    });
    // Answers leave at once instead of waiting for the peer's delayed ack (some 40 ms
    // on a kept-alive connection).
    s.set_tcp_nodelay(true);
    // The library's default of closing a kept-alive connection after five requests
    // stays: each open connection holds a worker thread, and rotating them is what
    // keeps 64 clients on fewer threads fair (100 gave p99s of 200 ms).
    // Enough workers that logins waiting for a password-hashing slot (at most a
    // bounded queue of them) never leave the other requests without a thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    s.new_task_queue = [cores] { return new httplib::ThreadPool(std::max(8u, cores) + 16); };
    s.set_payload_max_length(kMaxRequestBytes);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    const auto handler = [this](const httplib::Request &req, httplib::Response &res) { serve(m_service, req, res); };
    s.Get(R"([\s\S]*)", handler);
    s.Post(R"([\s\S]*)", handler);
    // Whatever the library refuses by itself (malformed request line, too long an
    // address, unknown method) gets a short plain text, never an internal message.
    s.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &, httplib::Response &res) {
            if (res.body.empty())
                res.set_content(reason(res.status), "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        res.status = 500;
        res.set_content("internal error", "text/plain; charset=utf-8");
    });
    s.set_logger([this](const httplib::Request &req, const httplib::Response &res) {
        const std::string target = req.target.empty() ? "-" : LogSafeTarget(req.target);
        log(utcNow() + " " + (req.remote_addr.empty() ? "-" : req.remote_addr) + " " +
            (req.method.empty() ? "-" : LogSafeTarget(req.method)) + " " + target + " " + std::to_string(res.status) +
            " " + std::to_string(res.body.size()));
    });
}

WebServer::~WebServer() = default;

int WebServer::bind(const std::string &host, int port)
{
    const int bound = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
    // The library listens with a queue of 5 connections; a class signing in at
    // once needs more, or connections are dropped and retried a second later.
    if (bound > 0 && m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);
    return bound;
}

bool WebServer::run()
{
    return m_server->listen_after_bind();
}

void WebServer::stop()
{
    m_server->stop();
}

void WebServer::log(const std::string &line)
{
    if (!m_log)
        return;
    std::lock_guard lock(m_logMutex);
    std::fputs(line.c_str(), m_log);
    std::fputc('\n', m_log);
    std::fflush(m_log);
}

} // namespace tamreen::backend
