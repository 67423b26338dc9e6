/*
 * Opens the user file and the two skill-name files, storing with each a record count worked out
 * from its size at that moment. ReadSkillName then cuts the fixed-width name out of one record and
 * decodes it. Counting reads no records, so it looks at the length alone.
 */
#include "files/data_files.h"

#include "common/numbers.h"
#include "platform/text_codec.h"

#include <QDir>
#include <limits>

namespace tamreen {

const char kUserFileName[] = "msand.mdb";
const char kSecondHalfSkillFileName[] = "مهارات.mdb";
const char kFirstHalfSkillFileName[] = "مهارات4.mdb";

namespace {

DataFile openOne(const QString &folder, const char *name, int recordLength)
{
    DataFile data;
    data.name = QString::fromUtf8(name);
    data.file = std::make_unique<RecordFile>(QDir(folder).filePath(data.name), recordLength);
    data.RecordCount = RecordCountFor(data.file->byteSize(), recordLength);
    return data;
}

} // namespace

int32_t RecordCountFor(qint64 bytes, int recordLength)
{
    if (recordLength <= 0 || bytes <= 0)
        return 0;
    // The quotient goes to the nearest whole number, not down. With 136-byte records, 204 bytes
    // (1.5) count as 2 and 340 bytes (2.5) also as 2, so a half-held last record may be counted or
    // left out.
    return int32_t(RoundHalfEven(double(bytes) / double(recordLength), 0, std::numeric_limits<int32_t>::max()));
}

DataFiles OpenDataFiles(const QString &folder) { return OpenDataFiles(folder, folder); }

DataFiles OpenDataFiles(const QString &folder, const QString &skillFolder)
{
    DataFiles files;
    files.users = openOne(folder, kUserFileName, kUserRecordLength);
    files.secondHalfSkills = openOne(skillFolder, kSecondHalfSkillFileName, kSkillRecordLength);
    files.firstHalfSkills = openOne(skillFolder, kFirstHalfSkillFileName, kSkillRecordLength);
    return files;
}

QString ReadSkillName(DataFile &file, int record)
{
    QByteArray bytes;
    // A null file or a record outside the file leaves the bytes empty, and the padding below turns
    // that into 100 spaces.
    if (file.file)
        bytes = file.file->readRecord(record).mid(kSkillNameOffset, kSkillNameWidth);
    // Code page 1256 is one byte a character, so 100 bytes are 100 characters.
    QString name = fromCodePage1256(bytes).left(kSkillNameWidth);
    return name.leftJustified(kSkillNameWidth, QLatin1Char(' '));
}

} // namespace tamreen
