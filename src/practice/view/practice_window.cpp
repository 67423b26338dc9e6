#include "practice/view/practice_window.h"

#include "files/data_files.h"
#include "practice/texts.h"
#include "practice/view/panel_texts.h"
#include "practice/view/progress_marks.h"
#include "practice/view/solution_view.h"
#include "practice/view/widgets.h"

#include "platform/message_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

namespace tamreen {
namespace {
const char kWindowTitle[] = "صف رابع";
const char kGreeting[] = "اهلا بك يا";
const char kExit[] = "خروج";

QLabel *placedLabel(QWidget *parent, const char *objectName, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setGeometry(place);
    return label;
}

// The skill list. Arrow keys and the wheel on the closed list move through the skills
// one by one, each shown as it is reached; while the child browses so, the focus stays
// in the list instead of jumping into every exercise passed on the way.
class SkillList : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool browsing() const { return m_browsing; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool before = m_browsing;
        m_browsing = true;
        QComboBox::keyPressEvent(event);
        m_browsing = before;
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const bool before = m_browsing;
        m_browsing = true;
        QComboBox::wheelEvent(event);
        m_browsing = before;
    }

private:
    bool m_browsing = false;
};

void colour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

PracticeWindow::PracticeWindow(const PracticeWindowLayout &layout, SkillsClient &client, Messages &messages,
                               RandomSource &random, DataFile &skillNames, const PanelFactory &panels,
                               QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_layout(layout), m_messages(messages),
      m_verdictMessages(*this, messages), m_skillNames(skillNames), m_drawing(random),
      m_session(client, m_verdictMessages, *this, m_drawing, layout.skillOffset), m_coach(random)
{
    setObjectName(layout.objectName);
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setAccessibleName(QString::fromUtf8(kWindowTitle));
    setModal(true);
    setFixedSize(windowSize(layout));
    move(twips(75), twips(330));
    keepOnScreen(this);
    setAutoFillBackground(true);
    // A thin frame keeps the borderless window apart from the login screen behind it.
    setStyleSheet(QStringLiteral("QDialog#%1 { border: 1px solid #8090a0; }").arg(layout.objectName));

    // The window as its layout places it, right of the column where the marks, the
    // praise and the solution button stand.
    auto *part = new QWidget(this);
    part->setObjectName(QStringLiteral("layoutArea"));
    part->setGeometry(kSideWidth, 0, layout.size.width(), layout.size.height());

    auto *greeting = placedLabel(part, "Label1", QString::fromUtf8(kGreeting), layout.greeting);
    QFont identityFont = exerciseFont(true);
    identityFont.setPointSize(13);
    greeting->setFont(identityFont);
    // Wider towards the window's edge, never into the name's box, and hugging the name.
    greeting->setGeometry(layout.greeting.adjusted(0, -4, 40, 8));
    greeting->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);

    m_l = new ChangeLabel(part);
    m_l->setObjectName(QStringLiteral("l"));
    // Right-aligned in screen terms, next to the greeting, on the greeting's line.
    m_l->setGeometry(layout.userName.left(), greeting->y(), layout.userName.width(), greeting->height());
    m_l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_l->setFont(identityFont);
    m_l->setAccessibleName(QStringLiteral("اسم الطالب"));
    m_l1 = new ChangeLabel(part);
    m_l1->setObjectName(QStringLiteral("l1"));
    m_l1->hide(); // holds the password: never visible

    auto *skillCaption = placedLabel(part, "Label4", QString::fromUtf8(texts::kSkillCaption), layout.skillCaption);
    skillCaption->setFont(exerciseFont(true));
    skillCaption->setGeometry(layout.skillCaption.adjusted(0, -6, 0, 8));
    m_co = new SkillList(part);
    m_co->setObjectName(QStringLiteral("Co"));
    m_co->setEditable(false);
    m_co->setGeometry(layout.skillList.adjusted(0, -4, 0, 8));
    m_co->setAccessibleName(QStringLiteral("قائمة المهارات"));
    skillCaption->setBuddy(m_co);
    connect(m_co, &QComboBox::activated, this, [this] { m_session.SelectSkill(); });

    auto *correctCaption =
        placedLabel(part, "Label5", QString::fromUtf8(texts::kCorrectCaption), layout.correctCaption.adjusted(-20, -4, 0, 6));
    colour(correctCaption, layout.green);
    m_ls = placedLabel(part, "ls", QStringLiteral("0"), layout.correctCount.adjusted(-24, 0, 0, 0));
    colour(m_ls, layout.green);
    auto *wrongCaption =
        placedLabel(part, "Label6", QString::fromUtf8(texts::kWrongCaption), layout.wrongCaption.adjusted(-20, -4, 0, 6));
    colour(wrongCaption, layout.red);
    m_lk = placedLabel(part, "lk", QStringLiteral("0"), layout.wrongCount.adjusted(-24, 0, 0, 0));
    colour(m_lk, layout.red);
    for (QLabel *label : {correctCaption, wrongCaption}) {
        QFont f = label->font();
        f.setPointSize(12);
        f.setBold(true);
        label->setFont(f);
    }
    for (QLabel *count : {m_ls, m_lk}) {
        count->setFont(exerciseFont(true));
        count->setAlignment(Qt::AlignCenter);
        count->setAutoFillBackground(true); // the standard control colour, as the exercises expect
        count->setBackgroundRole(QPalette::Button);
        count->setForegroundRole(QPalette::WindowText);
    }
    // Room for five digits, grown to the left, away from the caption at the right.
    m_ls->setAccessibleName(QString::fromUtf8(texts::kCorrectCaption));
    m_lk->setAccessibleName(QString::fromUtf8(texts::kWrongCaption));

    // The panels share one place below the counters; at most one is visible.
    auto *area = new QWidget(part);
    area->setObjectName(QStringLiteral("panelArea"));
    const int top = layout.correctCount.bottom() + 10;
    area->setGeometry(8, top, layout.size.width() - 16, layout.size.height() - top - 8);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    m_panelArea = area;
    m_panels = panels(*this, area);
    for (SkillPanel *panel : m_panels) {
        grid->addWidget(panel, 0, 0);
        panel->hide();
        // Editing an answer means the child is at work again: the solution gives way.
        for (QWidget *control : panel->answerControls()) {
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                connect(edit, &QLineEdit::textEdited, this, &PracticeWindow::closeSolution);
            else if (auto *list = qobject_cast<QComboBox *>(control))
                connect(list, &QComboBox::activated, this, &PracticeWindow::closeSolution);
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                connect(button, &QAbstractButton::clicked, this, &PracticeWindow::closeSolution);
        }
    }

    // The column at the left, beside the confirm button of most panels: the marks at
    // its top, left of the skill list and above the exit button, then the solution
    // button at the height of the panels' top row, the praise under it.
    const int column = kSideWidth - 12;
    m_marks = new ProgressMarks(this);
    m_marks->setGeometry(8, 6, kSideWidth + layout.skillList.left() - 16, 46);
    const int panelsTop = layout.correctCount.bottom() + 10;

    m_solutionButton = new QPushButton(panel_texts::kHowToSolve.toString(), this);
    m_solutionButton->setObjectName(QStringLiteral("howToSolve"));
    m_solutionButton->setAccessibleName(panel_texts::kHowToSolve.toString());
    m_solutionButton->setAccessibleDescription(panel_texts::kHowToSolveHelp.toString());
    QFont buttonFont = exerciseFont(true);
    buttonFont.setPointSize(12);
    m_solutionButton->setFont(buttonFont);
    m_solutionButton->setGeometry(6, panelsTop + 24, column, 44);
    // Return opens the solution (eventFilter) and never confirms: no default button.
    m_solutionButton->setAutoDefault(false);
    m_solutionButton->setDefault(false);
    m_solutionButton->installEventFilter(this);
    m_solutionButton->hide();
    connect(m_solutionButton, &QPushButton::clicked, this, &PracticeWindow::openSolution);
    m_praise = new PraiseBand(this);
    m_praise->setWordWrap(true);
    m_praise->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_praise->setGeometry(6, panelsTop + 84, column, 200);

    // Over the exercise, clear of its answers; framed so it reads as a sheet laid on it.
    m_solutionView = new SolutionView(this);
    m_solutionView->setFrameShape(QFrame::Box);
    m_solutionView->setAutoFillBackground(true);
    m_solutionView->setBackgroundRole(QPalette::Base);
    m_solutionView->viewport()->setAutoFillBackground(true);
    m_solutionView->viewport()->setBackgroundRole(QPalette::Base);
    // Tab reaches it after the button, so a screen reader can read it again.
    m_solutionView->setFocusPolicy(Qt::StrongFocus);
    // Its room is chosen wide enough for the widest line: sentences wrap to it.
    m_solutionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_solutionView->hide();

    // Created after the panels, so Tab goes from the skill list into the exercise
    // and reaches the exit button last.
    m_exit = new QPushButton(QString::fromUtf8(kExit), part);
    m_exit->setObjectName(QStringLiteral("Command10"));
    m_exit->setGeometry(layout.exit);
    m_exit->setAccessibleName(QStringLiteral("خروج من البرنامج"));
    // Return on the exit button must not end the program by a slip of the finger.
    m_exit->setAutoDefault(false);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        emit exitRequested();
        done(QDialog::Rejected);
    });

    // The inline verdict: a band across the top of the window, clear of the skill list,
    // the counters and the exercise, and the status line at its left.
    m_band = new QLabel(part);
    m_band->setObjectName(QStringLiteral("verdictBand"));
    m_band->setAlignment(Qt::AlignCenter);
    m_band->setTextFormat(Qt::PlainText);
    m_band->setAutoFillBackground(true);
    QFont bandFont = exerciseFont(true);
    bandFont.setPointSize(22);
    m_band->setFont(bandFont);
    const int side = 240;
    m_band->setGeometry(side, 2, layout.size.width() - 2 * side, layout.skillList.top() - 8);
    m_band->hide();
    m_bandTimer = new QTimer(this);
    m_bandTimer->setSingleShot(true);
    m_bandTimer->setInterval(1200);
    connect(m_bandTimer, &QTimer::timeout, m_band, &QLabel::hide);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setGeometry(6, 92, column, 48);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    colour(m_status, QColor(64, 64, 64));
    m_status->hide();

    // Another student's marks are not this one's: a new identity starts a new book.
    connect(m_l1, &ChangeLabel::textChanged, this, [this] {
        m_book = MasteryBook();
        m_askedServer.clear();
        m_markedSkill = -1;
        m_marks->setTrack(MasteryTrack());
    });
    connect(m_l1, &ChangeLabel::textChanged, this, [this] { m_session.identityChanged(); });
    if (layout.userNameTriggersFetch)
        connect(m_l, &ChangeLabel::textChanged, this, [this] { m_session.identityChanged(); });

}

