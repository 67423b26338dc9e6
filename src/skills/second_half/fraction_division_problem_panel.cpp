/*
 * Shows two exercises one above the other: a product of fractions named in words, and a board to
 * be cut into pieces. The constructor builds the fixed wording and leaves the words, the board and
 * the piece to be filled in later. Generate writes those three from a newly drawn exercise kept in
 * m_exercise, and Check judges the entries against it.
 */
#include "skills/second_half/fraction_division_problem_panel.h"

#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

namespace {
// Dark red marks the lengths given in the question, dark blue the line where its answer is typed.
const QColor kDarkRed(192, 0, 0);
const QColor kDarkBlue(0, 0, 192);
} // namespace

FractionDivisionProblemPanel::FractionDivisionProblemPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F2"), QStringLiteral("Command2"), parent)
{
    addRowGap();
    QHBoxLayout *upper = addRow();
    // Created without text, since the two fraction names are known only after Generate.
    m_words = caption({}, arrayName(u"ap2", 0));
    upper->addWidget(caption(kFind, QStringLiteral("Label7")));
    upper->addWidget(m_words);
    upper->addWidget(sign(kEquals, QStringLiteral("equals1")));
    const QString what = exerciseName(0);
    // Boxes 0 and 1 form the upper fraction. Box 2 further down is a plain number, and the check
    // reads the entries by these same indices.
    upper->addWidget(addAnswerFraction(u"Tk2", 0, numeratorOf(what), denominatorOf(what)));
    upper->addStretch(1);
    addRowGap();

    body()->addWidget(new RowSeparator(this));
    addRowGap();

    QHBoxLayout *board = addRow();
    m_board = fraction(arrayName(u"ap2", 1), arrayName(u"ap2", 2), kDarkRed);
    m_piece = fraction(arrayName(u"ap2", 3), arrayName(u"ap2", 4), kDarkRed);
    board->addWidget(caption(kBoardLength, arrayName(u"ap1", 14)));
    board->addWidget(m_board);
    board->addWidget(caption(kMetre, arrayName(u"ap1", 15)));
    board->addWidget(caption(kCutInto, arrayName(u"ap1", 16)));
    board->addWidget(m_piece);
    board->addWidget(caption(kMetre, arrayName(u"ap1", 10)));
    board->addStretch(1);
    addRowGap();

    QHBoxLayout *question = addRow();
    question->addWidget(caption(kHowManyPieces, arrayName(u"ap1", 11)));
    question->addSpacing(30);
    question->addWidget(caption(kPieceCount, arrayName(u"ap1", 12), kDarkBlue));
    question->addWidget(sign(kEquals, QStringLiteral("equals2"), kDarkBlue));
    question->addWidget(addBox(u"Tk2", 2, kPieceCount));
    question->addStretch(1);
    addRowGap();

    // Needs all three boxes in place, so it follows both exercises.
    setJudgingOrder(boxesByIndex());
}

void FractionDivisionProblemPanel::Generate()
{
    m_exercise = generateFractionDivisionProblem(drawing());
    m_words->setText(m_exercise.namedProduct);
    // The terms are shown as stored, without reducing: a board kept as 24/8 appears as 24/8 and
    // not as 3.
    m_board->setFraction(QString::number(m_exercise.board.numerator), QString::number(m_exercise.board.denominator));
    m_piece->setFraction(QString::number(m_exercise.piece.numerator), QString::number(m_exercise.piece.denominator));
    showExpected(m_exercise.expected);
}

void FractionDivisionProblemPanel::Check() { finish(checkFractionDivisionProblem(m_exercise, entries())); }

} // namespace tamreen
