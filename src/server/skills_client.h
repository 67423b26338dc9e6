#pragma once

#include "platform/http_get.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tamreen {

enum class CountKind { Correct, Wrong };

constexpr int kSkillCount = 101; // skill numbers 0 to 100
using Counts = std::array<int16_t, kSkillCount>;

// Pieces joined by "---", each read with ParseNumber and rounded halves-to-even;
// missing pieces are 0, pieces past 100 are ignored, values clamp to 16 bits.
Counts ParseCountsList(const QString &trimmedAnswer);

// Whether a trimmed answer has the form of a counts list: empty, or pieces joined by
// "---", each blank or one count in decimal (blanks around it allowed).
bool IsCountsList(const QString &trimmedAnswer);

// One answer of the server: `ok` false when the request brought no answer at all.
struct ServerAnswer {
    bool ok = false;
    QString text; // already passed through TrimSpaces
    bool truncated = false; // longer than any answer of ours: cut off on arrival
};

// What the program tells the server beside a verdict's count, so that the teacher
// sees the work and a retry is never a second verdict. A server that does not know
// these values ignores them.
struct AttemptInfo {
    QString id;          // NewAttemptId()
    QString exercise;    // the exercise as the child saw it; may be empty
    QStringList entries; // the entries in judging order
    int solutionSeen = 0; // 0 no, 1 the worked steps, 2 the steps with the answer
};

// One of the student's last verdicts of a skill, as the server keeps it.
struct RecentVerdict {
    bool correct = false;
    int solutionSeen = 0; // 0 none, 1 the worked steps, 2 the steps with the answer
    bool operator==(const RecentVerdict &) const = default;
};

// Builds every address of the skills server and reads its answers. Values are
// encoded in `encoding` (UTF-8, or windows-1256 for an older server), then
// percent-encoded; answers are decoded from the same encoding.
class SkillsClient {
public:
    SkillsClient(HttpGet &http, const QString &serverBase, const QString &encoding = QStringLiteral("UTF-8"));

    QString messageOfDayAddress() const;
    QString loginAddress(const QString &userName, const QString &password) const;
    QString countsAddress(CountKind kind, const QString &userName, const QString &password) const;
    // With `attempt`, its values follow the upload's own: aid, ex, en (entries one per
    // line) and sol.
    QString uploadAddress(CountKind kind, int skillNumber, const QString &userName,
                          const QString &password, int count, const AttemptInfo *attempt = nullptr) const;
    QString recentVerdictsAddress(int skillNumber, const QString &userName, const QString &password) const;
    QString signUpAddress() const;
    QString forumAddress() const;

    ServerAnswer FetchMessageOfDay();
    // The login sends the boxes exactly as typed.
    ServerAnswer SendLogin(const QString &userName, const QString &password);
    // These trim name and password themselves. nullopt: no answer arrived, or one
    // that is no counts list (an error page, binary bytes, a cut-off flood): reading
    // those as counts would turn them into zeros that the next upload writes over
    // the student's real record.
    std::optional<Counts> FetchCounts(CountKind kind, const QString &userName, const QString &password);
    ServerAnswer UploadCount(CountKind kind, int skillNumber, const QString &userName,
                             const QString &password, int count, const AttemptInfo *attempt = nullptr);
    // The verdicts of the student's last attempts of one skill, oldest first, each with
    // what the child had seen of the worked solution. nullopt: not offered (an older
    // server, a refusal, no answer); the caller shows nothing then, never a message.
    std::optional<QList<RecentVerdict>> FetchRecentVerdicts(int skillNumber, const QString &userName,
                                                   const QString &password);

private:
    QString encode(const QString &value) const;
    ServerAnswer request(const QString &address);

    HttpGet &m_http;
    QString m_base;
    QString m_encoding;
};

} // namespace tamreen