bool PracticeWindow::load()
{
    // Only the list of this half; the first records name skills of earlier lessons.
    for (int r = m_layout.skillOffset + 1; r <= m_skillNames.RecordCount; ++r) {
        // Listed as stored, trailing spaces and all; a screen reader hears the name only.
        const QString name = ReadSkillName(m_skillNames, r);
        m_co->addItem(name);
        m_co->setItemData(m_co->count() - 1, name.trimmed(), Qt::AccessibleTextRole);
    }
    if (m_layout.fetchAtLoad) {
        m_session.ur1();
        m_session.ur2();
    }
    if (m_co->count() == 0)
        return false;
    m_co->setCurrentIndex(0);
    // The window opens with the focus in the skill list, where the child starts.
    m_opening = true;
    m_session.SelectSkill();
    m_opening = false;
    return true;
}

int PracticeWindow::listPosition() const { return m_co->currentIndex(); }
QString PracticeWindow::userName() const { return m_l->text(); }
QString PracticeWindow::password() const { return m_l1->text(); }
void PracticeWindow::setCorrectCounter(const QString &text) { m_ls->setText(text); }
void PracticeWindow::setWrongCounter(const QString &text) { m_lk->setText(text); }

void PracticeWindow::hideAllPanels()
{
    for (SkillPanel *panel : m_panels)
        panel->hide();
}

