/*
 * Paints a row of answer marks above a line of text, and shows a line of praise that disappears by
 * itself. New marks come in through setTrack, which keeps a copy of them, restyles the line below
 * and asks for a repaint; paintEvent then places each mark with markRect. Both widgets report
 * changes to assistive technology through announce. The praise band has no state besides its text
 * and its timer, and showPraise and clearPraise keep those two in step.
 */
#include "practice/view/progress_marks.h"

#include "practice/feedback_texts.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tamreen {

namespace {

constexpr int kDiameter = 16;
constexpr int kGap = 6;
// Gaps stand only between marks, so there is one fewer of them: twelve marks take 12 * 16 + 11 * 6
// = 258 pixels.
constexpr int kRowWidth = MasteryTrack::kLength * kDiameter + (MasteryTrack::kLength - 1) * kGap;
// Leaves two pixels above and below a mark; markRect centres on that, (20 - 16) / 2 = 2.
constexpr int kRowHeight = kDiameter + 4;

void announce(QWidget *widget, QAccessible::Event what)
{
    QAccessibleEvent event(widget, what);
    QAccessible::updateAccessibility(&event);
}

// The points are fractions of the mark's square, so the check follows a change of kDiameter; the
// pen width does not.
void drawCheck(QPainter &p, const QRectF &r, const QColor &colour)
{
    QPen pen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.70);
    path.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.33);
    p.drawPath(path);
}

void drawCross(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QRectF in = r.adjusted(r.width() * 0.31, r.height() * 0.31, -r.width() * 0.31, -r.height() * 0.31);
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
}

} // namespace

ProgressMarks::ProgressMarks(QWidget *parent) : QWidget(parent), m_line(new QLabel(this))
{
    setObjectName(QStringLiteral("progressMarks"));
    m_line->setObjectName(QStringLiteral("masteryLine"));
    m_line->setTextFormat(Qt::PlainText);
    m_line->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The marks are painted, not laid out as widgets, so this space is what keeps the line from
    // sliding up over them.
    layout->addSpacing(kRowHeight);
    layout->addWidget(m_line);
    setAccessibleName(QString::fromUtf8(texts::kMarksAccessibleName));
    setTrack(MasteryTrack());
    setMinimumWidth(kRowWidth);
}

void ProgressMarks::setTrack(const MasteryTrack &track)
{
    m_marks = track.marks();
    m_line->setText(track.line());
    QFont font = m_line->font();
    font.setBold(track.mastered());
    m_line->setFont(font);
    // Green when mastered; otherwise the window's own text colour.
    QPalette palette;
    if (track.mastered()) {
        palette = m_line->palette();
        palette.setColor(QPalette::WindowText, rightColour());
    }
    // A default palette sets no colour of its own, so the label inherits again and the green of a
    // mastered skill does not stay behind for the next one.
    m_line->setPalette(palette);
    const QString summary = track.spokenSummary();
    // Showing the same track again must not make a screen reader repeat itself, so only a changed
    // summary is announced.
    if (summary != accessibleDescription()) {
        setAccessibleDescription(summary);
        announce(this, QAccessible::DescriptionChanged);
    }
    update();
}

QRect ProgressMarks::rowRect() const { return {0, 0, width(), kRowHeight}; }

QRect ProgressMarks::markRect(int index) const
{
    // Laid out from the leading end in logical coordinates, then mirrored for the reader.
    const QRect logical(index * (kDiameter + kGap), (kRowHeight - kDiameter) / 2, kDiameter, kDiameter);
    // In a row 258 wide, mark 1 has the logical left edge 22; right to left it lands at 258 - 22 -
    // 16 = 220.
    return QStyle::visualRect(layoutDirection(), rowRect(), logical);
}

void ProgressMarks::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < MasteryTrack::kLength; ++i) {
        const QRectF r = QRectF(markRect(i)).adjusted(1, 1, -1, -1);
        // Places beyond the answers given so far; this also keeps the index below inside the list.
        if (i >= m_marks.size()) {
            p.setPen(QPen(emptyColour(), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            continue;
        }
        switch (m_marks[i]) {
        case AnswerMark::Right:
            p.setPen(Qt::NoPen);
            p.setBrush(rightColour());
            p.drawEllipse(r);
            drawCheck(p, r, Qt::white);
            break;
        case AnswerMark::Wrong:
            p.setPen(Qt::NoPen);
            p.setBrush(wrongColour());
            p.drawEllipse(r);
            drawCross(p, r, Qt::white);
            break;
        case AnswerMark::RightAfterAnswer:
            p.setPen(QPen(rightColour(), 2.2));
            p.setBrush(Qt::NoBrush);
            // The pen straddles its path, so insetting by half its width of 2.2 gives the ring the
            // same outer size as the filled discs.
            p.drawEllipse(r.adjusted(1.1, 1.1, -1.1, -1.1));
            drawCheck(p, r, rightColour());
            break;
        }
    }
}

PraiseBand::PraiseBand(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("praiseBand"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    f.setBold(true);
    setFont(f);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour());
    setPalette(palette);
    // Measured after setFont, so the height reserved is that of the enlarged bold text.
    setMinimumHeight(fontMetrics().height() + 4);
    setAccessibleName(QString::fromUtf8(texts::kPraiseBandAccessibleName));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShownMs);
    connect(m_timer, &QTimer::timeout, this, &PraiseBand::clearPraise);
}

void PraiseBand::showPraise(const QString &text)
{
    if (text.isEmpty())
        return;
    setText(text);
    setAccessibleDescription(text);
    // A live region's news: the name of the band and its new text, as an alert.
    announce(this, QAccessible::NameChanged);
    announce(this, QAccessible::Alert);
    // Starting a running timer restarts it, so a second praise gets its full time rather than the
    // rest of the first one's.
    m_timer->start();
}

void PraiseBand::clearPraise()
{
    // Needed when the call does not come from the timer: a pending timeout would otherwise still
    // fire later.
    m_timer->stop();
    clear();
    setAccessibleDescription({});
}

} // namespace tamreen
