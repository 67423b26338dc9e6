#pragma once

#include "practice/mastery.h"
#include "practice/practice_session.h"
#include "practice/praise.h"
#include "practice/solution_gate.h"
#include "practice/view/practice_context.h"
#include "practice/view/skill_panel.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QRect>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QGridLayout;
class QTimer;

namespace tamreen {

class ChangeLabel;
class PraiseBand;
class ProgressMarks;
class SolutionView;
struct DataFile;

// What differs between the two practice windows.
struct PracticeWindowLayout {
    QString objectName;      // "Form3" or "Form5"
    int skillOffset = 18;
    QSize size;              // in pixels, without the column of marks at the left
    QRect greeting, userName, exit, skillCaption, skillList, correctCaption, correctCount, wrongCaption, wrongCount;
    QColor green, red;
    bool fetchAtLoad = true;        // Form3 fetches at load (with an empty name)
    bool userNameTriggersFetch = false; // Form5 also fetches when `l` changes
};

// How a verdict is shown: the two modal messages ("boxes"), or a coloured band inside
// the window for a moment with the "saved" message as a quiet status line ("inline").
// Whatever else a server answers is a modal message in both.
enum class VerdictStyle { Boxes, Inline };

// One practice window: greeting, identity labels, exit button, skill list, counters
// and the exercise panels of its half, shown one at a time. In a column at the left:
// the selected skill's last twelve answers and its mastery line, a line of praise,
// and, after a wrong verdict, the button that opens the exercise's worked solution
// over the part of the panel that holds no answer field.
class PracticeWindow : public QDialog, public PracticeContext, private PracticeScreenView {
    Q_OBJECT
public:
    using PanelFactory = std::function<QList<SkillPanel *>(PracticeContext &, QWidget *)>;

    // The width the column of marks, praise and solution button adds at the left of a
    // layout's size; small enough that the window keeps to a screen 1024 wide at Zoom 1.
    static constexpr int kSideWidth = 100;
    static QSize windowSize(const PracticeWindowLayout &layout)
    {
        return layout.size + QSize(kSideWidth, 0);
    }

    // `random` is the source the window's exercises draw from; both windows share one.
    PracticeWindow(const PracticeWindowLayout &layout, SkillsClient &client, Messages &messages,
                   RandomSource &random, DataFile &skillNames, const PanelFactory &panels,
                   QWidget *parent = nullptr);

    // The load step: list the skills, fetch (Form3), select position 0. Returns false
    // when the list is empty (nothing to select), which the login reports.
    bool load();

    ChangeLabel *l() const { return m_l; }
    ChangeLabel *l1() const { return m_l1; }
    QComboBox *Co() const { return m_co; }
    QLabel *ls() const { return m_ls; }
    QLabel *lk() const { return m_lk; }
    QPushButton *Command10() const { return m_exit; }
    const QList<SkillPanel *> &panels() const { return m_panels; }
    PracticeSession &session() { return m_session; }

    void setVerdictStyle(VerdictStyle style) { m_verdictMessages.style = style; }
    VerdictStyle verdictStyle() const { return m_verdictMessages.style; }
    // The inline style's band and status line (hidden in the boxes style).
    QLabel *verdictBand() const { return m_band; }
    QLabel *statusLine() const { return m_status; }
    // What a verdict's box must not cover: the answer fields and the confirm button of
    // the panel on show, in global coordinates.
    QRect answerArea() const;

    // From which wrong verdict on the same exercise the worked solution ends with the
    // answer (0: never). Takes effect from the next exercise.
    void setShowAnswerAfter(int count);
    // Where the marks of a skill come from besides this sitting's answers; unset, or
    // answering nullopt, they are this sitting's answers only.
    void setRecentVerdicts(RecentVerdicts recent) { m_recentVerdicts = std::move(recent); }

    // "كيف أحلها؟", shown after a wrong verdict until the next exercise.
    QPushButton *solutionButton() const { return m_solutionButton; }
    SolutionView *solutionView() const { return m_solutionView; }
    ProgressMarks *progressMarks() const { return m_marks; }
    PraiseBand *praiseBand() const { return m_praise; }
    const SolutionGate &solutionGate() const { return m_gate; }
    const MasteryBook &masteryBook() const { return m_book; }
    // Opens the worked solution of the exercise on show, as the gate allows.
    void openSolution();
    void closeSolution();
    // The largest part of `room` at least `least` in size that overlaps none of
    // `keepClear` (with a small gap); empty when there is none.
    static QRect freeRoomForSolution(const QRect &room, const QList<QRect> &keepClear, const QSize &least);

    // PracticeContext
    Drawing &drawing() override { return m_drawing; }
    Messages &messages() override { return m_messages; }
    void ApplyVerdict(bool correct) override;

signals:
    void exitRequested();

private:
    // PracticeScreenView
    int listPosition() const override;
    QString userName() const override;
    QString password() const override;
    void setCorrectCounter(const QString &text) override;
    void setWrongCounter(const QString &text) override;
    void hideAllPanels() override;
    bool showPanelAndGenerate(int position) override;
    QString exerciseDescription() const override;
    QStringList judgedEntries() const override;
    SkillPanel *shownPanel() const;

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The skill's marks, from the server where it offers them the first time a skill is
    // shown, then from this sitting's answers.
    void showMarks(int skillNumber);
    void placeSolution();
    void showVerdictBand(const QString &text, bool correct);
    void showStatus(const QString &text);

    // What the session shows, in the window's verdict style.
    struct VerdictMessages : Messages {
        VerdictMessages(PracticeWindow &window, Messages &base) : window(window), base(base) {}
        void show(const QString &text) override { base.show(text); }
        void showVerdict(const QString &text, const MessageLook &look) override;
        void showSaved(const QString &text) override;
        PracticeWindow &window;
        Messages &base;
        VerdictStyle style = VerdictStyle::Boxes;
    };

    PracticeWindowLayout m_layout;
    Messages &m_messages;
    VerdictMessages m_verdictMessages;
    DataFile &m_skillNames;
    Drawing m_drawing;
    PracticeSession m_session;
    ChangeLabel *m_l = nullptr;
    ChangeLabel *m_l1 = nullptr;
    QComboBox *m_co = nullptr;
    QLabel *m_ls = nullptr;
    QLabel *m_lk = nullptr;
    QPushButton *m_exit = nullptr;
    QLabel *m_band = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_bandTimer = nullptr;
    QList<SkillPanel *> m_panels;
    bool m_opening = false;

    SolutionGate m_gate;
    int m_pendingShowAnswerAfter = SolutionGate::kDefaultShowAnswerAfter;
    MasteryBook m_book;
    PraiseCoach m_coach;
    RecentVerdicts m_recentVerdicts;
    QList<int> m_askedServer; // skills whose marks the server was asked for
    int m_markedSkill = -1;
    QWidget *m_panelArea = nullptr;
    QPushButton *m_solutionButton = nullptr;
    SolutionView *m_solutionView = nullptr;
    ProgressMarks *m_marks = nullptr;
    PraiseBand *m_praise = nullptr;
};

// Moves a window, as little as needed, so that it lies inside the available area of
// the screen it opens on (a window larger than that keeps its top left corner there).
void keepOnScreen(QWidget *window);

// Twips to pixels at 96 dpi; Qt's high-DPI scaling does the rest.
constexpr int twips(int value) { return value / 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace tamreen
