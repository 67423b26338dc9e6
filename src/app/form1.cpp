#include "app/form1.h"

#include "app/form2.h"
#include "app/texts.h"
#include "files/credentials.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "practice/texts.h"
#include "practice/view/widgets.h"
#include "server/skills_client.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tamreen {
namespace {

const QColor kDarkBlue(0, 0, 192);
const QColor kBlue(0, 0, 255);

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    // Texts from the server and the settings file are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

void styled(QLabel *l, const QColor &colour, double points, bool bold)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
}

// "Sized to its text": grows to its text, keeping its right edge (the text reads
// from the right) so it stays where the screen put it.
void sizedToText(QLabel *l)
{
    // Saved before adjustSize changes the geometry, since both the right edge and the least height
    // come from it.
    const QRect before = l->geometry();
    l->adjustSize();
    const QSize size = l->size().expandedTo(QSize(0, before.height()));
    // QRect::right() is left + width - 1, hence the + 1. A label at left 100 and 50 wide has its
    // right edge at 149; grown to 80 it moves to left 70, and the edge is still 149.
    l->setGeometry(before.right() - size.width() + 1, before.top(), size.width(), size.height());
}

// Shows the wait cursor for as long as a request is under way.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

// Lets the keyboard follow the link. The handled keys do not go on to QLabel, which would ignore
// them and pass them to the parent widget.
void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

Form1::Form1(const Form1Services &services, QWidget *parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twips(8265), twips(8970));
    move(twips(4395), twips(570));
    keepOnScreen(this);

    auto *title = label(this, "Label4", services.settings.TitleText, twipsRect(3000, 120, 3015, 375));
    styled(title, kDarkBlue, 12, true);
    sizedToText(title);

    m_lmsg = label(this, "lmsg", QString::fromUtf8(texts::kMessageOfDayDesign), twipsRect(600, 600, 7185, 360));
    styled(m_lmsg, kBlue, 9.75, true);
    m_lmsg->setAlignment(Qt::AlignCenter);
    m_lmsg->setWordWrap(true);
    m_lmsg->setAccessibleName(QStringLiteral("رسالة اليوم"));

    auto *half = label(this, "Label3", QString::fromUtf8(texts::kSecondHalfCaption), twipsRect(3360, 1440, 1230, 300));
    styled(half, kDarkBlue, 12, true);
    sizedToText(half);

    auto *fl = new QGroupBox(this);
    fl->setObjectName(QStringLiteral("fl"));
    fl->setGeometry(twipsRect(2280, 1800, 3015, 3495));

    m_text4 = new QLineEdit(fl);
    m_text4->setObjectName(QStringLiteral("Text4"));
    m_text4->setGeometry(twipsRect(120, 360, 2055, 375));
    m_text4->setAccessibleName(QString::fromUtf8(texts::kNameCaption));
    auto *nameCaption = label(fl, "Label2", QString::fromUtf8(texts::kNameCaption), twipsRect(2220, 360, 765, 375));
    nameCaption->setBuddy(m_text4);

    m_text5 = new QLineEdit(fl);
    m_text5->setObjectName(QStringLiteral("Text5"));
    m_text5->setGeometry(twipsRect(120, 840, 2055, 375));
    m_text5->setEchoMode(QLineEdit::Password);
    m_text5->setAccessibleName(QString::fromUtf8(texts::kPasswordCaption));
    auto *passCaption = label(fl, "Label1", QString::fromUtf8(texts::kPasswordCaption), twipsRect(2220, 840, 765, 375));
    // The captions of the frame in a smaller type, as on the old screen, so that
    // "كلمة السر" fits between its box and the frame's edge.
    for (QLabel *caption : {nameCaption, passCaption}) {
        QFont f = caption->font();
        f.setPointSize(9);
        caption->setFont(f);
    }
    passCaption->setBuddy(m_text5);

    m_command3 = new QPushButton(QString::fromUtf8(texts::kLogin), fl);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setGeometry(twipsRect(960, 1440, 1215, 495));
    m_command3->setAccessibleName(QString::fromUtf8(texts::kLogin));

    auto *note = label(fl, "Label5", QString::fromUtf8(texts::kSignUpNote), twipsRect(240, 2040, 2535, 560));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    QFont noteFont = note->font();
    noteFont.setPointSize(8);
    note->setFont(noteFont);

    auto *signUp = new QPushButton(QString::fromUtf8(texts::kSignUp), fl);
    signUp->setObjectName(QStringLiteral("Command5"));
    signUp->setGeometry(twipsRect(960, 2640, 1215, 495));
    signUp->setAccessibleName(QString::fromUtf8(texts::kSignUp));

    auto *forum = label(this, "Label6", QString::fromUtf8(texts::kForumInvitation), twipsRect(2640, 5640, 1980, 300));
    styled(forum, kDarkBlue, 12, true);
    sizedToText(forum);

    auto *link = new LinkLabel(services.settings.ForumLinkText, this);
    link->setObjectName(QStringLiteral("Label11"));
    styled(link, kDarkBlue, 12, true);
    link->setGeometry(twipsRect(1620, 6060, 3975, 420));
    link->setAlignment(Qt::AlignCenter);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setAccessibleName(QString::fromUtf8(texts::kForumInvitation));

    auto *contact = new QPushButton(QString::fromUtf8(texts::kContactButton), this);
    contact->setObjectName(QStringLiteral("Command2"));
    contact->setGeometry(twipsRect(2640, 6840, 2175, 375));
    contact->setAccessibleName(QString::fromUtf8(texts::kContactButton));

    setTabOrder(m_text4, m_text5);
    setTabOrder(m_text5, m_command3);
    setTabOrder(m_command3, signUp);
    setTabOrder(signUp, link);
    setTabOrder(link, contact);

    connect(m_command3, &QPushButton::clicked, this, &Form1::login);
    connect(m_text4, &QLineEdit::returnPressed, m_command3, &QPushButton::click);
    connect(m_text5, &QLineEdit::returnPressed, m_command3, &QPushButton::click);
    connect(signUp, &QPushButton::clicked, this, [this] { openInBrowser(m_services.client->signUpAddress()); });
    connect(link, &LinkLabel::clicked, this, [this] { openInBrowser(m_services.client->forumAddress()); });
    connect(contact, &QPushButton::clicked, this, [this] {
        Form2 form(m_services.settings, this);
        form.exec();
    });
}

