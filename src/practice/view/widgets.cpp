#include "practice/view/widgets.h"

#include "practice/view/panel_texts.h"

#include <QAbstractButton>
#include <QEvent>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace tamreen {

// Starts from the application font, so the family follows the application and only size and weight
// are set here.
QFont exerciseFont(bool bold)
{
    QFont font = QApplication::font();
    font.setPointSize(18);
    font.setBold(bold);
    return font;
}

void ChangeLabel::setText(const QString &text)
{
    // Setting the same text again emits nothing. QLabel::setText is not virtual, so a call through
    // a QLabel pointer bypasses this function and its signal.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    emit textChanged(text);
}

AnswerBox::AnswerBox(const QString &objectName, const QString &accessibleName, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setAccessibleDescription(panel_texts::kBoxHelp.toString());
    setFont(exerciseFont(true));
    setAlignment(Qt::AlignCenter);
    // Numbers are typed and read left to right, even in a right-to-left screen.
    setLayoutDirection(Qt::LeftToRight);
    setMaxLength(32);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString western = westernDigits(text);
        if (western != text) {
            const int cursor = cursorPosition();
            setText(western);
            setCursorPosition(cursor);
        }
    });
}

// Maps Arabic-Indic digits, their extended (Persian) forms and the Arabic decimal separator; other
// characters pass unchanged. U+0663 U+066B U+0665 becomes "3.5": 0x0663 - 0x0660 is 3, the
// separator turns into a point, and 0x0665 - 0x0660 is 5.
QString AnswerBox::westernDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u == 0x066B)
            c = QLatin1Char('.');
    }
    return out;
}

SignLabel::SignLabel(const QString &text, const QString &objectName, QWidget *parent) : QLabel(parent)
{
    setObjectName(objectName);
    // U+2066 ... U+2069 isolates the text as left to right, so "<===" keeps pointing left.
    setText(QChar(0x2066) + text + QChar(0x2069));
    setFont(exerciseFont(true));
    setAlignment(Qt::AlignCenter);
    // The accessible name is the bare sign, whereas text() now includes the two isolate
    // characters.
    setAccessibleName(text);
}

