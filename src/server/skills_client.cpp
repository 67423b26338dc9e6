#include "server/skills_client.h"

#include "common/numbers.h"
#include "common/text.h"
#include "platform/text_codec.h"

#include <QRegularExpression>
#include <QStringList>

namespace tamreen {
namespace {

const char kSeparator[] = "---";

QString kindPath(CountKind kind) { return kind == CountKind::Correct ? QStringLiteral("p") : QStringLiteral("k"); }
QString uploadPath(CountKind kind) { return kind == CountKind::Correct ? QStringLiteral("up") : QStringLiteral("kp"); }

} // namespace

Counts ParseCountsList(const QString &answer)
{
    Counts counts{};
    if (answer.isEmpty())
        return counts;
    const QString separator = QString::fromLatin1(kSeparator);
    qsizetype start = 0;
    // For "3----5" the first separator is found at 1, so piece 0 is "3" and the next search starts
    // at 4. No separator follows, so the rest, "-5", is piece 1, and the remaining counts keep
    // their initial zero.
    for (int i = 0; i < kSkillCount; ++i) {
        const qsizetype at = answer.indexOf(separator, start);
        const QString piece = answer.mid(start, at < 0 ? -1 : at - start);
        counts[i] = ToCount(ParseNumber(piece));
        if (at < 0)
            break;
        start = at + separator.size();
    }
    return counts;
}

bool IsCountsList(const QString &answer)
{
    // A count: an optional sign, up to ten digits, an optional fraction (the rule
    // rounds it), blanks around; nothing else.
    static const QRegularExpression piece(
        QStringLiteral("^[ \\t\\n]*([+-]?[0-9]{1,10}(\\.[0-9]{0,10})?)?[ \\t\\n]*$"));
    if (answer.isEmpty())
        return true;
    const QStringList pieces = answer.split(QString::fromLatin1(kSeparator));
    // Looser than the 101 counts that are read: up to 404 pieces pass, and ParseCountsList never
    // reaches those past index 100.
    if (pieces.size() > 4 * kSkillCount)
        return false;
    for (const QString &p : pieces)
        if (!piece.match(p).hasMatch())
            return false;
    return true;
}

SkillsClient::SkillsClient(HttpGet &http, const QString &serverBase, const QString &encoding)
    : m_http(http), m_base(serverBase), m_encoding(encoding)
{
    // The address methods append their paths directly to m_base, so it has to end with a slash.
    if (!m_base.endsWith(QLatin1Char('/')))
        m_base += QLatin1Char('/');
}

// The encoding decides which bytes are escaped: "ب" becomes %D8%A8 in UTF-8 but %C8 in
// windows-1256.
QString SkillsClient::encode(const QString &value) const
{
    // Every byte outside RFC 3986's unreserved set becomes %XX, so "&", "=", "#",
    // "+", "%" and spaces arrive as part of the value.
    return QString::fromLatin1(encodeText(value, m_encoding).toPercentEncoding());
}

QString SkillsClient::messageOfDayAddress() const { return m_base + QStringLiteral("aaxx/msg.php?&st_na=msg"); }

// No TrimSpaces here, unlike the counts and upload addresses: a space typed after the name is sent
// as %20.
QString SkillsClient::loginAddress(const QString &userName, const QString &password) const
{
    return m_base + QStringLiteral("mmxx/login.php?&username=") + encode(userName) + QStringLiteral("&password=") +
           encode(password);
}

QString SkillsClient::countsAddress(CountKind kind, const QString &userName, const QString &password) const
{
    // The password goes along so that a child's results are not readable by anyone
    // who knows the name; a server that does not ask for it ignores it.
    return m_base + QStringLiteral("aaxx/") + kindPath(kind) + QStringLiteral(".php?&st_na=") +
           encode(TrimSpaces(userName)) + QStringLiteral("&password=") + encode(TrimSpaces(password));
}

QString SkillsClient::uploadAddress(CountKind kind, int skillNumber, const QString &userName,
                                    const QString &password, int count, const AttemptInfo *attempt) const
{
    const QString name = encode(TrimSpaces(userName));
    QString address = m_base + QStringLiteral("mx/") + uploadPath(kind) + QString::number(skillNumber) +
                      QStringLiteral(".php?&username=") + name + QStringLiteral("&password=") +
                      encode(TrimSpaces(password)) + QStringLiteral("&st_na=") + name + QStringLiteral("&co0=") +
                      encode(QString::number(count));
    if (attempt) {
        // Always in UTF-8, whatever the server's encoding: only a server that knows
        // these values reads them, and it reads UTF-8. Kept short: a description far
        // longer than any exercise is cut, never the verdict.
        const auto utf8 = [](const QString &v, int limit) {
            return QString::fromLatin1(v.left(limit).toUtf8().toPercentEncoding());
        };
        address += QStringLiteral("&aid=") + utf8(attempt->id, 32) + QStringLiteral("&ex=") +
                   utf8(attempt->exercise, 300) + QStringLiteral("&en=") +
                   utf8(attempt->entries.join(QLatin1Char('\n')), 200) + QStringLiteral("&sol=") +
                   QString::number(qBound(0, attempt->solutionSeen, 2));
    }
    return address;
}

QString SkillsClient::recentVerdictsAddress(int skillNumber, const QString &userName, const QString &password) const
{
    return m_base + QStringLiteral("aaxx/recent.php?&st_na=") + encode(TrimSpaces(userName)) +
           QStringLiteral("&password=") + encode(TrimSpaces(password)) + QStringLiteral("&skill=") +
           QString::number(skillNumber);
}

QString SkillsClient::signUpAddress() const { return m_base + QStringLiteral("mx/signup/"); }

QString SkillsClient::forumAddress() const { return m_base + QStringLiteral("vb/showthread.php?t=3"); }

ServerAnswer SkillsClient::request(const QString &address)
{
    const HttpResponse response = m_http.get(address);
    // A failed request gives ok = false with empty text, while an empty body that did arrive gives
    // ok = true.
    if (!response.ok)
        return {};
    return {true, TrimSpaces(decodeText(response.body, m_encoding)), response.truncated};
}

ServerAnswer SkillsClient::FetchMessageOfDay() { return request(messageOfDayAddress()); }

ServerAnswer SkillsClient::SendLogin(const QString &userName, const QString &password)
{
    return request(loginAddress(userName, password));
}

std::optional<Counts> SkillsClient::FetchCounts(CountKind kind, const QString &userName, const QString &password)
{
    const ServerAnswer answer = request(countsAddress(kind, userName, password));
    // Truncation needs its own test, because a list cut from "12---34" to "12---3" still has a
    // valid form. An empty answer passes and yields all zeros.
    if (!answer.ok || answer.truncated || !IsCountsList(answer.text))
        return std::nullopt;
    return ParseCountsList(answer.text);
}

ServerAnswer SkillsClient::UploadCount(CountKind kind, int skillNumber, const QString &userName,
                                       const QString &password, int count, const AttemptInfo *attempt)
{
    return request(uploadAddress(kind, skillNumber, userName, password, count, attempt));
}

std::optional<QList<RecentVerdict>> SkillsClient::FetchRecentVerdicts(int skillNumber, const QString &userName,
                                                             const QString &password)
{
    const ServerAnswer answer = request(recentVerdictsAddress(skillNumber, userName, password));
    if (!answer.ok || answer.truncated)
        return std::nullopt;
    // Only "1,0,1:2" (at most 12, or none; ":1" or ":2" after a verdict given once the
    // steps, or the steps with the answer, were seen) is an answer; a 404 page, a refusal
    // or anything else means the server does not offer it.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([01](:[12])?(,[01](:[12])?){0,11})?")));
    if (!form.match(answer.text).hasMatch())
        return std::nullopt;
    QList<RecentVerdict> verdicts;
    if (answer.text.isEmpty())
        return verdicts;
    for (const QString &piece : answer.text.split(QLatin1Char(','))) {
        const int seen = piece.size() == 3 ? piece.at(2).digitValue() : 0;
        verdicts << RecentVerdict{piece.at(0) == QLatin1Char('1'), seen};
    }
    return verdicts;
}

} // namespace tamreen
