#pragma once

#include "practice/fractions.h"

#include <QList>
#include <QString>

namespace tamreen {

// What a checker decided. A refusal is no verdict: nothing is counted or sent, the
// message is shown and the focus moves. `focus` names a field by the number the
// skill gives it (its control-array index, say); -1 leaves the focus where it is.
struct Judgement {
    enum class Verdict { Correct, Wrong, Refused };

    Verdict verdict = Verdict::Wrong;
    int focus = -1;
    QString message;

    static Judgement correct() { return {Verdict::Correct, -1, {}}; }
    static Judgement wrong(int focus = -1) { return {Verdict::Wrong, focus, {}}; }
    static Judgement refused(const QString &message, int focus = -1) { return {Verdict::Refused, focus, message}; }

    bool isCorrect() const { return verdict == Verdict::Correct; }
    bool isWrong() const { return verdict == Verdict::Wrong; }
    bool isRefused() const { return verdict == Verdict::Refused; }
    bool operator==(const Judgement &) const = default;
};

// One numeric answer box: the field's number, its ExpectedAnswer and what was typed.
struct AnswerField {
    int field = -1;
    QString expected;
    QString entered;
};

// Compares ParseNumber of expected and entered, exactly, box by box; the first box
// that differs gets the focus and the answer is wrong.
Judgement JudgeAnswerBoxes(const QList<AnswerField> &boxesInJudgingOrder);

// Row by row: a denominator below 1 is refused with "لايمكن ان يكون المقام صفر" (focus
// on it, no verdict); otherwise NumberText(numerator / denominator) must equal
// NumberText(expected), else the numerator gets the focus and the answer is wrong.
Judgement JudgeFractionRows(const QList<FractionRow> &rowsInJudgingOrder);

// Drop-down answers: position -1 (nothing chosen) is always wrong. The first list
// whose position differs makes the answer wrong; the focus does not move.
Judgement JudgeChoices(const QList<int> &selected, const QList<int> &expected);

} // namespace tamreen
