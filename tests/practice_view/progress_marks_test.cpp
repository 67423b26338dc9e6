/*
 * Checks a row of answer marks with a line of text below it, and a band that shows praise for a
 * short time. The tests record answers into a track, oldest first, hand the track to the widget,
 * then read back mark rectangles, texts and accessible strings. Colours inside the marks are read
 * from pixels of a grabbed image. Where geometry or pixels matter, the widget is first sized and
 * shown and its events are processed, because the layout is not settled before that.
 */
#include "practice/view/progress_marks.h"

#include "support/contrast.h"
#include "support/panel_look.h"

#include <QImage>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;
using M = AnswerMark;

namespace {

// Each channel may differ by up to 39, so 200 against 239 passes and 200 against 240 fails. The
// slack absorbs blended edge pixels; alpha is not compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// List order is answer order: the first entry is recorded first and so becomes the oldest mark,
// index 0.
MasteryTrack trackOf(const QList<AnswerMark> &marks)
{
    MasteryTrack track;
    for (AnswerMark m : marks)
        track.record(m);
    return track;
}

// The colour at a point given in the widget's coordinates, whatever the scale.
QColor at(const QImage &image, QPoint point)
{
    // A grabbed image has more pixels than the widget has points when the screen is scaled. At a
    // ratio of 1.5, point (10, 4) is read from pixel (15, 6).
    return image.pixelColor((QPointF(point) * image.devicePixelRatio()).toPoint());
}

// The colour inside a mark, away from its check or cross: a filled mark shows its
// fill there, a hollow one the window behind it.
QColor insideOf(const QImage &image, const QRect &mark)
{
    // A quarter of the way down the middle column: a mark with its top at 8 and a height of 20 is
    // sampled at y 13.
    return at(image, {mark.center().x(), mark.top() + mark.height() / 4});
}

} // namespace

TEST(ProgressMarks, TwelveMarksRunFromTheOldestAtTheRightFilledOrHollowByAnswer)
{
    ProgressMarks marks;
    marks.setTrack(trackOf({M::Right, M::Wrong, M::RightAfterAnswer}));
    marks.resize(marks.sizeHint());
    marks.show();
    QApplication::processEvents();
    // The comparisons below hold for a right-to-left layout, so the test stops here if the widget
    // has another direction.
    ASSERT_TRUE(marks.isRightToLeft());

    for (int i = 1; i < MasteryTrack::kLength; ++i) {
        // QRect::right() is the last column inside the rectangle, so the strict comparison means
        // that neighbours share no pixel column.
        EXPECT_LT(marks.markRect(i).right(), marks.markRect(i - 1).left()) << i;
        EXPECT_TRUE(marks.rect().contains(marks.markRect(i))) << i;
    }
    const QImage image = marks.grab().toImage();
    const QColor window = marks.palette().color(QPalette::Window);
    EXPECT_TRUE(near(insideOf(image, marks.markRect(0)), ProgressMarks::rightColour()));
    EXPECT_TRUE(near(insideOf(image, marks.markRect(1)), ProgressMarks::wrongColour()));
    EXPECT_TRUE(near(insideOf(image, marks.markRect(2)), window)); // seen the answer: hollow
    EXPECT_TRUE(near(insideOf(image, marks.markRect(3)), window)); // none yet: hollow
    // The two hollow kinds differ too: a green check in one, nothing in the other.
    const QColor middleSeen = at(image, marks.markRect(2).center() + QPoint(0, 2));
    // Asks just for a difference from the window, so the exact shade of the check is left open.
    EXPECT_FALSE(near(middleSeen, window));
    EXPECT_TRUE(near(at(image, marks.markRect(3).center()), window));

    // A left-to-right widget puts the oldest at the left.
    marks.setLayoutDirection(Qt::LeftToRight);
    // No events are processed after the change of direction, so markRect() has to give the new
    // places at once.
    EXPECT_LT(marks.markRect(0).right(), marks.markRect(1).left());
}

TEST(ProgressMarks, ColoursStandOutFromTheWindowByFourAndAHalf)
{
    ProgressMarks marks;
    PraiseBand band;
    const QColor window = marks.palette().color(QPalette::Window);
    for (const QColor &c : {ProgressMarks::rightColour(), ProgressMarks::wrongColour(), ProgressMarks::emptyColour(),
                            PraiseBand::colour()})
        EXPECT_GE(contrast(c, window), 4.5) << c.name().toStdString();
    // Ten right answers reach the goal that the line names, 10 of the last 12, so the contrast
    // measured next is that of the mastery colour.
    marks.setTrack(trackOf(QList<AnswerMark>(10, M::Right)));
    // Asking through foregroundRole() measures the colour the label really draws with, even if it
    // is set to use another palette role.
    EXPECT_GE(contrast(marks.line()->palette().color(marks.line()->foregroundRole()), window), 4.5);
    EXPECT_GE(contrast(band.palette().color(band.foregroundRole()), window), 4.5);
}

