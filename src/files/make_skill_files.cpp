// make_skill_files LIST.txt OUT.mdb: one SkillRecord per line of the UTF-8 list, the
// name in code page 1256 at its place, every field filled with spaces.
#include "files/data_files.h"
#include "platform/text_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_skill_files LIST.txt OUT.mdb\n");
        return 2;
    }
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QStringList names = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'));
    // A final newline makes split give one empty last element, which would become a blank extra
    // record. Empty lines elsewhere stay, so record numbers keep matching line numbers.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    QByteArray out;
    for (const QString &line : names) {
        QByteArray record(tamreen::kSkillRecordLength, ' ');
        // Trimming also takes off the carriage return of a CRLF line. The cut comes after
        // encoding, so it counts bytes of the record.
        const QByteArray name = tamreen::toCodePage1256(line.trimmed()).left(tamreen::kSkillNameWidth);
        // Replacing exactly as many bytes as the name has keeps the record at 136 bytes.
        record.replace(tamreen::kSkillNameOffset, name.size(), name);
        out += record;
    }
    QSaveFile file(args[2]);
    // QSaveFile puts the output in place only at commit, so a failed write leaves an existing
    // target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