bool PracticeWindow::showPanelAndGenerate(int position)
{
    if (position < 0 || position >= m_panels.size())
        return false;
    SkillPanel *panel = m_panels[position];
    // A panel without a title of its own is called by its skill's name.
    if (panel->accessibleName().isEmpty())
        panel->setAccessibleName(m_co->itemText(position).trimmed());
    // A new exercise, or another skill: the solution and its button belong to the last.
    m_gate = SolutionGate(m_pendingShowAnswerAfter);
    m_gate.newExercise();
    m_coach.newExercise();
    m_solutionView->hide();
    m_solutionView->clear();
    m_solutionButton->hide();
    const int skill = m_session.SkillNumber();
    if (skill != m_markedSkill)
        m_coach.newSkill();
    showMarks(skill);
    panel->show();
    // The button comes after the confirm button, and the solution after it.
    setTabOrder(panel->confirmButton(), m_solutionButton);
    setTabOrder(m_solutionButton, m_solutionView);
    // Selecting a skill and a correct verdict both come here: the new exercise starts
    // with empty boxes, so an old answer cannot be confirmed again for no work.
    panel->newExercise(!m_opening && !static_cast<SkillList *>(m_co)->browsing());
    return true;
}

QRect PracticeWindow::answerArea() const
{
    QRect area;
    for (SkillPanel *panel : m_panels) {
        if (!panel->isVisible())
            continue;
        QList<QWidget *> parts = panel->answerControls();
        parts << panel->confirmButton();
        for (QWidget *part : parts)
            if (part->isVisible())
                area |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    }
    return area;
}

