#pragma once

#include "practice/solution_gate.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tamreen {

// One of a skill's recent answers as its mark shows it.
enum class AnswerMark {
    Right,
    Wrong,
    // Right, but typed after the worked solution showed the answer: shown, and kept
    // apart from the right answers that count toward mastery.
    RightAfterAnswer
};

// One past attempt as the server's attempt log gives it.
struct PastAnswer {
    bool correct = false;
    SeenSolution seen = SeenSolution::None;
};

AnswerMark markOf(bool correct, SeenSolution seen);

// Reads the server's list of a student's last attempts of one skill, oldest first:
// pieces separated by "---", each "<verdict>" or "<verdict>:<seen>", the verdict 1
// (right) or 0 (wrong), the seen level 0, 1 or 2. Spaces around a piece or its parts
// are allowed; a piece that cannot be read is left out, so a damaged answer loses only
// what is damaged.
QList<PastAnswer> readPastAnswers(const QString &answer);

// The last twelve answers of one skill and whether they show mastery: ten right among
// them, the answers given after seeing the full answer not counted as right.
class MasteryTrack {
public:
    static constexpr int kLength = 12;
    static constexpr int kMasteredAt = 10;

    // One answer of this sitting, after the oldest of twelve has made room. Returns
    // whether this answer made the skill newly mastered.
    bool record(bool correct, SeenSolution seen = SeenSolution::None);
    bool record(AnswerMark mark);
    // Replaces the marks with the server's record, oldest first; only the last twelve stay.
    void fill(const QList<PastAnswer> &answers);
    // The answer of a server that offers the attempt log: an empty answer is a student
    // with no attempts yet. False, and the marks kept, when it has pieces but none that
    // can be read (an error page, say).
    bool fillFromServer(const QString &answer);

    // Oldest first, at most twelve.
    const QList<AnswerMark> &marks() const { return m_marks; }
    int count(AnswerMark mark) const;
    int rightCount() const { return count(AnswerMark::Right); }
    bool mastered() const { return rightCount() >= kMasteredAt; }
    // Whether the marks came from the server's record rather than this sitting alone.
    bool fromServer() const { return m_fromServer; }

    // The line under the marks, and what a screen reader says of them.
    QString line() const;
    QString spokenSummary() const;

private:
    QList<AnswerMark> m_marks;
    bool m_fromServer = false;
};

// One track per skill number, made on first use.
class MasteryBook {
public:
    MasteryTrack &track(int skillNumber) { return m_tracks[skillNumber]; }
    // An empty track for a skill with no answer yet.
    const MasteryTrack &track(int skillNumber) const;
    bool contains(int skillNumber) const { return m_tracks.contains(skillNumber); }

private:
    QMap<int, MasteryTrack> m_tracks;
};

// A count in Arabic-Indic digits, as the progress lines write it.
QString arabicIndicNumber(int value);

} // namespace tamreen
