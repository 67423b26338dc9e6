// The Arabic letters that name the points of a picture stand clear of its lines: a
// letter drawn over a side or a corner is hard for a child to read and to match.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

constexpr int kScale = 2;     // drawn at twice the size for a finer judgement
constexpr int kClearance = 2; // pixels of the drawn size between a letter and a line

QImage draw(const QString &svg, QSize size)
{
    QImage image(size * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The texts that hold Arabic letters, each alone in the picture (every other element
// removed), with its letters.
QList<std::pair<QString, QString>> letterTexts(const QString &svg)
{
    static const QRegularExpression elements(QStringLiteral("<(line|path|polygon|polyline|rect|circle|ellipse)\\b[^>]*/>|<text\\b[^>]*>[^<]*</text>"));
    static const QRegularExpression text(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
    static const QRegularExpression arabic(QStringLiteral("[\\x{0621}-\\x{064A}]"));
    QString bare = svg;
    bare.remove(elements);
    const int insertAt = bare.lastIndexOf(QStringLiteral("</svg>"));
    QList<std::pair<QString, QString>> out;
    QRegularExpressionMatchIterator it = text.globalMatch(svg);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).contains(arabic))
            out.append({m.captured(1), QString(bare).insert(insertAt, m.captured(0))});
    }
    return out;
}

// The lines alone: texts removed, fills emptied so that only strokes are left.
QString linesOnly(const QString &svg)
{
    static const QRegularExpression texts(QStringLiteral("<text\\b[^>]*>[^<]*</text>"));
    static const QRegularExpression fills(QStringLiteral("fill=\"[^\"]*\""));
    QString out = svg;
    out.remove(texts);
    out.replace(fills, QStringLiteral("fill=\"none\""));
    return out;
}

bool inked(QRgb pixel) { return qAlpha(pixel) > 64; }

// How many letter pixels lie within the clearance of a line.
int touching(const QImage &letters, const QImage &lines)
{
    const int r = kClearance * kScale;
    int count = 0;
    for (int y = 0; y < letters.height(); ++y)
        for (int x = 0; x < letters.width(); ++x) {
            if (!inked(letters.pixel(x, y)))
                continue;
            bool near = false;
            for (int dy = -r; dy <= r && !near; ++dy)
                for (int dx = -r; dx <= r && !near; ++dx) {
                    const int lx = x + dx, ly = y + dy;
                    near = lx >= 0 && ly >= 0 && lx < lines.width() && ly < lines.height() && inked(lines.pixel(lx, ly));
                }
            count += near;
        }
    return count;
}

} // namespace

TEST(PictureLetters, NoLetterTouchesALine)
{
    QDirIterator files(QStringLiteral(TAMREEN_SKILLS_DIR), {QStringLiteral("*.svg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int pictures = 0;
    QStringList crowded;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString svg = QString::fromUtf8(file.readAll());
        const auto texts = letterTexts(svg);
        if (texts.isEmpty())
            continue;
        ++pictures;
        const QSize size = QSvgRenderer(svg.toUtf8()).defaultSize();
        const QImage lines = draw(linesOnly(svg), size);
        QImage look = lines;
        QPainter painter(&look);
        bool any = false;
        for (const auto &[letters, alone] : texts) {
            const QImage drawn = draw(alone, size);
            if (const int n = touching(drawn, lines)) {
                crowded << QStringLiteral("%1: \"%2\" has %3 pixels on or next to a line")
                               .arg(path.section(QLatin1Char('/'), -1), letters).arg(n);
                any = true;
            }
            painter.drawImage(0, 0, drawn);
        }
        painter.end();
        // For a look at what is crowded: the letters over the lines.
        if (any && qEnvironmentVariableIsSet("TAMREEN_PICTURES_OUT"))
            look.save(qEnvironmentVariable("TAMREEN_PICTURES_OUT") + QLatin1Char('/') +
                      path.section(QLatin1Char('/'), -1) + QStringLiteral(".png"));
    }
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(crowded.isEmpty()) << crowded.join(QLatin1Char('\n')).toStdString();
}