void PracticeWindow::setShowAnswerAfter(int count)
{
    m_pendingShowAnswerAfter = SolutionGate(count).showAnswerAfter();
}

void PracticeWindow::ApplyVerdict(bool correct)
{
    const int skill = m_session.SkillNumber();
    if (skill < 0 || skill >= kSkillCount) {
        m_session.ApplyVerdict(correct);
        return;
    }
    // What the child had seen before answering decides the mark and the praise, and
    // travels with the upload.
    const SeenSolution seen = m_gate.seen();
    const bool newlyMastered = m_book.track(skill).record(correct, seen);
    const QString praise = m_coach.afterVerdict(correct, seen, newlyMastered);
    m_gate.verdict(correct);
    m_marks->setTrack(m_book.track(skill));
    // The verdict's messages first; a right answer draws the next exercise in there,
    // which takes the solution and its button away.
    m_session.ApplyVerdict(correct, int(seen));
    m_praise->showPraise(praise);
    if (correct || !m_gate.offersSolution() || !shownPanel())
        return;
    m_solutionButton->show();
    m_solutionButton->raise();
    // The open solution now ends with the answer, if this verdict made it due.
    if (m_gate.isOpen() && m_gate.showsAnswer() != m_solutionView->showsAnswer())
        openSolution();
}

void PracticeWindow::openSolution()
{
    SkillPanel *panel = shownPanel();
    if (!panel || !m_gate.offersSolution())
        return;
    m_gate.open();
    m_solutionView->setSolution(panel->workedSolution(), m_gate.showsAnswer());
    placeSolution();
    m_solutionView->show();
    m_solutionView->raise();
    QAccessibleEvent shown(m_solutionView, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&shown);
}

void PracticeWindow::closeSolution()
{
    m_gate.close();
    m_solutionView->hide();
}

