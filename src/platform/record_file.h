#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tamreen {

// A file read by record number with a fixed record length. Opening creates a missing
// file, empty; the program never writes records.
class RecordFile {
public:
    RecordFile(const QString &path, int recordLength);

    bool isOpen() const { return m_file.isOpen(); }
    qint64 byteSize() const;

    // Record r (from 1): the bytes the file holds of it, possibly fewer than a whole
    // record at the end of a file of odd length, none when r is beyond the file.
    QByteArray readRecord(int record);

private:
    QFile m_file;
    int m_recordLength;
};

} // namespace tamreen
