/*
 * Runs the real Form1 against an in-process server: the LoginFixture constructor writes both skill
 * files into a temporary folder, and start() builds, shows and loads the form with the services
 * the fixture owns. Requests, messages, opened addresses and shown windows append to the one
 * EventLog, so a test can compare their order as well as their content. Answers and settings that
 * loading depends on must be in place before start(), which copies the settings and already asks
 * for the message of the day.
 */
#pragma once

// A login screen wired to recording stand-ins: the fake server's answers, the
// messages shown, the addresses opened, all in one ordered log.

#include "app/form1.h"
#include "files/data_files.h"
#include "platform/text_codec.h"
#include "platform/http_get.h"
#include "platform/messages.h"
#include "platform/password_protector.h"
#include "platform/shell.h"
#include "server/skills_client.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"
#include "support/fake_http.h"

#include "practice/view/widgets.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>

namespace tamreen::testing {

struct EventLog {
    QStringList events;
    QStringList requests() const { return events.filter(QStringLiteral("GET ")); }
    QStringList messages() const { return events.filter(QStringLiteral("MSG ")); }
};

class LogMessages : public Messages {
public:
    explicit LogMessages(EventLog &log) : m_log(log) {}
    void show(const QString &text) override { m_log.events << QStringLiteral("MSG ") + text; }

private:
    EventLog &m_log;
};

class LogShell : public Shell {
public:
    explicit LogShell(EventLog &log) : m_log(log) {}
    bool open(const QString &address) override
    {
        m_log.events << QStringLiteral("OPEN ") + address;
        return opens;
    }
    bool opens = true; // false: as with no usable browser

private:
    EventLog &m_log;
};

inline void writeSkillFile(const QString &path, const QStringList &names)
{
    QByteArray bytes;
    for (const QString &name : names) {
        QByteArray record(kSkillRecordLength, ' ');
        const QByteArray b = toCodePage1256(name);
        // Exactly as many bytes are replaced as are put in, so the record keeps its length and the
        // rest stays spaces. A name too long for its record would lengthen it and shift the
        // records behind it.
        record.replace(kSkillNameOffset, b.size(), b);
        bytes += record;
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

struct LoginFixture {
    QTemporaryDir folder;
    QTemporaryDir keys;
    EventLog log;
    FakeHttp http{&log.events};
    LogMessages messages{log};
    LogShell shell{log};
    SeededRandomSource random{1};
    SkillsClient client{http, QStringLiteral("http://h/")};
    SodiumPasswordProtector protector{keys.path(), QStringLiteral("/nonexistent/machine-id")};
    Settings settings = Settings::defaults();
    std::unique_ptr<Form1> form;
    PracticeWindow *shown = nullptr;

    // Skill files with `extra` names beyond each half's skills.
    explicit LoginFixture(int firstHalfSkills = 9, int secondHalfSkills = 12)
    {
        // The filler records put the first listed skill at record 18 of one file and 17 of the
        // other, so position 5 of the first half is record 23.
        QStringList first(18, QStringLiteral("قديمة")), second(17, QStringLiteral("قديمة"));
        for (int i = 0; i < firstHalfSkills; ++i)
            first << QStringLiteral("مهارة %1  ").arg(i);
        for (int i = 0; i < secondHalfSkills; ++i)
            second << QStringLiteral("مهارة %1").arg(i);
        writeSkillFile(QDir(folder.path()).filePath(QString::fromUtf8(kFirstHalfSkillFileName)), first);
        writeSkillFile(QDir(folder.path()).filePath(QString::fromUtf8(kSecondHalfSkillFileName)), second);
    }

    Form1 &start()
    {
        Form1Services s;
        s.programFolder = folder.path();
        s.settings = settings;
        s.client = &client;
        s.messages = &messages;
        s.protector = &protector;
        s.shell = &shell;
        s.random = &random;
        s.firstHalfPanels = createFirstHalfPanels;
        s.secondHalfPanels = createSecondHalfPanels;
        form = std::make_unique<Form1>(s);
        // w.show() returns at once, so the click that signs in comes back to the test with the
        // window still open.
        form->showModal = [this](PracticeWindow &w) {
            shown = &w;
            log.events << QStringLiteral("SHOW ") + w.objectName();
            w.show();
        };
        form->show();
        form->load();
        return *form;
    }
};

} // namespace tamreen::testing