QRect PracticeWindow::freeRoomForSolution(const QRect &room, const QList<QRect> &keepClear, const QSize &least)
{
    // The largest rectangle of the room that touches nothing to keep clear: its sides
    // lie on the room's sides or next to a kept part, so those are the only candidates.
    constexpr int gap = 6;
    QList<int> lefts{room.left()}, rights{room.right()}, tops{room.top()}, bottoms{room.bottom()};
    for (const QRect &r : keepClear) {
        lefts << r.right() + 1 + gap;
        rights << r.left() - 1 - gap;
        tops << r.bottom() + 1 + gap;
        bottoms << r.top() - 1 - gap;
    }
    QRect best;
    qint64 bestArea = 0;
    for (int left : lefts) {
        for (int right : rights) {
            if (right - left + 1 < least.width() || left < room.left() || right > room.right())
                continue;
            QList<QRect> inColumn;
            for (const QRect &r : keepClear)
                if (r.right() + gap >= left && r.left() - gap <= right)
                    inColumn << r;
            for (int top : tops) {
                for (int bottom : bottoms) {
                    if (bottom - top + 1 < least.height() || top < room.top() || bottom > room.bottom())
                        continue;
                    const qint64 area = qint64(right - left + 1) * (bottom - top + 1);
                    if (area <= bestArea)
                        continue;
                    const QRect candidate(QPoint(left, top), QPoint(right, bottom));
                    bool clear = true;
                    for (const QRect &r : inColumn)
                        if (candidate.intersects(r.adjusted(-gap, -gap, gap, gap))) {
                            clear = false;
                            break;
                        }
                    if (clear) {
                        best = candidate;
                        bestArea = area;
                    }
                }
            }
        }
    }
    return best;
}

void PracticeWindow::placeSolution()
{
    SkillPanel *panel = shownPanel();
    if (!panel)
        return;
    QList<QRect> keepClear;
    QList<QWidget *> parts = panel->answerControls();
    parts << panel->confirmButton();
    for (QWidget *part : parts)
        if (part->isVisibleTo(this))
            keepClear << QRect(part->mapTo(this, QPoint(0, 0)), part->size());
    const QRect room(m_panelArea->mapTo(this, QPoint(0, 0)), m_panelArea->size());
    // The steps speak of the exercise: clear of its texts and numbers and of its
    // pictures (whose letters they name) where there is room for that, else clear of
    // the pictures at least.
    QList<QRect> withPictures = keepClear;
    for (PictureBox *picture : panel->findChildren<PictureBox *>())
        if (picture->isVisibleTo(this))
            withPictures << QRect(picture->mapTo(this, QPoint(0, 0)), picture->size());
    QList<QRect> withGivens = withPictures;
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->isVisibleTo(this) && !label->text().trimmed().isEmpty())
            withGivens << QRect(label->mapTo(this, QPoint(0, 0)), label->size());
    // Wide enough for its widest line of maths, and no narrower than the view reads
    // whole at (sentences wrap, nothing is cut off).
    int widest = 420;
    if (QWidget *page = m_solutionView->widget())
        widest = qMax(widest, page->minimumSizeHint().width() + m_solutionView->verticalScrollBar()->sizeHint().width() +
                                  2 * m_solutionView->frameWidth());
    QRect place = freeRoomForSolution(room, withGivens, QSize(widest, 200));
    if (place.isEmpty())
        place = freeRoomForSolution(room, withPictures, QSize(widest, 200));
    if (place.isEmpty())
        place = freeRoomForSolution(room, keepClear, QSize(260, 120));
    if (place.isEmpty())
        place = freeRoomForSolution(room, keepClear, QSize(120, 60));
    // No taller than its steps need: less of the exercise is hidden.
    if (QWidget *page = m_solutionView->widget()) {
        // Measured as if the vertical scroll bar took its room: a height cut too fine
        // would bring that bar, and with it a sideways one.
        const int frames = 2 * m_solutionView->frameWidth();
        const int inner = place.width() - frames - m_solutionView->verticalScrollBar()->sizeHint().width();
        const int needed =
            (page->hasHeightForWidth() ? page->heightForWidth(inner) : page->sizeHint().height()) + frames + 8;
        if (needed > 0 && needed < place.height())
            place.setHeight(needed);
    }
    m_solutionView->setGeometry(place);
}

