#pragma once

#include "service.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace tamreen::backend {

// The limits a school's server runs with; every one is a `serve` option.
struct WebServerOptions {
    unsigned workers = 64;                   // threads running Service::handle
    unsigned maxConnections = 4096;          // open connections in all
    unsigned maxConnectionsPerAddress = 1024; // from one peer address (a school behind one NAT); 0: no limit
    size_t maxHeaderBytes = 8 * 1024;        // request line and headers
    size_t maxBodyBytes = 8 * 1024;          // the sign-up form is far smaller
    unsigned idleSeconds = 10;               // a connection that sends nothing for this long is closed
    std::vector<std::string> trustedProxies; // peers whose X-Forwarded-For is believed
};

// The address of the client a request is for. `peer` is the socket's peer. Only when
// it is one of `trustedProxies` is `forwardedFor` (X-Forwarded-For, all its headers
// joined by ",") read: the rightmost address in it that is not a trusted proxy. An
// address that does not parse there ends the search at the last trusted hop.
std::string ResolveClientAddress(const std::string &peer, const std::string &forwardedFor,
                                 const std::vector<std::string> &trustedProxies);

// The canonical text of an IPv4 or IPv6 address ("::ffff:1.2.3.4" is "1.2.3.4"),
// or empty when `text` is no address.
std::string CanonicalAddress(const std::string &text);

// Raises this process's soft limit of open files to its hard limit; returns the new
// soft limit.
unsigned long RaiseOpenFileLimit();

// Serves a Service over HTTP on one address with libmicrohttpd: its own threads do
// the connections (epoll), ours run the handlers, so a slow hash or a commit never
// holds a connection thread. Writes one access-log line per request (password
// values masked).
class WebServer {
public:
    WebServer(Service &service, std::FILE *accessLog, WebServerOptions options = {});
    ~WebServer();
    WebServer(const WebServer &) = delete;
    WebServer &operator=(const WebServer &) = delete;

    // Binds the address (an IPv4 or IPv6 literal or a host name); port 0 picks a free
    // port. Returns the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop() is called from another thread, then finishes the requests
    // under way. False if the server could not start.
    bool run();
    void stop();

    struct Request; // one request's state, from its request line to its answer

private:
    friend struct Callbacks;
    void enqueue(Request *request);
    Request *nextJob();
    void workerLoop();
    void log(const std::string &line);
    bool waitForOpenRequests(std::chrono::steady_clock::duration limit);

    Service &m_service;
    std::FILE *m_log;
    WebServerOptions m_options;
    std::vector<std::string> m_trusted; // canonical forms
    std::mutex m_logMutex;
    int m_listenSocket = -1;
    MHD_Daemon *m_daemon = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_wake;     // the workers: a job, or the end
    std::condition_variable m_changed;  // run(): stop asked
    std::deque<Request *> m_jobs;
    bool m_stopAsked = false;
    std::atomic<bool> m_stopping{false}; // answers then ask the client to close
    bool m_workersEnd = false;
    std::atomic<bool> m_workersEndFlag{false}; // the same, read while looking for work
    std::atomic<size_t> m_queued{0};           // m_jobs.size(), read while looking for work
    size_t m_looking = 0;                      // workers looking for work before they sleep
    std::atomic<size_t> m_open{0}; // requests begun and not yet completed
    std::vector<std::thread> m_workers;
};

} // namespace tamreen::backend
