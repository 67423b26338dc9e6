/*
 * Gives read-only access by record number, creating a missing file first; a file that fails to
 * open acts as an empty one.
 */
#include "platform/record_file.h"

namespace tamreen {

RecordFile::RecordFile(const QString &path, int recordLength) : m_file(path), m_recordLength(recordLength)
{
    if (!QFile::exists(path)) {
        QFile create(path);
        // Append never empties a file that appeared in the meantime.
        if (create.open(QIODevice::WriteOnly | QIODevice::Append))
            create.close();
    }
    m_file.open(QIODevice::ReadOnly);
}

qint64 RecordFile::byteSize() const { return m_file.isOpen() ? m_file.size() : 0; }

QByteArray RecordFile::readRecord(int record)
{
    if (!m_file.isOpen() || record < 1 || m_recordLength <= 0)
        return {};
    // Records count from 1: with length 136, record 3 starts at byte 272. Widening first keeps the
    // product from overflowing an int.
    const qint64 offset = qint64(record - 1) * m_recordLength;
    if (offset >= m_file.size() || !m_file.seek(offset))
        return {};
    return m_file.read(m_recordLength);
}

} // namespace tamreen
