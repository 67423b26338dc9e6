/*
 * Provides the widgets that exercises are drawn with and the red frame that marks a wrong answer.
 * Labels, fractions and signs share one exercise font, and the compound ones build their parts as
 * children and set an accessible name for the whole value. Typed answers are turned into western
 * digits as they are entered. Pictures and bands paint from a cached pixmap that is redrawn when
 * the size or pixel ratio changes. A mark is a child widget laid over its field: markWrong() adds
 * it, and clearWrongMark() or a change in the field takes it away and restores the field's
 * description.
 */
#include "practice/view/widgets.h"

#include "practice/view/panel_texts.h"

#include <QAbstractButton>
#include <QEvent>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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
    setFont(exerciseFont(true));
    setAlignment(Qt::AlignCenter);
    // Numbers are typed and read left to right, even in a right-to-left screen.
    setLayoutDirection(Qt::LeftToRight);
    setMaxLength(32);
    // textEdited reports typing but not setText(), so the correction below does not call this
    // handler again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString western = westernDigits(text);
        if (western != text) {
            // setText() moves the cursor to the end. Each character is replaced by exactly one
            // other, so the saved position still fits and typing in the middle of a number goes on
            // undisturbed.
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
    setEditable(false);
    setFont(exerciseFont(false));
    // The list grows to fit its longest entry, also when the entries are replaced later.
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

void PictureBox::paintEvent(QPaintEvent *)
{
    // Rendered once per size and kept: a verdict repaints the panel, and drawing an
    // SVG with its letters anew each time costs milliseconds.
    const qreal ratio = devicePixelRatioF();
    // The cache is measured in device pixels: a 100 x 80 box at ratio 2 needs a 200 x 160 pixmap.
    // The first paint finds a null pixmap, whose size differs, and so fills it.
    if (m_cache.size() != size() * ratio || m_cache.devicePixelRatio() != ratio) {
        m_cache = QPixmap(size() * ratio);
        // Set before the painter opens, so that drawing uses the widget's logical coordinates at
        // any ratio.
        m_cache.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
        m_cache.fill(Qt::transparent);
        QPainter painter(&m_cache);
        painter.setRenderHint(QPainter::Antialiasing);
        // Stretched to the box but keeping its proportions: a squashed angle would
        // mislead the child about its size.
        QSizeF picture = m_renderer->viewBoxF().size();
        // Without a view box there are no proportions to keep, and the whole box is used.
        if (picture.isEmpty())
            picture = QSizeF(size());
        // A 200 x 100 picture in a 100 x 100 box scales to 100 x 50 and is then centred, starting
        // at y = 25.
        const QSizeF fitted = picture.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        m_renderer->render(&painter, QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                                            fitted));
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

BandFrame::BandFrame(QWidget *parent) : QWidget(parent) {}

void BandFrame::paintEvent(QPaintEvent *)
{
    // The dashed, antialiased outline is drawn once per size and kept.
    const qreal ratio = devicePixelRatioF();
    // The colours are constant, so size and pixel ratio are all that can outdate the cache.
    if (m_cache.size() != size() * ratio || m_cache.devicePixelRatio() != ratio) {
        m_cache = QPixmap(size() * ratio);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter painter(&m_cache);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 0, 160));
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.setBrush(QColor(255, 255, 235));
        // The inset of 2 keeps the outline, which reaches 0.75 to either side of its path, inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

RowSeparator::RowSeparator(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}

namespace {

// Drawn over its field, so the field keeps its own look and size; clicks pass through.
class WrongFrame : public QWidget {
public:
    // The field owns the frame as its child. Its description is saved here, before the body
    // replaces it, so that remove() can put it back.
    explicit WrongFrame(QWidget *field) : QWidget(field), m_description(field->accessibleDescription())
    {
        setObjectName(QStringLiteral("wrongMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
        // The frame is in no layout, so it has to watch the field's resizing to keep covering it.
        field->installEventFilter(this);
        field->setAccessibleDescription(panel_texts::kWrongBox.toString());
        // Any edit of the field takes the mark away.
        const auto drop = [field] { clearWrongMark(field); };
        // These signals also report changes made by code, not only by the user. With the frame as
        // context object, the connections end when it is deleted.
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            connect(edit, &QLineEdit::textChanged, this, drop);
        else if (auto *list = qobject_cast<QComboBox *>(field))
            connect(list, &QComboBox::currentIndexChanged, this, drop);
        else if (auto *button = qobject_cast<QAbstractButton *>(field))
            connect(button, &QAbstractButton::toggled, this, drop);
        // A child created after its parent is already on screen stays hidden until it is shown.
        show();
        raise();
    }

    // Can run inside a signal this frame is connected to, so deletion waits for the event loop.
    // Hiding at once makes wrongFrame() pass over it, and the description is already restored, so
    // the same field can be marked again straight away with a new frame.
    void remove()
    {
        auto *field = parentWidget();
        field->removeEventFilter(this);
        field->setAccessibleDescription(m_description);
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
    QString m_description;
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

// A null or unmarked field is simply left alone, so callers need not check first.
void clearWrongMark(QWidget *field)
{
    if (WrongFrame *frame = wrongFrame(field))
        frame->remove();
}

bool isMarkedWrong(const QWidget *field) { return wrongFrame(field) != nullptr; }

} // namespace tamreen
