#pragma once

// The reusable pieces of the exercise panels, written once.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

class QSvgRenderer;

namespace tamreen {

// The large Arabic type of the exercise texts (18 point, the application's family).
QFont exerciseFont(bool bold = false);

// A label whose text change raises `textChanged` (only when the text really changes).
// Shows its text as plain text: what it holds comes from the student or the server.
class ChangeLabel : public QLabel {
    Q_OBJECT
public:
    explicit ChangeLabel(QWidget *parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    void setText(const QString &text);
signals:
    void textChanged(const QString &text);
};

// A numeric answer box. It carries its ExpectedAnswer (the hidden tag) and turns
// Arabic-Indic and Persian digits and "٫" into 0-9 and "." as they are typed, so the
// box shows what will be judged.
class AnswerBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AnswerBox(const QString &objectName, const QString &accessibleName, QWidget *parent = nullptr);
    QString ExpectedAnswer() const { return m_expected; }
    void setExpectedAnswer(const QString &text) { m_expected = text; }

    static QString westernDigits(const QString &text);

private:
    QString m_expected;
};

// A text that must show as written whatever the paragraph direction: signs such as
// "=", "+", "-", "<===" and numbers with a sign.
class SignLabel : public QLabel {
    Q_OBJECT
public:
    explicit SignLabel(const QString &text, const QString &objectName = {}, QWidget *parent = nullptr);
};

// A short horizontal bar, the line of a fraction.
class FractionBar : public QFrame {
    Q_OBJECT
public:
    explicit FractionBar(QWidget *parent = nullptr);
};

// A fraction shown with labels: numerator over a bar over denominator.
class FractionLabel : public QWidget {
    Q_OBJECT
public:
    FractionLabel(const QString &numeratorName, const QString &denominatorName, QWidget *parent = nullptr,
                  bool bold = true);
    QLabel *numerator() const { return m_numerator; }
    QLabel *denominator() const { return m_denominator; }
    void setFraction(const QString &numerator, const QString &denominator);

private:
    QLabel *m_numerator;
    QLabel *m_denominator;
};

// A mixed number: its fraction with the whole part immediately to its left, whatever
// the layout direction.
class MixedNumberLabel : public QWidget {
    Q_OBJECT
public:
    MixedNumberLabel(const QString &wholeName, const QString &numeratorName, const QString &denominatorName,
                     QWidget *parent = nullptr);
    QLabel *whole() const { return m_whole; }
    FractionLabel *fraction() const { return m_fraction; }
    void setMixed(const QString &whole, const QString &numerator, const QString &denominator);

private:
    QLabel *m_whole;
    FractionLabel *m_fraction;
};

// An answer entered as a fraction: a numerator box over a bar over a denominator box.
class AnswerFraction : public QWidget {
    Q_OBJECT
public:
    AnswerFraction(AnswerBox *numerator, AnswerBox *denominator, QWidget *parent = nullptr);
    AnswerBox *numerator() const { return m_numerator; }
    AnswerBox *denominator() const { return m_denominator; }

private:
    AnswerBox *m_numerator;
    AnswerBox *m_denominator;
};

// A pick-only drop-down answer with a tag, judged by its selected position.
class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    ChoiceList(const QString &objectName, const QString &accessibleName, QWidget *parent = nullptr);
    // Empties the list and adds the entries; nothing is selected afterwards.
    void setEntries(const QStringList &entries);
    QString ExpectedAnswer() const { return m_expected; }
    void setExpectedAnswer(const QString &text) { m_expected = text; }

private:
    QString m_expected;
};

// A picture from the resources (an SVG), stretched to its box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString &resource, const QString &objectName, const QString &accessibleName,
               QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool isValid() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
    QPixmap m_cache;
};

// The decorative band behind an exercise row: a dashed rounded rectangle.
class BandFrame : public QWidget {
    Q_OBJECT
public:
    explicit BandFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_cache;
};

// A horizontal line between rows.
class RowSeparator : public QFrame {
    Q_OBJECT
public:
    explicit RowSeparator(QWidget *parent = nullptr);
};

// The mark of the field a wrong verdict points at: a clear red frame drawn over it, and
// a screen reader's description saying so. It goes as soon as the field is edited
// (its text, selection or check changes), or when it is cleared by hand. An answer
// fraction marked as a whole frames both its boxes; each box counts as marked, and
// clearing either clears it.
void markWrong(QWidget *field);
void clearWrongMark(QWidget *field);
bool isMarkedWrong(const QWidget *field);

} // namespace tamreen
