#pragma once

#include "service.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace tamreen::backend {

constexpr size_t kMaxRequestBytes = 8 * 1024;

// Serves a Service over HTTP on one address, writing one access-log line per
// request (password values masked).
class WebServer {
public:
    WebServer(Service &service, std::FILE *accessLog);
    ~WebServer();

    // Binds the address; port 0 picks a free port. Returns the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop() is called from another thread.
    bool run();
    void stop();

private:
    void log(const std::string &line);

    Service &m_service;
    std::FILE *m_log;
    std::mutex m_logMutex;
    std::unique_ptr<httplib::Server> m_server;
    int m_listenSocket = -1; // set when the library creates the listening socket
};

} // namespace tamreen::backend
