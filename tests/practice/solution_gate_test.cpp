#include "practice/solution_gate.h"

#include <QList>
#include <gtest/gtest.h>

using namespace tamreen;

TEST(SolutionGate, IsOfferedAfterAWrongVerdictAndEndsWithTheAnswerFromTheSecond)
{
    SolutionGate gate;
    EXPECT_FALSE(gate.offersSolution());
    gate.open(); // nothing to open before a wrong verdict
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.seenLevel(), 0);

    gate.verdict(false);
    EXPECT_TRUE(gate.offersSolution());
    EXPECT_FALSE(gate.showsAnswer());
    gate.open();
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(gate.seen(), SeenSolution::Steps);
    gate.close(); // the child edits an answer box

    gate.verdict(false);
    EXPECT_EQ(gate.wrongVerdicts(), 2);
    EXPECT_TRUE(gate.showsAnswer());
    EXPECT_EQ(gate.seen(), SeenSolution::Steps); // not opened again yet
    gate.open();
    EXPECT_EQ(gate.seen(), SeenSolution::StepsWithAnswer);

    // What was seen stays for the exercise, also after closing and another wrong try.
    gate.close();
    gate.verdict(false);
    EXPECT_EQ(gate.seenLevel(), 2);
    gate.verdict(true);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.seenLevel(), 2);

    gate.newExercise();
    EXPECT_FALSE(gate.offersSolution());
    EXPECT_FALSE(gate.showsAnswer());
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.seenLevel(), 0);
}

TEST(SolutionGate, AWrongVerdictWhileOpenShowsTheAnswerThatBecameDue)
{
    // Confirming the same entries again leaves the solution open; the second wrong
    // verdict adds the answer to what the child sees.
    SolutionGate gate;
    gate.verdict(false);
    gate.open();
    gate.verdict(false);
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(gate.seen(), SeenSolution::StepsWithAnswer);
}

TEST(SolutionGate, ShowAnswerAfterSetsTheWrongVerdictThatShowsTheAnswer)
{
    // setting, wrong verdicts -> answer shown after each
    const std::pair<int, QList<bool>> cases[] = {
        {0, {false, false, false, false, false}},
        {1, {true, true, true, true, true}},
        {2, {false, true, true, true, true}},
        {3, {false, false, true, true, true}},
        {-1, {false, true, true, true, true}}, // not a setting: the default
    };
    for (const auto &[after, shown] : cases) {
        SolutionGate gate(after);
        QList<bool> seen;
        for (int i = 0; i < shown.size(); ++i) {
            gate.verdict(false);
            seen << gate.showsAnswer();
        }
        EXPECT_EQ(seen, shown) << after;
        gate.open();
        EXPECT_EQ(gate.seen(), after == 0 ? SeenSolution::Steps : SeenSolution::StepsWithAnswer) << after;
    }
}