// The unique_ptr members are destroyed before the QWidget base. The practice windows, which are
// also children of this form, thus take themselves off its list of children and are not deleted a
// second time.
Form1::~Form1() = default;

void Form1::openInBrowser(const QString &address)
{
    // Without a browser the click would do nothing visible: give the address to type.
    if (m_services.shell->open(address))
        return;
    // A box shows lines of at most 80 characters; a longer address goes on several
    // lines rather than being cut.
    QStringList lines{QString::fromUtf8(texts::kNoBrowser)};
    // An address of 200 characters becomes pieces of 80, 80 and 40 under the opening line.
    for (qsizetype at = 0; at < address.size(); at += 80)
        lines << address.mid(at, 80);
    m_services.messages->show(lines.join(QLatin1Char('\n')));
}

// Must run before login or preview, because target takes the skill files from m_files. The focus
// is set last and goes to the name box, or to the password box when a name was remembered.
void Form1::load()
{
    if (auto remembered = LoadCredentials(m_services.programFolder, *m_services.protector)) {
        m_text4->setText(remembered->userName);
        m_text5->setText(remembered->password);
    }
    // An empty skillFolder means that the skill files lie in the program folder as well.
    m_files = OpenDataFiles(m_services.programFolder,
                            m_services.skillFolder.isEmpty() ? m_services.programFolder : m_services.skillFolder);
    v2();
    (m_text4->text().isEmpty() ? m_text4 : m_text5)->setFocus(Qt::OtherFocusReason);
}

void Form1::v2()
{
    ServerAnswer answer;
    {
        // The inner block ends the wait cursor as soon as the request returns, before the label
        // changes.
        WaitCursor wait;
        answer = m_services.client->FetchMessageOfDay();
    }
    // No answer at all: the designer's text stays and the screen goes on.
    if (answer.ok)
        m_lmsg->setText(answer.text);
}

PracticeWindow *Form1::target(bool firstHalf)
{
    std::unique_ptr<PracticeWindow> &window = firstHalf ? m_form3 : m_form5;
    if (!window) {
        auto created = std::make_unique<PracticeWindow>(
            firstHalf ? form3Layout() : form5Layout(), *m_services.client, *m_services.messages,
            *m_services.random, firstHalf ? m_files.firstHalfSkills : m_files.secondHalfSkills,
            firstHalf ? m_services.firstHalfPanels : m_services.secondHalfPanels, this);
        connect(created.get(), &PracticeWindow::exitRequested, this, &Form1::exitRequested);
        created->setVerdictStyle(m_services.settings.VerdictStyle == QLatin1String("inline") ? VerdictStyle::Inline
                                                                                               : VerdictStyle::Boxes);
        created->setShowAnswerAfter(m_services.showAnswerAfter);
        // The marks of a skill come from the server's record when it keeps one, so they
        // are the same after a restart or on another machine.
        SkillsClient *client = m_services.client;
        created->setRecentVerdicts([client](int skillNumber, const QString &userName, const QString &password) {
            return client->FetchRecentVerdicts(skillNumber, userName, password);
        });
        created->session().setHandingOver(true);
        const bool loaded = created->load();
        window = std::move(created);
        // The window stays created (a run creates it once); the login reports the failure.
        if (!loaded || window->session().requestFailed())
            return nullptr;
        return window.get();
    }
    window->session().setHandingOver(true);
    // A list left empty by the load keeps failing, as it did the first time.
    return window->Co()->count() > 0 ? window.get() : nullptr;
}

