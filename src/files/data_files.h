#pragma once

#include "platform/record_file.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace tamreen {

// One record file beside the program, open for the whole run.
struct DataFile {
    QString name;
    std::unique_ptr<RecordFile> file;
    int32_t RecordCount = 0;
};

constexpr int kUserRecordLength = 1072;
constexpr int kSkillRecordLength = 136;
constexpr int kSkillNameOffset = 16;
constexpr int kSkillNameWidth = 100;

extern const char kUserFileName[];             // msand.mdb
extern const char kSecondHalfSkillFileName[];  // مهارات.mdb
extern const char kFirstHalfSkillFileName[];   // مهارات4.mdb

struct DataFiles {
    DataFile users;            // opened and counted only
    DataFile secondHalfSkills; // read by the second-half window
    DataFile firstHalfSkills;  // read by the first-half window
};

// Opens (creating when missing) the three files in their order and counts their
// records: length / record length, halves to even. A file that can be neither
// opened nor created counts 0 records.
DataFiles OpenDataFiles(const QString &folder);
// The same, with the two skill-name files read from `skillFolder` (an installed
// program's shared, read-only data) and the user file kept in `folder`.
DataFiles OpenDataFiles(const QString &folder, const QString &skillFolder);

// The 100-character name of record r, with its filling spaces; a record held only in
// part gives what is there, filled with spaces.
QString ReadSkillName(DataFile &file, int record);

// The record count rule alone, for a file of `bytes` bytes.
int32_t RecordCountFor(qint64 bytes, int recordLength);

} // namespace tamreen