FractionBar::FractionBar(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(3);
    setMinimumWidth(40);
    // The bar has no frame and is nothing but its background. Without auto-fill a child widget
    // would not paint its Window colour and the bar would be invisible.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

namespace {
QLabel *numberLabel(const QString &name, bool bold, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(exerciseFont(bold));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

FractionLabel::FractionLabel(const QString &numeratorName, const QString &denominatorName, QWidget *parent,
                             bool bold)
    : QWidget(parent), m_numerator(numberLabel(numeratorName, bold, this)),
      m_denominator(numberLabel(denominatorName, bold, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    layout->addWidget(m_numerator);
    // Added without an alignment, the bar stretches to the width of the wider term, and its own
    // minimum keeps it at 40 or more.
    layout->addWidget(new FractionBar(this));
    layout->addWidget(m_denominator);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FractionLabel::setFraction(const QString &numerator, const QString &denominator)
{
    m_numerator->setText(numerator);
    m_denominator->setText(denominator);
    // Gives the fraction one readable name, such as "3/4", instead of two unrelated numbers.
    setAccessibleName(numerator + QLatin1Char('/') + denominator);
}

MixedNumberLabel::MixedNumberLabel(const QString &wholeName, const QString &numeratorName,
                                   const QString &denominatorName, QWidget *parent)
    : QWidget(parent), m_whole(numberLabel(wholeName, true, this)),
      m_fraction(new FractionLabel(numeratorName, denominatorName, this))
{
    // A mixed number reads as it is written in the textbook, whole part left of the
    // fraction, even inside a right-to-left row.
    setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_whole);
    layout->addWidget(m_fraction);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MixedNumberLabel::setMixed(const QString &whole, const QString &numerator, const QString &denominator)
{
    m_whole->setText(whole);
    m_fraction->setFraction(numerator, denominator);
    // Whole 2 with 3 over 4 is named "2 3/4"; the inner fraction keeps its own name "3/4".
    setAccessibleName(whole + QLatin1Char(' ') + numerator + QLatin1Char('/') + denominator);
}

// Takes over two existing boxes, which must not be null: they become children of this widget and
// are deleted with it. Only their width is fixed here, so a height set earlier remains.
AnswerFraction::AnswerFraction(AnswerBox *numerator, AnswerBox *denominator, QWidget *parent)
    : QWidget(parent), m_numerator(numerator), m_denominator(denominator)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    numerator->setParent(this);
    denominator->setParent(this);
    numerator->setFixedWidth(70);
    denominator->setFixedWidth(70);
    layout->addWidget(numerator, 0, Qt::AlignHCenter);
    auto *bar = new FractionBar(this);
    bar->setFixedWidth(70);
    layout->addWidget(bar, 0, Qt::AlignHCenter);
    layout->addWidget(denominator, 0, Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ChoiceList::ChoiceList(const QString &objectName, const QString &accessibleName, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setAccessibleDescription(panel_texts::kListHelp.toString());
    setEditable(false);
    setFont(exerciseFont(false));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ChoiceList::setEntries(const QStringList &entries)
{
    clear();
    addItems(entries);
    // Adding items to an empty combo box selects the first one, which would look like an answer
    // already given.
    setCurrentIndex(-1);
}

PictureBox::PictureBox(const QString &resource, const QString &objectName, const QString &accessibleName,
                       QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(resource, this))
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The fallback size keeps room in the layout when the SVG has no usable size of its own.
QSize PictureBox::sizeHint() const
{
    const QSize natural = m_renderer->defaultSize();
    return natural.isValid() ? natural : QSize(160, 120);
}

bool PictureBox::isValid() const { return m_renderer->isValid(); }

namespace {
// Draws `paint` into `cache` once per size and pixel ratio and shows the cache: a
// verdict repaints the panel, and drawing an SVG with its letters or an antialiased
// dashed outline anew each time costs milliseconds.
template <typename Paint>
void paintCached(QWidget *widget, QPixmap &cache, Paint paint)
{
    const qreal ratio = widget->devicePixelRatioF();
    if (cache.size() != widget->size() * ratio || cache.devicePixelRatio() != ratio) {
        cache = QPixmap(widget->size() * ratio);
        cache.setDevicePixelRatio(ratio);
        cache.fill(Qt::transparent);
        QPainter painter(&cache);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QPainter(widget).drawPixmap(0, 0, cache);
}
} // namespace

void PictureBox::paintEvent(QPaintEvent *)
{
    paintCached(this, m_cache, [this](QPainter &painter) {
        // Stretched to the box but keeping its proportions: a squashed angle would
        // mislead the child about its size.
        QSizeF picture = m_renderer->viewBoxF().size();
        if (picture.isEmpty())
            picture = QSizeF(size());
        const QSizeF fitted = picture.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        m_renderer->render(&painter, QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                                            fitted));
    });
}

BandFrame::BandFrame(QWidget *parent) : QWidget(parent) {}

void BandFrame::paintEvent(QPaintEvent *)
{
    paintCached(this, m_cache, [this](QPainter &painter) {
        QPen pen(QColor(0, 0, 160));
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.setBrush(QColor(255, 255, 235));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
    });
}

RowSeparator::RowSeparator(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}

namespace {

// The controls a mark stands for: the field itself, or the boxes of a whole entry
// (an answer fraction) that is marked as one.
QList<QWidget *> markedControls(QWidget *field)
{
    QList<QWidget *> controls;
    if (qobject_cast<AnswerFraction *>(field)) {
        for (QLineEdit *box : field->findChildren<QLineEdit *>())
            controls << box;
    }
    if (controls.isEmpty())
        controls << field;
    return controls;
}

// Drawn over its field, so the field keeps its own look and size; clicks pass through.
class WrongFrame : public QWidget {
public:
    explicit WrongFrame(QWidget *field) : QWidget(field)
    {
        for (QWidget *control : markedControls(field))
            m_controls << control;
        setObjectName(QStringLiteral("wrongMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
        field->installEventFilter(this);
        const auto drop = [field] { clearWrongMark(field); };
        for (QWidget *control : markedControls(field)) {
            m_descriptions << control->accessibleDescription();
            control->setAccessibleDescription(panel_texts::kWrongBox.toString());
            // Any edit of the field takes the mark away.
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                connect(edit, &QLineEdit::textChanged, this, drop);
            else if (auto *list = qobject_cast<QComboBox *>(control))
                connect(list, &QComboBox::currentIndexChanged, this, drop);
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                connect(button, &QAbstractButton::toggled, this, drop);
        }
        show();
        raise();
    }

    void remove()
    {
        auto *field = parentWidget();
        field->removeEventFilter(this);
        for (qsizetype i = 0; i < m_controls.size(); ++i)
            if (m_controls[i])
                m_controls[i]->setAccessibleDescription(m_descriptions.value(i));
        hide();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The event is only observed; returning false lets the field handle it as usual.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(QColor(220, 0, 0));
        pen.setWidth(3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Half the pen width of 3 is taken off on each side, so the line fills the outer 3 pixels
        // and is not cut off.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }

private:
    QList<QPointer<QWidget>> m_controls;
    QStringList m_descriptions;
};

WrongFrame *wrongFrame(const QWidget *field)
{
    if (!field)
        return nullptr;
    // isHidden() tells whether the frame itself was hidden, not whether it is on screen, so a mark
    // inside a hidden panel still counts. WrongFrame declares no Q_OBJECT, hence dynamic_cast.
    for (QObject *child : field->children())
        if (auto *frame = dynamic_cast<WrongFrame *>(child); frame && !frame->isHidden())
            return frame;
    return nullptr;
}

} // namespace

void markWrong(QWidget *field)
{
    // A second frame would save the wrong-answer description as the field's original one, so a
    // marked field is left as it is.
    if (field && !wrongFrame(field))
        new WrongFrame(field);
}

void clearWrongMark(QWidget *field)
{
    if (WrongFrame *frame = wrongFrame(field))
        frame->remove();
    // A box clears the mark of the whole entry it belongs to.
    QWidget *parent = field ? field->parentWidget() : nullptr;
    if (qobject_cast<AnswerFraction *>(parent))
        if (WrongFrame *frame = wrongFrame(parent))
            frame->remove();
}

bool isMarkedWrong(const QWidget *field)
{
    if (wrongFrame(field))
        return true;
    // A box of an entry marked as a whole.
    const QWidget *parent = field ? field->parentWidget() : nullptr;
    return qobject_cast<const AnswerFraction *>(parent) && wrongFrame(parent);
}

} // namespace tamreen
