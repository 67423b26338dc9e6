#include "skills/second_half/angle_measure_panel.h"

#include "practice/view/widgets.h"
#include "skills/second_half/angle_measure_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

// Resources of a static library must be registered by hand, from the global namespace.
static void registerAngleMeasurePictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(angle_measure);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace tamreen {
namespace {

// The protractors are drawn 680 x 410; a half circle squeezed out of shape would read
// wrongly, so the pictures keep that shape in whatever room the panel gives them.
constexpr double kPictureAspect = 680.0 / 410.0;

class PictureArea : public QWidget {
public:
    explicit PictureArea(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {680, 410}; }
    QSize minimumSizeHint() const override { return {340, 205}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        const QSize room = event->size();
        QSize fit(room.width(), int(room.width() / kPictureAspect));
        if (fit.height() > room.height())
            fit = QSize(int(room.height() * kPictureAspect), room.height());
        const QRect place(QPoint((room.width() - fit.width()) / 2, (room.height() - fit.height()) / 2), fit);
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(place);
    }
};

} // namespace

AngleMeasurePanel::AngleMeasurePanel(PracticeContext &context, QWidget *parent)
    : SkillPanel(context, QStringLiteral("f5"), QStringLiteral("Command6"), parent)
{
    registerAngleMeasurePictures();
    takeConfirmButton();

    auto *area = new PictureArea(this);
    for (int i = 0; i < kAnglePictureCount; ++i) {
        m_pictures[i] = new PictureBox(QStringLiteral(":/second_half/angle_measure_zi%1.svg").arg(i),
                                       QStringLiteral("zi[%1]").arg(i), angle_measure_texts::kPictureNames[i].toString(), area);
        m_pictures[i]->hide();
    }
    body()->addWidget(area, 1);

    auto *row = new QHBoxLayout;
    QLabel *measure = caption(angle_measure_texts::kCaption, QStringLiteral("ap1[13]"));
    measure->setFont(exerciseFont(true));
    m_box = addLoneBox(QStringLiteral("Tk5"), angle_measure_texts::kBoxName, kAngleMeasureBox);
    m_box->setFixedWidth(120);
    // Right to left: the caption at the right of the middle, then "=", then the box;
    // the confirm button in the lower left corner.
    row->addStretch(1);
    row->addWidget(measure);
    row->addWidget(sign(angle_measure_texts::kEquals));
    row->addWidget(m_box);
    row->addStretch(1);
    row->addWidget(confirmButton());
    body()->addLayout(row);

    setJudgingOrder(QList<QWidget *>{m_box});
}

void AngleMeasurePanel::Generate()
{
    for (PictureBox *picture : m_pictures)
        picture->hide();
    m_exercise = generateAngleMeasure(drawing());
    m_pictures[m_exercise.picture]->show();
    m_box->setExpectedAnswer(m_exercise.expected);
}

void AngleMeasurePanel::Check() { finish(checkAngleMeasure(m_exercise, m_box->text())); }

} // namespace tamreen
