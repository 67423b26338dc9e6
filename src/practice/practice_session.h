#pragma once

#include "platform/messages.h"
#include "practice/drawing.h"
#include "server/skills_client.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tamreen {

// What the screen's model needs of its window.
class PracticeScreenView {
public:
    virtual ~PracticeScreenView() = default;
    virtual int listPosition() const = 0;      // of `Co`, -1 when nothing is chosen
    virtual QString userName() const = 0;      // text of `l`
    virtual QString password() const = 0;      // text of `l1`
    virtual void setCorrectCounter(const QString &text) = 0; // `ls`
    virtual void setWrongCounter(const QString &text) = 0;   // `lk`
    virtual void hideAllPanels() = 0;
    // Shows the panel of list position p and runs its generator; false when p has no panel.
    virtual bool showPanelAndGenerate(int position) = 0;

    // The exercise being judged, as the child saw it, for the teacher's record: its
    // description and the entries in judging order. Read before the verdict draws the
    // next exercise; empty where a panel cannot tell.
    virtual QString exerciseDescription() const { return {}; }
    virtual QStringList judgedEntries() const { return {}; }
};

// The server's record of one skill's last verdicts for a student, oldest first, with
// what the child had seen of each exercise's solution; nullopt when the server does not
// offer it, and the window keeps to this sitting's answers.
using RecentVerdicts = std::function<std::optional<QList<RecentVerdict>>(int skillNumber, const QString &userName,
                                                                         const QString &password)>;

// The practice screen's state and protocol, free of widgets: the two count arrays,
// the skill selection, the verdict and the server requests behind it.
class PracticeSession {
public:
    PracticeSession(SkillsClient &client, Messages &messages, PracticeScreenView &view, Drawing &drawing,
                    int skillOffset);

    int SkillNumber() const { return m_skillOffset + m_view.listPosition(); }

    void SelectSkill();
    // `solutionSeen`: how much of the exercise's worked solution the child had seen
    // before this answer (0 nothing, 1 the steps, 2 the steps with the answer).
    void ApplyVerdict(bool correct, int solutionSeen = 0);
    // What the upload of the verdict being applied carries as the solution seen.
    int attemptSeenLevel() const { return m_attemptSeen; }
    void ur1();
    void ur2();
    void upc(int16_t count, int16_t skillNumber);
    void upk(int16_t count, int16_t skillNumber);

    // The identity-label change rule: fetch both lists when the trimmed user name is
    // not empty.
    void identityChanged();

    // While the login hands over, a request without an answer is the login's to
    // report; afterwards the screen reports it itself.
    void setHandingOver(bool handingOver);
    bool requestFailed() const { return m_failed; }

    // Where each verdict's attempt id comes from (NewAttemptId; a test may count them).
    void setAttemptIdSource(std::function<QString()> source) { m_newAttemptId = std::move(source); }

    Counts CorrectCounts{};
    Counts WrongCounts{};

private:
    void fetch(CountKind kind);
    void upload(CountKind kind, int16_t count, int16_t skillNumber);
    AttemptInfo m_attempt; // the verdict under way's, sent with its upload
    void noConnection();
    QString countText(const Counts &counts) const;

    SkillsClient &m_client;
    Messages &m_messages;
    PracticeScreenView &m_view;
    Drawing &m_drawing;
    int m_skillOffset;
    bool m_handingOver = false;
    bool m_failed = false;
    bool m_reported = false; // "no connection" shown once per verdict
    std::function<QString()> m_newAttemptId;
    bool m_inVerdict = false;
    int m_attemptSeen = 0;
};

} // namespace tamreen
