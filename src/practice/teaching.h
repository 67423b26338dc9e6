#pragma once

// What a skill's model says about one exercise beyond judging it: the exercise as the
// child saw it (a line of plain text for the teacher's record) and the worked solution
// (steps for the child). Both are plain data made from the exercise's givens; the
// toolkit draws a solution, the server stores a description.

#include <QList>
#include <QString>
#include <QStringList>

namespace tamreen {

// One piece of the maths of a step, drawn as the panel draws it.
struct MathTerm {
    enum class Kind {
        Number,   // `text`, a number as the panel shows it ("12", "0.5")
        Fraction, // `numerator` over a bar over `denominator`
        Mixed,    // `text` (the whole part) left of the fraction `numerator`/`denominator`
        Symbol,   // `text` as written, never mirrored: "=", "+", "−", "×", "÷", "<", ">"
        Word      // `text`, a short Arabic word between terms ("أو", the name of an angle)
    };

    Kind kind = Kind::Number;
    QString text;
    QString numerator;
    QString denominator;

    static MathTerm number(const QString &text) { return {Kind::Number, text, {}, {}}; }
    static MathTerm number(long long value) { return number(QString::number(value)); }
    static MathTerm fraction(const QString &numerator, const QString &denominator)
    {
        return {Kind::Fraction, {}, numerator, denominator};
    }
    static MathTerm fraction(long long numerator, long long denominator)
    {
        return fraction(QString::number(numerator), QString::number(denominator));
    }
    static MathTerm mixed(long long whole, long long numerator, long long denominator)
    {
        return {Kind::Mixed, QString::number(whole), QString::number(numerator), QString::number(denominator)};
    }
    static MathTerm symbol(const QString &text) { return {Kind::Symbol, text, {}, {}}; }
    static MathTerm word(const QString &text) { return {Kind::Word, text, {}, {}}; }

    bool operator==(const MathTerm &) const = default;
};

// One step: a short sentence in plain Arabic, then (optionally) its maths on a line of
// its own, in reading order: the first term stands at the right, as on the panels.
struct SolutionStep {
    QString text;
    QList<MathTerm> maths;

    bool operator==(const SolutionStep &) const = default;
};

// The steps of one exercise. The last step states the answer; `answer` is that answer
// as the panel's fields would hold it (the text of each answer box, or for a list or a
// set of option buttons the position to choose, written as a number), indexed as the
// skill's checker reads its entries, so a test can hand it to the checker.
struct Solution {
    QList<SolutionStep> steps;
    QStringList answer;

    bool isEmpty() const { return steps.isEmpty(); }
    // The steps the child sees before the answer may be shown: all but the last.
    QList<SolutionStep> stepsWithoutAnswer() const { return steps.mid(0, steps.size() - 1); }
};

} // namespace tamreen
