// Texts that come from the server are shown as the characters they are: markup in
// them must not turn into headings, colours or links.
#include "app_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {
const QByteArray kMarkup = R"(<h1 style="color:red;font-size:40px">SERVER DOWN</h1>)";
}

TEST(ServerTexts, TheMessageOfDayIsPlainText)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("aaxx/msg.php")] = kMarkup;
    Form1 &form = fx.start();
    EXPECT_EQ(form.lmsg()->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.lmsg()->text(), QString::fromUtf8(kMarkup));
    // As rich text the heading would be 40 px high; as plain text it is one line of
    // the label's own type.
    EXPECT_LT(form.lmsg()->sizeHint().height(), 2 * form.lmsg()->fontMetrics().height() + 8);
}

TEST(ServerTexts, TheLoginAnswerAndTheNameOnThePracticeWindowArePlainText)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("mmxx/")] = kMarkup;
    fx.http.answers[QStringLiteral("aaxx/")] = "";
    Form1 &form = fx.start();
    form.Text4()->setText(QStringLiteral("<b>ali</b>"));
    form.Text5()->setText(QStringLiteral("pw"));
    form.Command3()->click();
    EXPECT_EQ(fx.log.messages(), QStringList{QStringLiteral("MSG ") + QString::fromUtf8(kMarkup)});

    fx.http.answers[QStringLiteral("mmxx/")] = "1";
    form.Command3()->click();
    ASSERT_TRUE(fx.shown);
    EXPECT_EQ(fx.shown->l()->textFormat(), Qt::PlainText);
    EXPECT_EQ(fx.shown->l()->text(), QStringLiteral("<b>ali</b>"));
    for (const char *counter : {"ls", "lk"}) {
        auto *label = fx.shown->findChild<QLabel *>(QString::fromLatin1(counter));
        ASSERT_TRUE(label) << counter;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << counter;
    }
}
