/*
 * Checks how answers become marks, how a track of the last twelve marks decides mastery, and how
 * the server's list of past answers takes the track's place. Marks reach a track in two ways: one
 * at a time through record, or all together through fillFromServer. The order of marks matters in
 * both, because the oldest one leaves first and may take a counted right answer with it. The book
 * at the end holds such tracks by skill number.
 */
#include "practice/mastery.h"

#include <gtest/gtest.h>

using namespace tamreen;

namespace {
using M = AnswerMark;

// Turns each parsed answer into its mark, so the parsing cases can be written as plain lists of
// marks.
QList<AnswerMark> marksOf(const QList<PastAnswer> &answers)
{
    QList<AnswerMark> marks;
    for (const PastAnswer &a : answers)
        marks << markOf(a.correct, a.seen);
    return marks;
}

// Feeds the marks one by one through record, so a list longer than twelve loses its oldest marks
// just as in practice.
MasteryTrack trackOf(const QList<AnswerMark> &marks)
{
    MasteryTrack track;
    for (AnswerMark m : marks)
        track.record(m);
    return track;
}

QList<AnswerMark> repeat(AnswerMark m, int n) { return QList<AnswerMark>(n, m); }
} // namespace

TEST(PastAnswers, ReadsTheServersListAndLeavesOutWhatCannotBeRead)
{
    // A piece is a verdict, optionally followed by a colon and a seen level from 0 to 2. Level 1
    // leaves a right answer Right, level 2 makes it RightAfterAnswer, and a wrong answer stays
    // Wrong at level 2. A piece that can't be read is dropped alone and its neighbours are kept,
    // so only the final 0 survives in the long damaged list.
    const std::pair<const char *, QList<AnswerMark>> cases[] = {
        {"1---0---1", {M::Right, M::Wrong, M::Right}},
        {"1:0---1:1---1:2---0:2", {M::Right, M::Right, M::RightAfterAnswer, M::Wrong}},
        {" 1 --- 0 : 1 ---1 :2 ", {M::Right, M::Wrong, M::RightAfterAnswer}},
        {"", {}},
        {"---", {}},
        {"OK", {}},
        {"<html>404 Not Found</html>", {}},
        // Unknown verdicts and seen levels, Arabic-Indic digits, empty parts, extra parts.
        {"2---1:3---١---1:---:1---11---1:2:0---0", {M::Wrong}},
        {"1------0", {M::Right, M::Wrong}},
        {"1---0---", {M::Right, M::Wrong}},
    };
    for (const auto &[answer, marks] : cases)
        EXPECT_EQ(marksOf(readPastAnswers(QString::fromUtf8(answer))), marks) << answer;
}

TEST(MasteryTrack, KeepsTheLastTwelveOldestFirst)
{
    MasteryTrack track;
    track.record(false);
    // One wrong and eleven right fill the track exactly; the next record is the thirteenth and
    // pushes the wrong one out.
    for (int i = 0; i < 11; ++i)
        track.record(true);
    ASSERT_EQ(track.marks().size(), 12);
    EXPECT_EQ(track.marks().first(), M::Wrong);
    track.record(true, SeenSolution::StepsWithAnswer);
    ASSERT_EQ(track.marks().size(), 12);
    EXPECT_EQ(track.marks().first(), M::Right); // the wrong one has gone
    EXPECT_EQ(track.marks().last(), M::RightAfterAnswer);
    // Having seen only the steps, a right answer still counts.
    track.record(true, SeenSolution::Steps);
    EXPECT_EQ(track.marks().last(), M::Right);
}

TEST(MasteryTrack, TenCountedRightAnswersOfTheLastTwelveMaster)
{
    // Ten marks are enough, the twelve need not be full. In the last case thirteen marks came in,
    // so the first right one has left and nine right stand beside three wrong.
    const std::pair<QList<AnswerMark>, bool> cases[] = {
        {repeat(M::Right, 10), true},
        {repeat(M::Right, 9), false},
        {repeat(M::Wrong, 2) + repeat(M::Right, 10), true},
        {repeat(M::Wrong, 3) + repeat(M::Right, 9), false},
        // Answers typed after seeing the full answer never count toward mastery.
        {repeat(M::Right, 9) + repeat(M::RightAfterAnswer, 3), false},
        {repeat(M::RightAfterAnswer, 12), false},
        // Old right answers drop out of the window.
        {repeat(M::Right, 10) + repeat(M::Wrong, 3), false},
    };
    for (const auto &[marks, mastered] : cases)
        EXPECT_EQ(trackOf(marks).mastered(), mastered) << marks.size();
}

