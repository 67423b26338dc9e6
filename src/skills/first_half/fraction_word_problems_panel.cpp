#include "skills/first_half/fraction_word_problems_panel.h"

#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
namespace {

const char *const kBoxNames[4] = {
    "بسط مجموع ما تصدق به", "مقام مجموع ما تصدق به", "بسط ما بقي من الشريط", "مقام ما بقي من الشريط",
};

constexpr int kNumberHeight = 34;

QLabel *sentence(const char *text, const QString &name, QWidget *parent, bool blue = false)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setFont(exerciseFont(false));
    if (blue) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(p);
    }
    return label;
}

} // namespace

FractionWordProblemsPanel::FractionWordProblemsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F2"), QStringLiteral("Command2"), parent)
{
    namespace t = texts::fraction_word_problems;
    setTitle(QStringLiteral("Label7"), QString::fromUtf8(t::kTitle));

    for (int p = 0; p < 4; ++p) {
        m_fractions[p] = new FractionLabel(QStringLiteral("ap4[%1]").arg(2 * p), QStringLiteral("ap4[%1]").arg(2 * p + 1),
                                           this);
        // Digits only, inside a sentence: lower than the Arabic line height, so four
        // lines of text and fractions fit the screen.
        m_fractions[p]->numerator()->setFixedHeight(kNumberHeight);
        m_fractions[p]->denominator()->setFixedHeight(kNumberHeight);
    }
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new AnswerBox(QStringLiteral("Tk4[%1]").arg(i), QString::fromUtf8(kBoxNames[i]));
        m_boxes[i]->setFixedHeight(46);
        registerField(i, m_boxes[i]);
    }
    // Right to left: in every line what is added first stands at the right.
    auto line = [this] {
        auto *l = new QHBoxLayout;
        l->setSpacing(10);
        body()->addLayout(l);
        return l;
    };
    auto equals = [this](const QString &name) { return new SignLabel(QString::fromUtf8(t::kEquals), name, this); };

    // Problem 1: the two shares and their sum.
    QHBoxLayout *l = line();
    l->addWidget(sentence(t::kGaveFirst, QStringLiteral("Label9"), this));
    l->addWidget(m_fractions[0]);
    l->addWidget(sentence(t::kGaveSecond, QStringLiteral("Label10"), this));
    l->addStretch(1);
    l = line();
    l->addWidget(m_fractions[1]);
    l->addWidget(sentence(t::kAskSum, QStringLiteral("Label11"), this));
    l->addStretch(1);
    l->addWidget(sentence(t::kSum, QStringLiteral("Label13"), this, true));
    l->addWidget(equals(QStringLiteral("Label2[1]")));
    l->addWidget(new AnswerFraction(m_boxes[0], m_boxes[1], this));

    body()->addSpacing(18);

    // Problem 2: the strip, the piece cut from it, what is left.
    l = line();
    l->addWidget(sentence(t::kStripLength, QStringLiteral("Label14"), this));
    l->addWidget(m_fractions[2]);
    l->addWidget(sentence(t::kCutFrom, QStringLiteral("Label15"), this));
    l->addWidget(m_fractions[3]);
    l->addWidget(sentence(t::kMetre, QStringLiteral("Label17"), this));
    l->addStretch(1);
    l = line();
    l->addWidget(sentence(t::kAskLeft, QStringLiteral("Label18"), this));
    l->addStretch(1);
    l->addWidget(sentence(t::kLeft, QStringLiteral("Label19"), this, true));
    l->addWidget(equals(QStringLiteral("Label2[0]")));
    l->addWidget(new AnswerFraction(m_boxes[2], m_boxes[3], this));
    body()->addStretch(1);

    setJudgingOrder(m_boxes);
}

void FractionWordProblemsPanel::Generate()
{
    m_exercise = generateFractionWordProblems(drawing());
    for (int p = 0; p < 4; ++p)
        m_fractions[p]->setFraction(QString::number(m_exercise.shown[2 * p]),
                                    QString::number(m_exercise.shown[2 * p + 1]));
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setExpectedAnswer(m_exercise.expected[i]);
}

void FractionWordProblemsPanel::Check()
{
    QStringList entries;
    for (AnswerBox *box : m_boxes)
        entries << box->text();
    finish(checkFractionWordProblems(m_exercise, entries));
}

} // namespace tamreen
