#pragma once

#include <QByteArray>
#include <QString>

namespace tamreen {

// What one GET brought back. `ok` is false only when no answer arrived at all
// (no connection, time-out, refused); any status with a body is an answer.
struct HttpResponse {
    bool ok = false;
    QByteArray body;
    QString error; // for logs only, never shown as the server's answer
    bool truncated = false; // the body went past the limit and was cut off
};

// The one way the program talks to the skills server: a full address in, the body
// out. Tests replace it with a table; production uses libcurl.
class HttpGet {
public:
    virtual ~HttpGet() = default;
    virtual HttpResponse get(const QString &address) = 0;
};

// Blocking GET through libcurl, with a connect and a total time-out, no retries.
class CurlHttpGet : public HttpGet {
public:
    explicit CurlHttpGet(int timeoutSeconds = 15, int connectTimeoutSeconds = 5,
                         qsizetype maxBodyBytes = 1 << 20);
    HttpResponse get(const QString &address) override;

private:
    int m_timeoutSeconds;
    int m_connectTimeoutSeconds;
    qsizetype m_maxBodyBytes;
};

} // namespace tamreen
