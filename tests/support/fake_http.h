#pragma once

// The one fake skills server of the tests: it answers GETs from a table instead of the
// network. A request is matched on its path (the address without the base); of the
// table's prefixes that the path starts with, the longest answers, so a test can give
// one answer to a whole family of requests and single out one of them. A path that
// matches nothing gets no answer at all, as when the server is down.

#include "platform/http_get.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace tamreen::testing {

class FakeHttp : public HttpGet {
public:
    // Every request is also written as "GET <path>" to `log`, when one is given, so a
    // test can see requests in order with what else it records there.
    explicit FakeHttp(QStringList *log = nullptr, QString base = QStringLiteral("http://h/"))
        : m_log(log), m_base(std::move(base))
    {
    }

    HttpResponse get(const QString &address) override
    {
        requested << address;
        const QString path = address.startsWith(m_base) ? address.mid(m_base.size()) : address;
        if (m_log)
            *m_log << QStringLiteral("GET ") + path;
        if (answer)
            if (std::optional<QByteArray> body = answer(path))
                return {true, *body, {}};
        const QByteArray *best = nullptr;
        qsizetype bestLength = -1;
        for (const auto &[prefix, body] : answers)
            if (path.startsWith(prefix) && prefix.size() > bestLength) {
                best = &body;
                bestLength = prefix.size();
            }
        if (best)
            return {true, *best, {}};
        return {false, {}, QStringLiteral("no answer")};
    }

    std::map<QString, QByteArray> answers; // path prefix -> body
    // Asked before the table, for answers that depend on the whole path or on time.
    std::function<std::optional<QByteArray>(const QString &path)> answer;
    QStringList requested; // full addresses, in order

private:
    QStringList *m_log;
    QString m_base;
};

} // namespace tamreen::testing
