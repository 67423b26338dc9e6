/*
 * Lays out four word problems as rows of text labels and number widgets, each paired with an
 * answer fraction, and fills them in when an exercise is generated. The constructor builds the
 * widgets once, through local lambdas that share one running grid row. Generate() stores the new
 * exercise in m_exercise and copies its terms into those widgets. Check() judges the typed entries
 * against that stored exercise, so both always refer to the same numbers.
 */
#include "skills/second_half/mixed_number_problems_panel.h"

#include "skills/second_half/fraction_texts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace tamreen {

using namespace fraction_texts;

namespace {
const QColor kNavy(0, 0, 128);
} // namespace

MixedNumberProblemsPanel::MixedNumberProblemsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F4"), QStringLiteral("Command4"), parent)
{
    setTitle(QStringLiteral("Label9"), kMixedTitle);
    // Label j of ap4 is a numerator, j + 1 its denominator, j + 2 the whole part.
    for (int m = 0; m < 7; ++m) {
        // Three labels go to each mixed number: m = 2 gives j = 6, so ap4(6) over ap4(7) with
        // whole part ap4(8). The last one, m = 6, ends at ap4(20), which leaves ap4(21) for the
        // pieces.
        const int j = 3 * m;
        m_mixed[m] = mixed(arrayName(u"ap4", j + 2), arrayName(u"ap4", j), arrayName(u"ap4", j + 1));
        tighten(m_mixed[m]);
    }
    m_pieces = number(arrayName(u"ap4", 21));

    // Four problems of two lines each do not fit one below the other with their answer
    // fractions on the second line. So the answer stands in a column of its own at the
    // left edge, reaching up beside the statement, with its bar level with the "=" of
    // the question line.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(24, 0, 24, 0);
    grid->setHorizontalSpacing(14);
    // Gaps between rows would add to the height worked out for the row under each question and
    // shift the answer's bar off the "=".
    grid->setVerticalSpacing(0);
    // Only the text column stretches, which keeps the answers in a narrow column at the edge.
    grid->setColumnStretch(0, 1);
    body()->addLayout(grid, 1);

    // The layout starts without a parent; problem() hands it to the grid, which then owns it.
    auto newLine = [] {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        return line;
    };
    auto text = [this](QStringView words, const QString &name = {}, const QColor &colour = {}) {
        QLabel *label = caption(words, name, colour);
        tighten(label);
        return label;
    };
    int row = 0;
    // Each call uses four grid rows: a stretching gap, the statement, the question and the room
    // below it. Problem 0 takes rows 0 to 3 and problem 1 starts at row 4, so the calls must be
    // made in problem order.
    auto problem = [&](int p, QHBoxLayout *statement, QStringView asked, QStringView restated) {
        grid->setRowStretch(row, 1); // free room goes between the problems
        ++row;
        statement->addStretch(1);
        grid->addLayout(statement, row, 0);

        QHBoxLayout *question = newLine();
        question->addWidget(text(asked));
        // The stretch pushes the restated question and its "=" to the end of the line, next to the
        // answer column.
        question->addStretch(1);
        question->addWidget(text(restated, QStringLiteral("restated%1").arg(p + 1), kNavy));
        SignLabel *equals = sign(kEquals, QStringLiteral("equals%1").arg(p + 1));
        question->addWidget(equals);
        grid->addLayout(question, row + 1, 0);

        const QString what = problemName(p);
        // Every problem owns two boxes: p = 3 starts at index 6 for the numerator, with 7 for the
        // denominator, matching the rows that the check reads.
        AnswerFraction *answer = addAnswerFraction(u"Tk4", 2 * p, numeratorOf(what), denominatorOf(what));
        tighten(answer);
        // Room below the question line for the lower half of the answer.
        const int questionHeight = question->sizeHint().height();
        grid->setRowMinimumHeight(row + 2, qMax(0, (answer->sizeHint().height() - questionHeight) / 2));
        grid->addWidget(answer, row, 1, 3, 1, Qt::AlignBottom | Qt::AlignHCenter);
        row += 3;
    };

    QHBoxLayout *line = newLine();
    line->addWidget(text(kDistanceTravelled));
    line->addWidget(m_mixed[0]);
    line->addWidget(text(kThenTravelled));
    line->addWidget(m_mixed[1]);
    line->addWidget(text(kKilometre));
    problem(0, line, kDistanceQuestion, kDistanceRestatement);

    line = newLine();
    line->addWidget(text(kMohammedBought));
    line->addWidget(m_mixed[2]);
    line->addWidget(text(kKilogram));
    line->addWidget(text(kOfDatesGave));
    line->addWidget(m_mixed[3]);
    line->addWidget(text(kKilogram));
    problem(1, line, kRemainderQuestion, kRemainderRestatement);

    line = newLine();
    line->addWidget(text(kOsamaHas));
    line->addWidget(m_mixed[4]);
    line->addWidget(text(kBag));
    line->addWidget(text(kRicePerBag));
    line->addWidget(m_mixed[5]);
    line->addWidget(text(kKilogramsOfRice));
    problem(2, line, kRiceQuestion, kRiceRestatement);

    line = newLine();
    line->addWidget(text(kKadyBought));
    line->addWidget(m_mixed[6]);
    line->addWidget(text(kMetre));
    line->addWidget(text(kClothCutInto));
    line->addWidget(m_pieces);
    line->addWidget(text(kPieces));
    problem(3, line, kPieceQuestion, kPieceRestatement);
    // After four problems row is 16; stretching it as well gives the space below the last problem
    // the same share as the gaps above.
    grid->setRowStretch(row, 1);

    setJudgingOrder(boxesByIndex());
}

void MixedNumberProblemsPanel::Generate()
{
    m_exercise = generateMixedNumberProblems(drawing());
    // The order must follow the ap4 labels, since entry m is shown by m_mixed[m]. Swapping two
    // entries would show terms that do not belong to the expected answers.
    const MixedNumber shown[] = {m_exercise.firstDistance, m_exercise.secondDistance, m_exercise.datesBought,
                                 m_exercise.datesGiven,    m_exercise.bags,           m_exercise.ricePerBag,
                                 m_exercise.cloth};
    for (int m = 0; m < 7; ++m) {
        const MixedNumber &n = shown[m];
        m_mixed[m]->setMixed(QString::number(n.whole), QString::number(n.numerator), QString::number(n.denominator));
    }
    m_pieces->setText(QString::number(m_exercise.pieces));
    showExpected(m_exercise.expected);
}

void MixedNumberProblemsPanel::Check() { finish(checkMixedNumberProblems(m_exercise, entries())); }

} // namespace tamreen
