// Every exercise panel of both halves, in the real practice window, against the real
// skills server, in both verdict styles: Return in a field moves to the next field of
// the judging order and counts nothing; Return in the last field confirms once; the
// wrong part is framed even where the focus stays; Return on the confirm button
// confirms once more.

#include "app/form1.h"
#include "files/data_files.h"
#include "platform/http_get.h"
#include "practice/texts.h"
#include "practice/view/panel_texts.h"
#include "practice/view/practice_window.h"
#include "server/skills_client.h"
#include "server_harness.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"
#include "support/fake_practice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

struct Row {
    int half;
    int position;
    // The skill's checker leaves the focus where it is after a wrong answer.
    bool focusStays;
    VerdictStyle style;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << (row.half == 1 ? "first" : "second") << " half, list position " << row.position
         << (row.style == VerdictStyle::Inline ? ", inline" : ", boxes");
}

const char kName[] = "ليلى";
const char kPassword[] = "قمر&7";

class EveryPanelKeys : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        const Row row = GetParam();
        const std::string db = harness::NewDatabase(dir);
        harness::AddStudent(db, kName, row.half, kPassword);
        ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
        client = std::make_unique<SkillsClient>(http, QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));

        const bool first = row.half == 1;
        window = std::make_unique<PracticeWindow>(first ? form3Layout() : form5Layout(), *client, messages, random,
                                                  names,
                                                  first ? PracticeWindow::PanelFactory(createFirstHalfPanels)
                                                        : PracticeWindow::PanelFactory(createSecondHalfPanels));
        window->setVerdictStyle(row.style);
        for (int i = 0; i < window->panels().size(); ++i)
            window->Co()->addItem(QStringLiteral("skill %1").arg(i));
        window->l()->setText(QString::fromUtf8(kName));
        window->l1()->setText(QString::fromUtf8(kPassword));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->Co()->setCurrentIndex(row.position);
        emit window->Co()->activated(row.position);
        panel = window->panels().value(row.position);
        ASSERT_TRUE(panel && panel->isVisible());
        skill = (first ? 18 : 17) + row.position;
    }

    // (correct, wrong) of the skill, as the server holds them.
    std::pair<int, int> held()
    {
        const auto correct = client->FetchCounts(CountKind::Correct, QString::fromUtf8(kName), QString::fromUtf8(kPassword));
        const auto wrong = client->FetchCounts(CountKind::Wrong, QString::fromUtf8(kName), QString::fromUtf8(kPassword));
        if (!correct || !wrong)
            return {-1, -1};
        return {(*correct)[size_t(skill)], (*wrong)[size_t(skill)]};
    }

    // A wrong answer everywhere: numbers no exercise asks for (all different, so no
    // two answers look alike), every list at its first entry, the first option.
    void answerWrong()
    {
        int n = 0;
        for (QLineEdit *box : panel->findChildren<QLineEdit *>())
            if (!box->isReadOnly())
                box->setText(QString::number(901 + n++));
        for (QComboBox *list : panel->findChildren<QComboBox *>())
            list->setCurrentIndex(0);
        for (QAbstractButton *button : panel->findChildren<QAbstractButton *>())
            if (button->isCheckable()) {
                button->setChecked(true);
                break;
            }
    }

    // What the student was told since the last look, in order, whichever the style.
    QStringList told()
    {
        QStringList all = messages.shown;
        messages.shown.clear();
        if (GetParam().style == VerdictStyle::Inline) {
            if (window->verdictBand()->isVisible())
                all << QStringLiteral("band: ") + window->verdictBand()->text();
            if (window->statusLine()->isVisible())
                all << QStringLiteral("status: ") + window->statusLine()->text();
            window->verdictBand()->hide();
            window->statusLine()->hide();
        }
        return all;
    }

    QStringList aWrongVerdict() const
    {
        if (GetParam().style == VerdictStyle::Inline)
            return {QStringLiteral("band: ") + QString::fromUtf8(texts::kWrong),
                    QStringLiteral("status: ") + QString::fromUtf8(texts::kSaved)};
        return {QString::fromUtf8(texts::kWrong), QString::fromUtf8(texts::kSaved)};
    }

    // The entries framed as wrong: answer controls, or the answer fractions holding them.
    QStringList framed() const
    {
        QStringList names;
        for (QWidget *control : panel->answerControls())
            if (isMarkedWrong(control))
                names << control->objectName();
        return names;
    }

    harness::TempDir dir;
    harness::ServerProcess server;
    CurlHttpGet http{15, 5};
    std::unique_ptr<SkillsClient> client;
    SeededRandomSource random{5};
    RecordingMessages messages;
    DataFile names;
    std::unique_ptr<PracticeWindow> window;
    SkillPanel *panel = nullptr;
    int skill = 0;
};