TEST(ProgressMarks, TheLineAndWhatAScreenReaderHearsFollowTheTrack)
{
    ProgressMarks marks;
    EXPECT_EQ(marks.accessibleName(), QStringLiteral("تقدمك في هذه المهارة"));
    EXPECT_EQ(marks.line()->text(), QStringLiteral("أجب لترى تقدمك هنا"));
    EXPECT_FALSE(marks.line()->font().bold());

    // Ten answers leave two of the twelve places empty, yet the texts still speak of the last 12;
    // the empty places count neither as right nor as wrong.
    marks.setTrack(trackOf(QList<AnswerMark>(8, M::Right) + QList<AnswerMark>(2, M::Wrong)));
    EXPECT_EQ(marks.accessibleDescription(), QStringLiteral("٨ من آخر ١٢ صحيحة، ٢ خطأ"));
    EXPECT_EQ(marks.line()->text(), QStringLiteral("٨ من آخر ١٢ — واصل حتى تصل إلى ١٠"));

    // The wrong answers come first, and 2 + 10 fills the twelve places exactly, so nothing has
    // dropped out of the track.
    const MasteryTrack mastered = trackOf(QList<AnswerMark>(2, M::Wrong) + QList<AnswerMark>(10, M::Right));
    marks.setTrack(mastered);
    EXPECT_EQ(marks.line()->text(), QStringLiteral("١٠ من آخر ١٢ — أتقنت هذه المهارة"));
    EXPECT_EQ(marks.accessibleDescription(), QStringLiteral("١٠ من آخر ١٢ صحيحة، ٢ خطأ — أتقنت هذه المهارة"));
    EXPECT_TRUE(marks.line()->font().bold());
    // Back below mastery, the line takes the window's colour again.
    marks.setTrack(trackOf({M::Wrong}));
    // Compared with the application's palette, not the widget's own, so a mastery colour left
    // behind in the label would show up.
    EXPECT_EQ(marks.line()->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));

    // Shown at its own size, the longest line is not cut.
    marks.setTrack(mastered);
    // The size hint is taken after the mastery text is set, since that text is bold and needs more
    // room than the plain one.
    marks.resize(marks.sizeHint());
    marks.show();
    QApplication::processEvents();
    const QSize text = marks.line()->fontMetrics().size(0, marks.line()->text());
    EXPECT_GE(marks.line()->contentsRect().width(), text.width());
    EXPECT_GE(marks.line()->geometry().top(), marks.markRect(0).bottom());
}

TEST(PraiseBand, ShowsALineForTwoSecondsAndGivesItToScreenReaders)
{
    PraiseBand band;
    // Measured before any text is shown, to compare with the height once a line is up.
    const int emptyHeight = band.sizeHint().height();
    band.showPraise(QString()); // no praise due: nothing happens
    EXPECT_FALSE(band.isShowingPraise());
    EXPECT_FALSE(band.timer()->isActive());

    const QString line = QStringLiteral("أحسنت، صححت إجابتك!");
    band.showPraise(line);
    EXPECT_EQ(band.text(), line);
    EXPECT_EQ(band.accessibleDescription(), line);
    EXPECT_TRUE(band.timer()->isActive());
    EXPECT_TRUE(band.timer()->isSingleShot());
    EXPECT_EQ(band.timer()->interval(), 2000);
    EXPECT_EQ(band.sizeHint().height(), emptyHeight); // the window does not jump

    // Called directly so that the test need not wait. The timer is still running at this point, so
    // clearing must stop it as well as empty the band.
    band.clearPraise(); // what the timer does when the two seconds are over
    EXPECT_FALSE(band.isShowingPraise());
    EXPECT_FALSE(band.timer()->isActive());
    EXPECT_TRUE(band.accessibleDescription().isEmpty());
}

TEST(ProgressMarks, LookOfEveryKindOfMarkAndAPraiseLine)
{
    // The frame is the parent of every widget made below and deletes them when it goes out of
    // scope.
    QWidget frame;
    auto *layout = new QVBoxLayout(&frame);
    // From nothing answered to nearly all right: an empty track, five mixed answers, a full track
    // of 2 + 9 + 1, and a full track with 11 right.
    const QList<AnswerMark> tracks[] = {
        {},
        {M::Wrong, M::Right, M::RightAfterAnswer, M::Wrong, M::Right},
        QList<AnswerMark>(2, M::Wrong) + QList<AnswerMark>(9, M::Right) + QList<AnswerMark>{M::RightAfterAnswer},
        QList<AnswerMark>(1, M::Wrong) + QList<AnswerMark>(11, M::Right),
    };
    for (const QList<AnswerMark> &t : tracks) {
        auto *marks = new ProgressMarks(&frame);
        marks->setTrack(trackOf(t));
        layout->addWidget(marks);
    }
    auto *band = new PraiseBand(&frame);
    band->showPraise(QStringLiteral("مبروك! أتقنت هذه المهارة"));
    layout->addWidget(band);
    frame.resize(frame.sizeHint() + QSize(40, 0));
    frame.show();
    QApplication::processEvents();
    // mapTo() turns each widget's own corner into frame coordinates, so that its whole area can be
    // tested against the frame.
    for (ProgressMarks *marks : frame.findChildren<ProgressMarks *>())
        EXPECT_TRUE(frame.rect().contains(QRect(marks->mapTo(&frame, QPoint()), marks->size())));
    saveShot(frame, QStringLiteral("progress_marks.png"));
}
