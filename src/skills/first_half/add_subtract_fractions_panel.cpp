/*
 * Lays out a sum row and a difference row, fills them from a generated exercise and judges the
 * typed fractions. The constructor creates the labels and boxes once; Generate only replaces their
 * numbers and the stored exercise, which Check then reads, so an exercise has to be generated
 * before an answer is judged.
 */
#include "skills/first_half/add_subtract_fractions_panel.h"

#include "skills/first_half/add_subtract_fractions_texts.h"

namespace tamreen {

AddSubtractFractionsPanel::AddSubtractFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F3"), QStringLiteral("Command3"), parent)
{
    namespace t = add_subtract_fractions_texts;
    setTitle(QStringLiteral("Label3"), t::kTitle);

    // Both rows in one grid so their signs and answers line up; column 0 is at the right.
    QGridLayout *grid = addCentredGrid(28, 36);
    struct Row {
        QStringView sign;
        const char *signName;
        const char *equalsName;
    };
    const Row rows[2] = {{t::kPlus, "Label2[15]", "Label2[14]"}, {t::kMinus, "Label2[12]", "Label2[11]"}};
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 2; ++k) {
            // p counts fractions across both rows and covers the labels 2p and 2p + 1: the second
            // fraction of the difference has r = 1 and k = 1, so p = 3 and labels 6 and 7.
            const int p = 2 * r + k;
            m_fractions[p] = fraction(arrayName(u"ap3", 2 * p), arrayName(u"ap3", 2 * p + 1));
        }
        grid->addWidget(m_fractions[2 * r], r, 0, Qt::AlignCenter);
        grid->addWidget(sign(rows[r].sign, QString::fromLatin1(rows[r].signName)), r, 1);
        grid->addWidget(m_fractions[2 * r + 1], r, 2, Qt::AlignCenter);
        grid->addWidget(sign(t::kEquals, QString::fromLatin1(rows[r].equalsName)), r, 3);
        // Row r owns boxes 2r and 2r + 1, the same pairing checkAddSubtractFractions uses for its
        // entries.
        grid->addWidget(addAnswerFraction(u"Tk3", 2 * r, t::kBoxNames[2 * r], t::kBoxNames[2 * r + 1]), r, 4,
                        Qt::AlignCenter);
    }

    setJudgingOrder(boxesByIndex());
}

void AddSubtractFractionsPanel::Generate()
{
    m_exercise = generateAddSubtractFractions(drawing());
    for (int p = 0; p < 4; ++p)
        m_fractions[p]->setFraction(QString::number(m_exercise.shown[2 * p]),
                                    QString::number(m_exercise.shown[2 * p + 1]));
    showExpected(m_exercise.expected);
}

void AddSubtractFractionsPanel::Check() { finish(checkAddSubtractFractions(m_exercise, entries())); }

} // namespace tamreen
