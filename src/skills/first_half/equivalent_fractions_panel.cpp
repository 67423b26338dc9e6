#include "skills/first_half/equivalent_fractions_panel.h"

#include "practice/view/widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamreen {
namespace {

const char *const kBoxNames[8] = {
    "بسط الكسر المكافئ الأول",  "مقام الكسر المكافئ الأول",  "بسط الكسر المكافئ الثاني",
    "مقام الكسر المكافئ الثاني", "بسط الكسر المكافئ الثالث", "مقام الكسر المكافئ الثالث",
    "البسط الناقص في السطر الثاني", "المقام الناقص في السطر الثالث",
};

// Digits only: lower than the Arabic font's line height, so three rows fit the screen.
constexpr int kBoxHeight = 46;
constexpr int kBoxWidth = 70;

QLabel *numberLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(exerciseFont(true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A fraction with one part typed and the other shown: `top` over a bar over `bottom`.
QWidget *partlyGivenFraction(QWidget *top, QWidget *bottom, QWidget *parent)
{
    auto *fraction = new QWidget(parent);
    auto *layout = new QVBoxLayout(fraction);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    top->setParent(fraction);
    bottom->setParent(fraction);
    auto *bar = new FractionBar(fraction);
    bar->setFixedWidth(kBoxWidth);
    layout->addWidget(top, 0, Qt::AlignHCenter);
    layout->addWidget(bar, 0, Qt::AlignHCenter);
    layout->addWidget(bottom, 0, Qt::AlignHCenter);
    fraction->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return fraction;
}

} // namespace

EquivalentFractionsPanel::EquivalentFractionsPanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f1"), QStringLiteral("Command1"), parent)
{
    namespace t = texts::equivalent_fractions;
    setTitle(QStringLiteral("Label8"), QString::fromUtf8(t::kTitle));

    for (int i = 0; i < 8; ++i) {
        m_boxes[i] = new AnswerBox(QStringLiteral("Tk1[%1]").arg(i), QString::fromUtf8(kBoxNames[i]));
        m_boxes[i]->setFixedSize(kBoxWidth, kBoxHeight);
        registerField(i, m_boxes[i]);
    }
    int equalsSigns = 0;
    auto equals = [&](QWidget *parent) {
        return new SignLabel(QString::fromUtf8(t::kEquals), QStringLiteral("Label12[%1]").arg(equalsSigns++), parent);
    };
    // Each row on its band; right to left, so what is added first stands at the right.
    auto row = [this](int number) {
        if (number > 1)
            body()->addWidget(new RowSeparator(this));
        auto *band = new BandFrame(this);
        auto *line = new QHBoxLayout(band);
        line->setContentsMargins(24, 2, 24, 2);
        line->setSpacing(16);
        body()->addWidget(band);
        return std::pair{band, line};
    };

    // Row 1: the given fraction = three answers.
    {
        auto [band, line] = row(1);
        m_given[0] = new FractionLabel(QStringLiteral("lk1[0]"), QStringLiteral("lk1[1]"), band);
        line->addWidget(m_given[0]);
        for (int pair = 0; pair < 3; ++pair) {
            line->addWidget(equals(band));
            line->addWidget(new AnswerFraction(m_boxes[2 * pair], m_boxes[2 * pair + 1], band));
        }
        line->addStretch(1);
    }
    // Row 2: the given fraction = a typed numerator over a shown denominator.
    {
        auto [band, line] = row(2);
        m_given[1] = new FractionLabel(QStringLiteral("lk1[2]"), QStringLiteral("lk1[3]"), band);
        line->addWidget(m_given[1]);
        line->addWidget(equals(band));
        m_rowTwoDenominator = numberLabel(QStringLiteral("lk1[6]"), band);
        line->addWidget(partlyGivenFraction(m_boxes[6], m_rowTwoDenominator, band));
        line->addStretch(1);
    }
    // Row 3: a shown numerator over a typed denominator = the given fraction.
    {
        auto [band, line] = row(3);
        m_rowThreeNumerator = numberLabel(QStringLiteral("lk1[7]"), band);
        line->addWidget(partlyGivenFraction(m_rowThreeNumerator, m_boxes[7], band));
        line->addWidget(equals(band));
        m_given[2] = new FractionLabel(QStringLiteral("lk1[4]"), QStringLiteral("lk1[5]"), band);
        line->addWidget(m_given[2]);
        line->addStretch(1);
    }

    setJudgingOrder(m_boxes);
}

void EquivalentFractionsPanel::Generate()
{
    m_exercise = generateEquivalentFractions(drawing());
    const auto &lk1 = m_exercise.shown;
    for (int f = 0; f < 3; ++f)
        m_given[f]->setFraction(QString::number(lk1[2 * f]), QString::number(lk1[2 * f + 1]));
    m_rowTwoDenominator->setText(QString::number(lk1[6]));
    m_rowThreeNumerator->setText(QString::number(lk1[7]));
    for (int i = 0; i < 8; ++i)
        m_boxes[i]->setExpectedAnswer(m_exercise.expected[i]);
}

void EquivalentFractionsPanel::Check()
{
    QStringList entries;
    for (AnswerBox *box : m_boxes)
        entries << box->text();
    finish(checkEquivalentFractions(m_exercise, entries));
}

} // namespace tamreen
