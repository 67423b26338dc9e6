// The record files beside the program: OpenDataFiles on files of any bytes and
// ReadSkillName of every record the counts promise, and of records just outside.
//
// The input becomes all three files (msand.mdb, مهارات.mdb, مهارات4.mdb). Each count
// must be the byte length over the record length, halves to even; every name must be
// 100 characters, the bytes 16 to 115 of its record in code page 1256, filled with
// spaces where the file ends inside the record.

#include "files/data_files.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

using fuzz::Show;

const QString &folder()
{
    static const QString made = [] {
        const QString f = fuzz::ScratchPath("program");
        QDir().mkpath(f);
        return f;
    }();
    return made;
}

int32_t expectedCount(size_t bytes, int recordLength)
{
    return int32_t(std::nearbyint(double(bytes) / double(recordLength)));
}

void checkSkillFile(tamreen::DataFile &file, const QByteArray &input)
{
    const auto where = [&] { return QStringLiteral("%1 of %2 bytes").arg(file.name).arg(input.size()); };
    FUZZ_CHECK(file.file && file.file->isOpen(), "an existing file is open", where());
    FUZZ_CHECK(file.RecordCount == expectedCount(size_t(input.size()), tamreen::kSkillRecordLength),
          "RecordCount is the length over 136, halves to even", where());
    for (int r = 1; r <= file.RecordCount; ++r) {
        const QString name = tamreen::ReadSkillName(file, r);
        const QByteArray bytes = input.mid(qsizetype(r - 1) * tamreen::kSkillRecordLength + tamreen::kSkillNameOffset,
                                           tamreen::kSkillNameWidth);
        const QString want = tamreen::fromCodePage1256(bytes).leftJustified(tamreen::kSkillNameWidth, QLatin1Char(' '));
        FUZZ_CHECK(name == want, "ReadSkillName gives bytes 16 to 115 of the record, space-filled",
              where() + QStringLiteral(" record %1: \"%2\" want \"%3\"").arg(r).arg(Show(name), Show(want)));
    }
    // Outside the records: asked for by no screen, but never a crash.
    for (const int r : {0, -1, INT_MIN, file.RecordCount + 1, INT_MAX}) {
        const QString name = tamreen::ReadSkillName(file, r);
        FUZZ_CHECK(name.size() == tamreen::kSkillNameWidth, "every name is 100 characters",
              where() + QStringLiteral(" record %1").arg(r));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDir dir(folder());
    for (const char *name : {tamreen::kUserFileName, tamreen::kSecondHalfSkillFileName,
                             tamreen::kFirstHalfSkillFileName}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            fuzz::Fail("cannot write the input file");
    }
    tamreen::DataFiles files = tamreen::OpenDataFiles(folder());
    FUZZ_CHECK(files.users.RecordCount == expectedCount(size, tamreen::kUserRecordLength),
          "RecordCount is the length over 1072, halves to even", QStringLiteral("%1 bytes").arg(size));
    checkSkillFile(files.secondHalfSkills, input);
    checkSkillFile(files.firstHalfSkills, input);
    return 0;
}