void Form1::login()
{
    // Remembered before the server is asked, whatever it answers; a folder that
    // cannot be written only means nothing is remembered.
    SaveCredentials(m_services.programFolder, m_text4->text(), m_text5->text(), *m_services.protector);

    const QString noConnection = QString::fromUtf8(texts::kNoConnection);
    PracticeWindow *window = nullptr;
    {
        WaitCursor wait;
        const ServerAnswer answer = m_services.client->SendLogin(m_text4->text(), m_text5->text());
        if (!answer.ok) {
            m_services.messages->show(noConnection);
            return;
        }
        bool firstHalf;
        if (answer.text == QLatin1String("OK") || answer.text == QLatin1String("1")) {
            firstHalf = true;
        } else if (answer.text == QLatin1String("2")) {
            firstHalf = false;
        } else {
            m_services.messages->show(answer.text);
            return;
        }
        window = target(firstHalf);
        if (!window) {
            m_services.messages->show(noConnection);
            return;
        }
        const bool samePassword = window->l1()->text() == m_text5->text();
        window->l()->setText(m_text4->text());
        window->l1()->setText(m_text5->text());
        // Pressed again after a hand-over that failed: the labels already hold these
        // texts and raise no change, yet the counts must be fetched, or the screen
        // would show zeros and the next upload overwrite the server's count.
        if (samePassword)
            window->session().identityChanged();
        const bool failed = window->session().requestFailed();
        window->session().setHandingOver(false);
        if (failed) {
            m_services.messages->show(noConnection);
            return;
        }
    }
    if (showModal)
        showModal(*window);
    else
        window->exec();
}

PracticeWindow *Form1::preview(bool firstHalf, int position)
{
    PracticeWindow *window = target(firstHalf);
    if (!window)
        window = firstHalf ? m_form3.get() : m_form5.get();
    if (!window)
        return nullptr;
    // A position past the list is refused, not quietly turned into the first skill.
    if (position < 0 || position >= window->Co()->count())
        return nullptr;
    window->Co()->setCurrentIndex(position);
    window->session().SelectSkill();
    window->session().setHandingOver(false);
    window->show();
    return window;
}

// Describes the first-half window for target. The places are in twips, while the size is turned
// into pixels here.
PracticeWindowLayout form3Layout()
{
    PracticeWindowLayout l;
    l.objectName = QStringLiteral("Form3");
    l.skillOffset = 18;
    l.size = QSize(twips(13785), twips(10215));
    l.greeting = twipsRect(12480, 240, 975, 375);
    l.userName = twipsRect(9960, 240, 2415, 255);
    l.exit = twipsRect(480, 1320, 1215, 375);
    l.skillCaption = twipsRect(8400, 1080, 1575, 255);
    l.skillList = twipsRect(2640, 1080, 5295, 315);
    l.correctCaption = twipsRect(8400, 1680, 1575, 255);
    l.correctCount = twipsRect(7440, 1560, 495, 495);
    l.wrongCaption = twipsRect(4920, 1680, 1575, 255);
    l.wrongCount = twipsRect(4080, 1560, 495, 495);
    // Darkened from (0, 128, 0), 4.47:1 on the window's grey, to reach 4.5:1.
    l.green = QColor(0, 127, 0);
    l.red = QColor(192, 0, 0);
    // These two flags are the opposite of those in form5Layout, so the two halves differ in when
    // they fetch. A change to one window's fetching must be checked against the other's.
    l.fetchAtLoad = true;
    l.userNameTriggersFetch = false;
    return l;
}

// The second-half counterpart: equally wide but taller, with a longer skill list and its own shade
// of red. Both halves use the same green.
PracticeWindowLayout form5Layout()
{
    PracticeWindowLayout l;
    l.objectName = QStringLiteral("Form5");
    l.skillOffset = 17;
    l.size = QSize(twips(13785), twips(11250));
    l.greeting = twipsRect(8520, 240, 975, 375);
    l.userName = twipsRect(3480, 240, 4935, 255);
    l.exit = twipsRect(480, 960, 1215, 375);
    l.skillCaption = twipsRect(9840, 1080, 1575, 255);
    l.skillList = twipsRect(2640, 1080, 7095, 315);
    l.correctCaption = twipsRect(8280, 1560, 1575, 255);
    l.correctCount = twipsRect(7440, 1560, 495, 495);
    l.wrongCaption = twipsRect(3720, 1560, 1575, 255);
    l.wrongCount = twipsRect(2880, 1560, 495, 495);
    // Darkened from (0, 192, 0), 2.14:1 on the window's grey, to reach 4.5:1.
    l.green = QColor(0, 127, 0);
    l.red = QColor(192, 64, 0);
    l.fetchAtLoad = false;
    l.userNameTriggersFetch = true;
    return l;
}

} // namespace tamreen
