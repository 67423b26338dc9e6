#include "skills/first_half/add_subtract_fractions_panel.h"

#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

namespace tamreen {
namespace {

const char *const kBoxNames[4] = {"بسط ناتج الجمع", "مقام ناتج الجمع", "بسط ناتج الطرح", "مقام ناتج الطرح"};

} // namespace

AddSubtractFractionsPanel::AddSubtractFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F3"), QStringLiteral("Command3"), parent)
{
    namespace t = texts::add_subtract_fractions;
    setTitle(QStringLiteral("Label3"), QString::fromUtf8(t::kTitle));

    for (int p = 0; p < 4; ++p)
        m_fractions[p] = new FractionLabel(QStringLiteral("ap3[%1]").arg(2 * p), QStringLiteral("ap3[%1]").arg(2 * p + 1),
                                           this);
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new AnswerBox(QStringLiteral("Tk3[%1]").arg(i), QString::fromUtf8(kBoxNames[i]));
        m_boxes[i]->setFixedHeight(46);
        registerField(i, m_boxes[i]);
    }

    // Both rows in one grid so their signs and answers line up; column 0 is at the right.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(36);
    struct Row {
        int first;
        const char *sign;
        const char *signName;
        const char *equalsName;
    };
    const Row rows[2] = {{0, t::kPlus, "Label2[15]", "Label2[14]"}, {2, t::kMinus, "Label2[12]", "Label2[11]"}};
    for (int r = 0; r < 2; ++r) {
        const Row &row = rows[r];
        grid->addWidget(m_fractions[row.first], r, 0, Qt::AlignCenter);
        grid->addWidget(new SignLabel(QString::fromUtf8(row.sign), QString::fromLatin1(row.signName), this), r, 1);
        grid->addWidget(m_fractions[row.first + 1], r, 2, Qt::AlignCenter);
        grid->addWidget(new SignLabel(QString::fromUtf8(t::kEquals), QString::fromLatin1(row.equalsName), this), r, 3);
        grid->addWidget(new AnswerFraction(m_boxes[2 * r], m_boxes[2 * r + 1], this), r, 4, Qt::AlignCenter);
    }

    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    body()->addStretch(1);
    body()->addLayout(centred);
    body()->addStretch(2);

    setJudgingOrder(m_boxes);
}

void AddSubtractFractionsPanel::Generate()
{
    m_exercise = generateAddSubtractFractions(drawing());
    for (int p = 0; p < 4; ++p)
        m_fractions[p]->setFraction(QString::number(m_exercise.shown[2 * p]),
                                    QString::number(m_exercise.shown[2 * p + 1]));
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setExpectedAnswer(m_exercise.expected[i]);
}

void AddSubtractFractionsPanel::Check()
{
    QStringList entries;
    for (AnswerBox *box : m_boxes)
        entries << box->text();
    finish(checkAddSubtractFractions(m_exercise, entries));
}

} // namespace tamreen
