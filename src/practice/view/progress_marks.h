#pragma once

#include "practice/mastery.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

class QTimer;

namespace tamreen {

// The last twelve answers of one skill as twelve small round marks in a row, with the
// mastery line under them. Time runs the way the child reads: the oldest answer at the
// leading end (the right, in Arabic), each new answer at the trailing end of those
// before it, empty places after them. The marks differ in shape as well as in colour:
// right is a filled green disc with a check, wrong a filled red disc with a cross, a
// right answer after seeing the full answer a green ring with a check, no answer yet a
// thin grey ring.
class ProgressMarks : public QWidget {
    Q_OBJECT
public:
    explicit ProgressMarks(QWidget *parent = nullptr);

    void setTrack(const MasteryTrack &track);
    const QList<AnswerMark> &marks() const { return m_marks; }
    QLabel *line() const { return m_line; }
    // Where mark i (0: oldest) is drawn, in this widget's coordinates.
    QRect markRect(int index) const;

    static QColor rightColour() { return {0, 120, 0}; }
    static QColor wrongColour() { return {190, 0, 0}; }
    static QColor emptyColour() { return {100, 100, 100}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect rowRect() const;

    QList<AnswerMark> m_marks;
    QLabel *m_line;
};

// A line of praise shown for about two seconds in a calm colour, then gone; a screen
// reader hears it when it comes. It keeps its height while empty, so the window does
// not jump.
class PraiseBand : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 2000;

    explicit PraiseBand(QWidget *parent = nullptr);

    // An empty text changes nothing: no praise was due.
    void showPraise(const QString &text);
    // What the timer does at the end of the two seconds.
    void clearPraise();
    bool isShowingPraise() const { return !text().isEmpty(); }
    QTimer *timer() const { return m_timer; }

    static QColor colour() { return {0, 84, 128}; }

private:
    QTimer *m_timer;
};

} // namespace tamreen
