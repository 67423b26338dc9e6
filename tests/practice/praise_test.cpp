/*
 * Checks when a right answer earns praise and which line is then spoken. The first two tests ask
 * only for the occasion, feeding verdicts in order, because the outcome depends on the run of
 * right answers and on an earlier wrong one. The last test goes through afterVerdict, which also
 * picks a line with the random source. Scripted numbers make that choice traceable, and a seeded
 * source then tries it over many rounds.
 */
#include "practice/praise.h"

#include "practice/feedback_texts.h"
#include "support/scripted_random_source.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;
using Occasion = PraiseCoach::Occasion;

namespace {
// One step of a scripted sitting; the defaults let a plain right or wrong answer be written with a
// single value.
struct Verdict {
    bool correct;
    SeenSolution seen = SeenSolution::None;
    bool newlyMastered = false;
    bool newExerciseBefore = false;
};
} // namespace

TEST(PraiseCoach, PraisesACorrectionARunOfFiveAndMasteryOncePerVerdict)
{
    const Verdict R{true}, W{false}, RAfterAnswer{true, SeenSolution::StepsWithAnswer},
        RAfterSteps{true, SeenSolution::Steps}, RMastering{true, SeenSolution::None, true};
    // A correction counts as the first of a new run, so after the wrong answer the fifth right one
    // brings the streak. If mastery and the fifth in a row fall together, mastery is named and the
    // run goes on, so the next streak praise comes at the tenth.
    const std::tuple<const char *, QList<Verdict>, QList<Occasion>> cases[] = {
        {"right after wrong", {W, R}, {Occasion::None, Occasion::Corrected}},
        {"right after two wrong", {W, W, R}, {Occasion::None, Occasion::None, Occasion::Corrected}},
        {"steps seen still praise", {W, RAfterSteps}, {Occasion::None, Occasion::Corrected}},
        {"answer seen: no praise", {W, RAfterAnswer}, {Occasion::None, Occasion::None}},
        {"five in a row",
         {R, R, R, R, R},
         {Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::Streak}},
        {"a wrong breaks the run",
         {R, R, R, R, W, R, R, R, R, R},
         {Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::Corrected,
          Occasion::None, Occasion::None, Occasion::None, Occasion::Streak}},
        {"an answer seen neither counts nor breaks",
         {R, R, RAfterAnswer, R, R, R},
         {Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::Streak}},
        {"mastery comes first", {R, R, R, R, RMastering}, {Occasion::None, Occasion::None, Occasion::None,
                                                          Occasion::None, Occasion::Mastered}},
        {"the run counts on after mastery",
         {R, R, R, R, RMastering, R, R, R, R, R},
         {Occasion::None, Occasion::None, Occasion::None, Occasion::None, Occasion::Mastered, Occasion::None,
          Occasion::None, Occasion::None, Occasion::None, Occasion::Streak}},
    };
    for (const auto &[name, verdicts, occasions] : cases) {
        // A fresh coach for each case, so no run or wrong answer leaks into the next one.
        ScriptedRandomSource random({0.0});
        PraiseCoach coach(random);
        QList<Occasion> got;
        for (const Verdict &v : verdicts) {
            got << coach.occasionOf(v.correct, v.seen, v.newlyMastered);
            // Only a right answer leads to a new exercise. After a wrong one the exercise stays,
            // which is what lets the next right answer count as its correction.
            if (v.correct)
                coach.newExercise();
        }
        EXPECT_EQ(got, occasions) << name;
    }
}

TEST(PraiseCoach, AnotherSkillStartsTheRunAgain)
{
    ScriptedRandomSource random({0.0});
    PraiseCoach coach(random);
    for (int i = 0; i < 4; ++i)
        coach.occasionOf(true, SeenSolution::None, false);
    coach.occasionOf(false, SeenSolution::None, false);
    coach.newSkill();
    // Neither the run of four nor the wrong answer of the other skill carries over.
    EXPECT_EQ(coach.occasionOf(true, SeenSolution::None, false), Occasion::None);
    // Only the answer just given counts for the new skill.
    EXPECT_EQ(coach.streak(), 1);
}

TEST(PraiseCoach, LinesVaryNeverRepeatAndComeFromTheRandomSource)
{
    const QStringList corrected{QString::fromUtf8(texts::kPraiseCorrected[0]),
                                QString::fromUtf8(texts::kPraiseCorrected[1]),
                                QString::fromUtf8(texts::kPraiseCorrected[2])};
    // The first line is the draw's; each after it is drawn among the others.
    const std::pair<QList<double>, QStringList> cases[] = {
        {{0.0}, {corrected[0], corrected[1], corrected[0], corrected[1]}},
        {{0.99}, {corrected[2], corrected[1], corrected[2], corrected[1]}},
        {{0.5, 0.0, 0.99}, {corrected[1], corrected[0], corrected[2], corrected[1]}},
        // A source outside [0, 1) must not read beyond the lines.
        {{1.0, -0.5}, {corrected[0], corrected[1], corrected[0], corrected[1]}},
    };
    for (const auto &[draws, lines] : cases) {
        ScriptedRandomSource random(draws);
        PraiseCoach coach(random);
        QStringList got;
        for (int i = 0; i < lines.size(); ++i) {
            // A wrong verdict gets no line and must use up no draw, or the numbers in the third
            // case would shift.
            EXPECT_TRUE(coach.afterVerdict(false, SeenSolution::None, false).isEmpty());
            got << coach.afterVerdict(true, SeenSolution::None, false);
            coach.newExercise();
            coach.newSkill(); // keep the run away from five
        }
        EXPECT_EQ(got, lines) << draws.first();
    }

    SeededRandomSource seeded(7);
    PraiseCoach coach(seeded);
    QString last;
    QSet<QString> said;
    for (int i = 0; i < 300; ++i) {
        // Passing newly mastered each time makes mastery the occasion in all 300 rounds, whatever
        // the length of the run, so the lines come from one list.
        const QString line = coach.afterVerdict(true, SeenSolution::None, true);
        ASSERT_FALSE(line.isEmpty());
        EXPECT_NE(line, last);
        last = line;
        said << line;
    }
    // Every mastery line has to turn up at least once; the fixed seed keeps the result the same on
    // each run.
    EXPECT_EQ(said.size(), int(std::size(texts::kPraiseMastered)));
}
