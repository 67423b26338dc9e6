/*
 * Carries a verdict from the screen to the server and brings the counts back. ApplyVerdict raises
 * the local count, shows the message, uploads the new count and then fetches both lists again, so
 * the server's figures replace the local ones when they arrive. Upload and fetch report failure
 * through noConnection, which uses flags shared across the calls to decide whether the user hears
 * of it. The view supplies the name, password and skill position at the time of each call.
 */
#include "practice/practice_session.h"

#include "common/text.h"
#include "practice/texts.h"
#include "platform/attempt_id.h"

#include <limits>

namespace tamreen {

PracticeSession::PracticeSession(SkillsClient &client, Messages &messages, PracticeScreenView &view,
                                 Drawing &drawing, int skillOffset)
    : m_client(client), m_messages(messages), m_view(view), m_drawing(drawing), m_skillOffset(skillOffset),
      m_newAttemptId(NewAttemptId)
{
}

QString PracticeSession::countText(const Counts &counts) const
{
    const int index = SkillNumber();
    if (index < 0 || index >= kSkillCount)
        return QStringLiteral("0");
    return QString::number(counts[size_t(index)]);
}

void PracticeSession::SelectSkill()
{
    // The counters are refreshed even with nothing selected; a negative position then leaves the
    // panels and the question counter untouched.
    const int p = m_view.listPosition();
    m_view.setCorrectCounter(countText(CorrectCounts));
    m_view.setWrongCounter(countText(WrongCounts));
    if (p < 0)
        return;
    // 88 itself is kept; 89 and above start again at 0 before the new question is generated.
    if (m_drawing.QuestionCounter > 88)
        m_drawing.QuestionCounter = 0;
    m_view.hideAllPanels();
    m_view.showPanelAndGenerate(p);
}

namespace {
int16_t raised(int16_t count)
{
    // A count at the top of its range stays there rather than wrap to a negative.
    return count == std::numeric_limits<int16_t>::max() ? count : int16_t(count + 1);
}
} // namespace

void PracticeSession::ApplyVerdict(bool correct, int solutionSeen)
{
    m_reported = false;
    m_attemptSeen = solutionSeen;
    const int s = SkillNumber();
    if (s < 0 || s >= kSkillCount)
        return;
    const auto index = size_t(s);
    // The attempt as the child saw it, taken before a correct verdict draws anew.
    m_attempt = {m_newAttemptId(), m_view.exerciseDescription(), m_view.judgedEntries(), solutionSeen};
    m_inVerdict = true;
    // Clears the flag on every way out of the verdict, so a later direct upload does not send this
    // attempt again.
    struct EndVerdict {
        bool &flag;
        ~EndVerdict() { flag = false; }
    } endVerdict{m_inVerdict};
    if (correct) {
        CorrectCounts[index] = raised(CorrectCounts[index]);
        m_messages.showVerdict(QString::fromUtf8(texts::kCorrect), {MessageLook::Kind::Correct, {}});
        // Runs after the count is raised, so the counter already shows the new number. The next
        // question is drawn before the upload, which therefore relies on the stored attempt and
        // not on the screen.
        SelectSkill();
        upc(CorrectCounts[index], int16_t(s));
    } else {
        m_messages.showVerdict(QString::fromUtf8(texts::kWrong), {MessageLook::Kind::Wrong, {}});
        WrongCounts[index] = raised(WrongCounts[index]);
        upk(WrongCounts[index], int16_t(s));
    }
    ur1();
    ur2();
}

void PracticeSession::noConnection()
{
    // Recorded even when no message follows. The upload and both fetches of one verdict can each
    // fail, yet m_reported lets only the first speak, and during a handover none does.
    m_failed = true;
    if (m_handingOver || m_reported)
        return;
    m_reported = true;
    m_messages.show(QString::fromUtf8(texts::kNoConnection));
}

void PracticeSession::fetch(CountKind kind)
{
    const std::optional<Counts> counts = m_client.FetchCounts(kind, m_view.userName(), m_view.password());
    // A fetch without an answer keeps what the screen had: zeroing it would make the
    // next upload overwrite the server's real count.
    if (!counts) {
        noConnection();
    } else if (kind == CountKind::Correct) {
        CorrectCounts = *counts;
    } else {
        WrongCounts = *counts;
    }
    // Reached after a failed fetch too, where it writes the kept count again.
    if (kind == CountKind::Correct)
        m_view.setCorrectCounter(countText(CorrectCounts));
    else
        m_view.setWrongCounter(countText(WrongCounts));
}

void PracticeSession::ur1() { fetch(CountKind::Correct); }
void PracticeSession::ur2() { fetch(CountKind::Wrong); }

void PracticeSession::upload(CountKind kind, int16_t count, int16_t skillNumber)
{
    // Outside a verdict (a direct upc/upk) there is no attempt to tell of.
    const ServerAnswer answer = m_client.UploadCount(kind, skillNumber, m_view.userName(), m_view.password(), count,
                                                     m_inVerdict ? &m_attempt : nullptr);
    if (!answer.ok) {
        noConnection();
        return;
    }
    // Text other than exactly "OK" is the server's own message and is shown as it came; it does
    // not count as a failed connection.
    if (answer.text == QLatin1String("OK"))
        m_messages.showSaved(QString::fromUtf8(texts::kSaved));
    else
        m_messages.show(answer.text);
}

void PracticeSession::upc(int16_t count, int16_t skillNumber) { upload(CountKind::Correct, count, skillNumber); }
void PracticeSession::upk(int16_t count, int16_t skillNumber) { upload(CountKind::Wrong, count, skillNumber); }

void PracticeSession::identityChanged()
{
    // A name of spaces alone sends no request and leaves the counts as they were.
    if (TrimSpaces(m_view.userName()).isEmpty())
        return;
    ur1();
    ur2();
}

void PracticeSession::setHandingOver(bool handingOver)
{
    m_handingOver = handingOver;
    // Cleared both on entering and on leaving a handover, so a failure during it has to be read
    // before this is called with false.
    m_failed = false;
}

} // namespace tamreen