void PracticeWindow::VerdictMessages::showVerdict(const QString &text, const MessageLook &look)
{
    if (style == VerdictStyle::Inline) {
        window.showVerdictBand(text, look.kind == MessageLook::Kind::Correct);
        return;
    }
    MessageLook placed = look;
    placed.avoid = window.answerArea();
    base.showVerdict(text, placed);
}

void PracticeWindow::VerdictMessages::showSaved(const QString &text)
{
    if (style == VerdictStyle::Inline) {
        window.showStatus(text);
        return;
    }
    base.showVerdict(text, {MessageLook::Kind::Plain, window.answerArea()});
}

void PracticeWindow::showVerdictBand(const QString &text, bool correct)
{
    // A verdict given while the last one still shows comes up anew, so it is seen as new.
    m_band->hide();
    m_status->hide();
    m_band->setText(text);
    m_band->setAccessibleName(text);
    // White on the verdict's colour: above 6:1 for both.
    QPalette p = m_band->palette();
    p.setColor(QPalette::Window, correct ? MessageBoxMessages::kCorrectColour : MessageBoxMessages::kWrongColour);
    p.setColor(QPalette::WindowText, Qt::white);
    m_band->setPalette(p);
    m_band->show();
    m_band->raise();
    m_band->repaint();
    QAccessibleEvent announce(m_band, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
    m_bandTimer->start();
}

void PracticeWindow::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setAccessibleName(text);
    m_status->show();
    QAccessibleEvent announce(m_status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&announce);
}

void PracticeWindow::showMarks(int skillNumber)
{
    m_markedSkill = skillNumber;
    if (skillNumber < 0 || skillNumber >= kSkillCount) {
        m_marks->setTrack(MasteryTrack());
        return;
    }
    // The server's record once per skill and window: after that this sitting's
    // answers carry it on, as the server records them too.
    if (m_recentVerdicts && !m_askedServer.contains(skillNumber) && !userName().trimmed().isEmpty()) {
        m_askedServer << skillNumber;
        if (const std::optional<QList<RecentVerdict>> recent = m_recentVerdicts(skillNumber, userName(), password())) {
            QList<PastAnswer> answers;
            for (const RecentVerdict &v : *recent)
                answers << PastAnswer{v.correct, v.solutionSeen == 2   ? SeenSolution::StepsWithAnswer
                                                 : v.solutionSeen == 1 ? SeenSolution::Steps
                                                                       : SeenSolution::None};
            m_book.track(skillNumber).fill(answers);
        }
    }
    m_marks->setTrack(m_book.track(skillNumber));
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_solutionButton && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_solutionButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void keepOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QPoint margin = window->pos() - frame.topLeft();
    const int x = qBound(available.left(), frame.left(), qMax(available.left(), available.right() + 1 - frame.width()));
    const int y = qBound(available.top(), frame.top(), qMax(available.top(), available.bottom() + 1 - frame.height()));
    window->move(QPoint(x, y) + margin);
}

// --- The exercise as the child saw it, for the teacher's record ---

SkillPanel *PracticeWindow::shownPanel() const
{
    const int p = listPosition();
    return p >= 0 && p < m_panels.size() ? m_panels[p] : nullptr;
}

QString PracticeWindow::exerciseDescription() const
{
    const SkillPanel *panel = shownPanel();
    return panel ? panel->describeExercise() : QString();
}

QStringList PracticeWindow::judgedEntries() const
{
    QStringList entries;
    const SkillPanel *panel = shownPanel();
    if (!panel)
        return entries;
    for (const QWidget *field : panel->judgingOrder()) {
        if (const auto *box = qobject_cast<const QLineEdit *>(field))
            entries << box->text();
        else if (const auto *list = qobject_cast<const QComboBox *>(field))
            entries << (list->currentIndex() >= 0 ? list->currentText() : QString());
        else if (const auto *option = qobject_cast<const QAbstractButton *>(field))
            entries << (option->isChecked() ? option->text() : QString());
    }
    return entries;
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    // No close box, and Escape must not close it either: only the exit button leaves.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tamreen
