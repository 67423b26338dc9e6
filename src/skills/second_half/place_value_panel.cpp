#include "skills/second_half/place_value_panel.h"

#include "common/numbers.h"
#include "practice/view/widgets.h"
#include "skills/second_half/place_value_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include <algorithm>

namespace tamreen {
namespace {

using namespace place_value_texts;
const QColor kGreen(0, 255, 0);
const QColor kSeparatorBlue(0, 0, 192);

// Where each option button stands (row, column; column 0 is the right in the
// right-to-left screen): right column o(0), o(3), o(4), left column o(5), o(1), o(2).
struct Place {
    int row;
    int column;
};
constexpr Place kOptionPlaces[kPlaceCount] = {{0, 0}, {1, 1}, {2, 1}, {1, 0}, {2, 0}, {0, 1}};

// The place name beside an option button; pressing it selects that button, as
// pressing the name of a choice does everywhere else.
class PlaceName : public QLabel {
public:
    PlaceName(const QString &text, QRadioButton *button, QWidget *parent) : QLabel(text, parent), m_button(button) {}

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        m_button->setFocus(Qt::MouseFocusReason);
        m_button->click();
    }

private:
    QRadioButton *m_button;
};

QLabel *cell(const QString &objectName, int pointSize, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(2);
    label->setAlignment(Qt::AlignCenter);
    QFont font = exerciseFont(true);
    font.setPointSize(pointSize);
    label->setFont(font);
    // As tall as the Arabic font's line, so no digit or letter is ever clipped.
    const QFontMetrics metrics = label->fontMetrics();
    const int frame = 2 * label->frameWidth() + 2;
    const int widest = std::max(metrics.horizontalAdvance(QStringLiteral("8")),
                                metrics.horizontalAdvance(kSeparator.toString()));
    label->setFixedSize(widest + 30 + frame, metrics.height() + frame);
    label->setAutoFillBackground(true);
    return label;
}

void paintCell(QLabel *label, const QColor &background)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

} // namespace

PlaceValuePanel::PlaceValuePanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("F8"), QStringLiteral("Command12"), parent)
{
    takeConfirmButton();

    auto *title = new QLabel(kTitle.toString(), this);
    title->setObjectName(QStringLiteral("Label14"));
    title->setFont(exerciseFont(true));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    body()->addWidget(title);

    auto *halves = new QHBoxLayout;
    body()->addLayout(halves, 1);

    // Right half: the number, written left to right as numbers are, and the button.
    auto *numberHalf = new QVBoxLayout;
    auto *number = new QWidget(this);
    number->setObjectName(QStringLiteral("number"));
    number->setAccessibleName(kNumberName.toString());
    number->setLayoutDirection(Qt::LeftToRight);
    auto *cells = new QHBoxLayout(number);
    cells->setSpacing(4);
    for (int k = 0; k < kPlaceCount; ++k)
        m_cells[k] = cell(QStringLiteral("ss[%1]").arg(k), 24, number);
    QLabel *separator = m_cells[kSeparatorCell] = cell(QStringLiteral("ss[%1]").arg(kSeparatorCell), 20, number);
    separator->setText(kSeparator.toString());
    QPalette blue = separator->palette();
    blue.setColor(QPalette::Window, kSeparatorBlue);
    blue.setColor(QPalette::WindowText, Qt::white);
    separator->setPalette(blue);
    for (int k : {5, 4, 3})
        cells->addWidget(m_cells[k], 0, Qt::AlignTop);
    // The separator sits a little lower than the digits.
    auto *lower = new QVBoxLayout;
    lower->setContentsMargins(0, m_cells[0]->height() / 3, 0, 0);
    lower->addWidget(separator);
    cells->addLayout(lower);
    for (int k : {2, 1, 0})
        cells->addWidget(m_cells[k], 0, Qt::AlignTop);
    for (int k = 0; k < kPlaceCount; ++k)
        paintCell(m_cells[k], palette().color(QPalette::Button));
    numberHalf->addStretch(1);
    numberHalf->addWidget(number, 0, Qt::AlignHCenter);
    numberHalf->addSpacing(24);
    numberHalf->addWidget(confirmButton(), 0, Qt::AlignHCenter);
    numberHalf->addStretch(1);
    halves->addLayout(numberHalf, 1);

    // Left half: the option buttons, each with its place name at its left.
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(36);
    options->setVerticalSpacing(18);
    QFont nameFont = exerciseFont(false);
    nameFont.setPointSize(16);
    for (int i = 0; i < kPlaceCount; ++i) {
        const QString name = kPlaceNames[i].toString();
        m_options[i] = addOption(u"o", i, name);
        // A bigger circle than the desktop's, for a child's hand.
        m_options[i]->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 22px; height: 22px; }"));
        auto *label = new PlaceName(name, m_options[i], this);
        label->setObjectName(QStringLiteral("ll[%1]").arg(i));
        label->setFont(nameFont);
        auto *option = new QHBoxLayout;
        option->setSpacing(6);
        option->addWidget(m_options[i]);
        option->addWidget(label);
        option->addStretch(1);
        options->addLayout(option, kOptionPlaces[i].row, kOptionPlaces[i].column);
    }
    auto *optionHalf = new QVBoxLayout;
    optionHalf->addStretch(1);
    optionHalf->addLayout(options);
    optionHalf->addStretch(1);
    halves->addLayout(optionHalf, 1);

    // The chain runs from the hundreds to the thousandths, then to the button. A new
    // exercise starts with no choice, so a choice left from a right answer is never
    // counted again for the next digit.
    QList<QWidget *> order;
    for (int i = kPlaceCount - 1; i >= 0; --i)
        order << m_options[i];
    setJudgingOrder(order);
}

void PlaceValuePanel::Generate()
{
    m_exercise = generatePlaceValue(drawing());
    m_cells[0]->setProperty("ExpectedAnswer", m_exercise.expected);
    const double expected = ParseNumber(m_exercise.expected);
    setExpectedOption(u"o", expected >= 0 && expected < kPlaceCount && expected == std::floor(expected) ? int(expected) : -1);
    for (int k = 0; k < kPlaceCount; ++k) {
        m_cells[k]->setText(QString::number(m_exercise.digits[k]));
        m_cells[k]->setAccessibleName(m_cells[k]->text());
        paintCell(m_cells[k], palette().color(QPalette::Button));
    }
    QLabel *green = m_cells[m_exercise.greenPlace];
    paintCell(green, kGreen);
    green->setAccessibleName(green->text() + QLatin1Char(' ') + kGreenName.toString());
}

void PlaceValuePanel::Check() { finish(checkPlaceValue(m_exercise, checkedOption(u"o"))); }

} // namespace tamreen
