#pragma once

#include "app/settings.h"
#include "files/data_files.h"
#include "practice/view/practice_window.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QGroupBox;

namespace tamreen {

class Messages;
class PasswordProtector;
class Shell;
class SkillsClient;

// A label that acts as a link: clicked with the mouse, or Enter/Space when focused.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Everything the login screen needs from outside, so tests can replace any of it.
struct Form1Services {
    QString programFolder;
    QString skillFolder; // where the skill-name files are read; empty: programFolder
    Settings settings;
    SkillsClient *client = nullptr;
    Messages *messages = nullptr;
    PasswordProtector *protector = nullptr;
    Shell *shell = nullptr;
    RandomSource *random = nullptr; // what both practice windows draw their exercises from
    int showAnswerAfter = SolutionGate::kDefaultShowAnswerAfter; // settings.ini's ShowAnswerAfter
    PracticeWindow::PanelFactory firstHalfPanels;
    PracticeWindow::PanelFactory secondHalfPanels;
};

// The login screen.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const Form1Services &services, QWidget *parent = nullptr);
    ~Form1() override;

    // Load step after the single-copy check: remembered credentials, data files,
    // message of the day.
    void load();
    void v2();

    QLineEdit *Text4() const { return m_text4; }
    QLineEdit *Text5() const { return m_text5; }
    QPushButton *Command3() const { return m_command3; }
    QLabel *lmsg() const { return m_lmsg; }

    // Opens a practice window at one skill without signing in, for a look at a panel
    // (screenshots, demonstrations); nothing is sent for the identity.
    PracticeWindow *preview(bool firstHalf, int position);

    // Set by tests: called instead of exec() when a practice window is to be shown.
    std::function<void(PracticeWindow &)> showModal;

signals:
    void exitRequested();

private:
    void login();
    void openInBrowser(const QString &address);
    PracticeWindow *target(bool firstHalf);

    Form1Services m_services;
    DataFiles m_files;
    QLabel *m_lmsg = nullptr;
    QLineEdit *m_text4 = nullptr;
    QLineEdit *m_text5 = nullptr;
    QPushButton *m_command3 = nullptr;
    std::unique_ptr<PracticeWindow> m_form3;
    std::unique_ptr<PracticeWindow> m_form5;
};

// The two practice windows' places and colours.
PracticeWindowLayout form3Layout();
PracticeWindowLayout form5Layout();

} // namespace tamreen