TEST(MasteryTrack, RecordSaysWhenTheSkillIsNewlyMastered)
{
    MasteryTrack track;
    QList<bool> newly;
    // The tenth right masters; three wrong push it below; it comes back only when the
    // first of those wrong answers has left the twelve (answer 22).
    const QList<AnswerMark> answers = repeat(M::Right, 10) + repeat(M::Wrong, 3) + repeat(M::Right, 10);
    for (AnswerMark m : answers)
        newly << track.record(m);
    // The first two wrong answers still leave ten right among twelve; the third pushes out a right
    // one and leaves nine. Each later right answer then replaces an older right one until index
    // 22, where the twelve hold two wrong and ten right. Indexes start at 0, so 9 is the tenth
    // answer.
    QList<bool> expected(answers.size(), false);
    expected[9] = true;
    expected[22] = true;
    EXPECT_EQ(newly, expected);
}

TEST(MasteryTrack, LinesNameTheRightAnswersInArabicIndicDigits)
{
    // The line names twelve even when fewer answers were given, and only an empty track gets the
    // invitation to answer.
    const std::pair<QList<AnswerMark>, const char *> lines[] = {
        {{}, "أجب لترى تقدمك هنا"},
        {repeat(M::Wrong, 1), "٠ من آخر ١٢ — واصل حتى تصل إلى ١٠"},
        {repeat(M::Right, 7), "٧ من آخر ١٢ — واصل حتى تصل إلى ١٠"},
        {repeat(M::Wrong, 2) + repeat(M::Right, 10), "١٠ من آخر ١٢ — أتقنت هذه المهارة"},
        {repeat(M::Right, 12), "١٢ من آخر ١٢ — أتقنت هذه المهارة"},
    };
    for (const auto &[marks, line] : lines)
        EXPECT_EQ(trackOf(marks).line(), QString::fromUtf8(line)) << line;

    // The spoken form names wrong answers and answers after the solution when there are some; with
    // eleven right and nothing else both parts are left out.
    const std::pair<QList<AnswerMark>, const char *> spoken[] = {
        {{}, "لا إجابات بعد"},
        {repeat(M::Right, 8) + repeat(M::Wrong, 3) + repeat(M::RightAfterAnswer, 1),
         "٨ من آخر ١٢ صحيحة، ٣ خطأ، ١ بعد رؤية الجواب"},
        {repeat(M::Right, 11), "١١ من آخر ١٢ صحيحة — أتقنت هذه المهارة"},
    };
    for (const auto &[marks, text] : spoken)
        EXPECT_EQ(trackOf(marks).spokenSummary(), QString::fromUtf8(text)) << text;
}

TEST(MasteryTrack, TheServersRecordReplacesThisSittingsAndADamagedOneDoesNot)
{
    MasteryTrack track = trackOf(repeat(M::Wrong, 4));
    EXPECT_FALSE(track.fromServer());

    // Text without one readable answer is refused as a whole: the four marks of this sitting stay
    // and the track does not count as the server's.
    EXPECT_FALSE(track.fillFromServer(QStringLiteral("Internal Server Error")));
    EXPECT_EQ(track.marks(), repeat(M::Wrong, 4));
    EXPECT_FALSE(track.fromServer());

    // Fifteen attempts: the last twelve stay, oldest first.
    QStringList pieces{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 0; i < 11; ++i)
        pieces << QStringLiteral("1");
    pieces << QStringLiteral("1:2");
    EXPECT_TRUE(track.fillFromServer(pieces.join(QStringLiteral("---"))));
    EXPECT_TRUE(track.fromServer());
    EXPECT_EQ(track.marks(), repeat(M::Right, 11) + repeat(M::RightAfterAnswer, 1));
    EXPECT_TRUE(track.mastered());

    // No attempts yet on the server: no marks.
    EXPECT_TRUE(track.fillFromServer(QString()));
    EXPECT_TRUE(track.marks().isEmpty());
}

TEST(MasteryBook, KeepsOneTrackPerSkill)
{
    MasteryBook book;
    book.track(19).record(true);
    book.track(19).record(false);
    book.track(27).record(true, SeenSolution::StepsWithAnswer);
    EXPECT_EQ(book.track(19).marks(), (QList<AnswerMark>{M::Right, M::Wrong}));
    EXPECT_EQ(book.track(27).marks(), (QList<AnswerMark>{M::RightAfterAnswer}));

    // The const reference picks the const track(), which yields an empty track for an unknown
    // skill without storing one.
    const MasteryBook &read = book;
    EXPECT_TRUE(read.track(20).marks().isEmpty());
    EXPECT_FALSE(read.contains(20)); // looking does not make a track
}
