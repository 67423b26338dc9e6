/*
 * Keeps a short window of recent answers for a skill and words the progress shown and spoken from
 * it. Marks enter one at a time through record, or all at once when the server's text is parsed by
 * readPastAnswers and passed to fill. Both ways classify an answer with markOf, so local and
 * server answers count alike. Mastery is not stored but counted from the marks on each call.
 */
#include "practice/mastery.h"

#include "practice/feedback_texts.h"

#include <QStringList>

namespace tamreen {

namespace {

// A whole number 0..max written with ASCII digits only, nothing else.
int readSmall(QStringView text, int max)
{
    const QStringView t = text.trimmed();
    if (t.size() != 1 || t[0] < QLatin1Char('0') || t[0] > QLatin1Char('9'))
        return -1;
    const int v = t[0].unicode() - '0';
    return v <= max ? v : -1;
}

} // namespace

AnswerMark markOf(bool correct, SeenSolution seen)
{
    if (!correct)
        return AnswerMark::Wrong;
    return seen == SeenSolution::StepsWithAnswer ? AnswerMark::RightAfterAnswer : AnswerMark::Right;
}

QList<PastAnswer> readPastAnswers(const QString &answer)
{
    QList<PastAnswer> read;
    for (QStringView piece : QStringView(answer).split(u"---")) {
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        const int verdict = readSmall(colon < 0 ? piece : piece.left(colon), 1);
        // A piece without a colon has level 0, while "1:" has an empty level and is dropped. So
        // "1---0:1---7" reads as a right answer at level 0 and a wrong one at level 1.
        const int seen = colon < 0 ? 0 : readSmall(piece.mid(colon + 1), 2);
        if (verdict < 0 || seen < 0)
            continue;
        read.append({verdict == 1, SeenSolution(seen)});
    }
    return read;
}

bool MasteryTrack::record(bool correct, SeenSolution seen) { return record(markOf(correct, seen)); }

bool MasteryTrack::record(AnswerMark mark)
{
    // Taken before the window moves, so only the step from below ten to ten reports true. A skill
    // that slips to nine and climbs back reports it again.
    const bool before = mastered();
    m_marks.append(mark);
    while (m_marks.size() > kLength)
        m_marks.removeFirst();
    return !before && mastered();
}

void MasteryTrack::fill(const QList<PastAnswer> &answers)
{
    m_marks.clear();
    // With 15 answers the loop starts at index 3 and keeps the newest twelve; with fewer than
    // twelve it starts at 0.
    for (qsizetype i = std::max<qsizetype>(0, answers.size() - kLength); i < answers.size(); ++i)
        m_marks.append(markOf(answers[i].correct, answers[i].seen));
    m_fromServer = true;
}

bool MasteryTrack::fillFromServer(const QString &answer)
{
    const QList<PastAnswer> answers = readPastAnswers(answer);
    // An answer with pieces but none readable is not a record of no attempts: keep
    // what this sitting knows.
    if (answers.isEmpty() && !answer.trimmed().isEmpty())
        return false;
    fill(answers);
    return true;
}

int MasteryTrack::count(AnswerMark mark) const { return int(m_marks.count(mark)); }

QString MasteryTrack::line() const
{
    if (m_marks.isEmpty())
        return QString::fromUtf8(texts::kNoAnswersYetLine);
    const char *form = mastered() ? texts::kMasteredLine : texts::kNotYetMasteredLine;
    return QString::fromUtf8(form).arg(arabicIndicNumber(rightCount()));
}

QString MasteryTrack::spokenSummary() const
{
    if (m_marks.isEmpty())
        return QString::fromUtf8(texts::kMarksNone);
    // The right count is spoken even when it is zero; the other two parts are left out at zero.
    QStringList parts{QString::fromUtf8(texts::kMarksRightOfLast).arg(arabicIndicNumber(rightCount()))};
    if (const int wrong = count(AnswerMark::Wrong))
        parts << QString::fromUtf8(texts::kMarksWrong).arg(arabicIndicNumber(wrong));
    if (const int after = count(AnswerMark::RightAfterAnswer))
        parts << QString::fromUtf8(texts::kMarksAfterAnswer).arg(arabicIndicNumber(after));
    QString summary = parts.join(QStringLiteral("، "));
    if (mastered())
        summary += QStringLiteral(" — ") + QString::fromUtf8(texts::kMarksMastered);
    return summary;
}

const MasteryTrack &MasteryBook::track(int skillNumber) const
{
    // One shared empty track serves every unknown skill, so a lookup through a const book adds no
    // entry to the map.
    static const MasteryTrack empty;
    const auto it = m_tracks.constFind(skillNumber);
    return it == m_tracks.cend() ? empty : *it;
}

QString arabicIndicNumber(int value)
{
    QString digits = QString::number(value);
    // Only the digits are replaced, each by its offset from U+0660; a minus sign stays as it is.
    for (QChar &c : digits)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x0660 + (c.unicode() - '0'));
    return digits;
}

} // namespace tamreen