TEST_P(EveryPanelKeys, ReturnMovesOnUntilTheLastFieldWhichConfirmsOnceAndTheWrongPartIsFramed)
{
    const QList<QWidget *> order = panel->judgingOrder();
    ASSERT_GE(order.size(), 1);
    // A screen reader hears what each part is for, not only its name.
    QList<QWidget *> parts = panel->answerControls();
    parts << panel->confirmButton() << panel;
    for (QWidget *part : parts)
        EXPECT_FALSE(part->accessibleDescription().isEmpty()) << part->objectName().toStdString();
    EXPECT_NE(panel->accessibleName(), QStringLiteral("Frame1"));
    ASSERT_EQ(held(), std::make_pair(0, 0));
    answerWrong();

    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        order[i]->setFocus();
        QTest::keyClick(order[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), order[i + 1]) << "field " << i << " " << order[i]->objectName().toStdString();
    }
    EXPECT_EQ(told(), QStringList()) << "Return before the last field is no verdict";
    EXPECT_EQ(held(), std::make_pair(0, 0)) << "nothing counted on the server";

    order.last()->setFocus();
    QTest::keyClick(order.last(), Qt::Key_Return);
    EXPECT_EQ(told(), aWrongVerdict());
    EXPECT_EQ(held(), std::make_pair(0, 1)) << "one verdict, counted once";

    // The wrong part is shown: one entry framed, the focus on it or left where it was.
    const QStringList marks = framed();
    EXPECT_EQ(marks.size(), GetParam().half == 1 && GetParam().position == 2 ? 2 : 1)
        << marks.join(QLatin1Char(' ')).toStdString() << " (a fraction of an order counts its two boxes)";
    if (GetParam().focusStays)
        EXPECT_EQ(QApplication::focusWidget(), order.last()) << "the focus stays";
    else
        EXPECT_TRUE(isMarkedWrong(QApplication::focusWidget())) << "the focus is on the wrong part";
    for (const QString &name : marks) {
        auto *marked = panel->findChild<QWidget *>(name);
        EXPECT_EQ(marked->accessibleDescription(), panel_texts::kWrongBox.toString()) << name.toStdString();
    }

    // On the confirm button Return confirms too, once.
    panel->confirmButton()->setFocus();
    QTest::keyClick(panel->confirmButton(), Qt::Key_Return);
    EXPECT_EQ(told(), aWrongVerdict());
    EXPECT_EQ(held(), std::make_pair(0, 2));
}

std::vector<Row> rows()
{
    // The list skills, place value, order numbers and rounding keep the focus.
    const struct {
        int half, position;
        bool focusStays;
    } panels[] = {
        {1, 0, false}, {1, 1, false}, {1, 2, false}, {1, 3, false}, {1, 4, false}, {1, 5, true},  {1, 6, true},
        {1, 7, true},  {1, 8, true},  {2, 0, false}, {2, 1, false}, {2, 2, false}, {2, 3, false}, {2, 4, false},
        {2, 5, false}, {2, 6, false}, {2, 7, false}, {2, 8, true},  {2, 9, true},  {2, 10, true}, {2, 11, false},
    };
    std::vector<Row> all;
    for (VerdictStyle style : {VerdictStyle::Boxes, VerdictStyle::Inline})
        for (const auto &p : panels)
            all.push_back({p.half, p.position, p.focusStays, style});
    return all;
}

INSTANTIATE_TEST_SUITE_P(BothHalvesBothStyles, EveryPanelKeys, ::testing::ValuesIn(rows()), [](const auto &info) {
    return std::string(info.param.half == 1 ? "first" : "second") + "_half_" + std::to_string(info.param.position) +
           (info.param.style == VerdictStyle::Inline ? "_inline" : "_boxes");
});

} // namespace
