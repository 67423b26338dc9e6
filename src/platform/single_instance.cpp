#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace tamreen {

SingleInstance::SingleInstance(const QString &programFolder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(programFolder).canonicalFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    m_lock = std::make_unique<QLockFile>(runtime + QStringLiteral("/tamreen-") + QString::fromLatin1(key.left(16)) +
                                         QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    m_acquired = m_lock->tryLock(0);
    if (!m_acquired && m_lock->error() == QLockFile::LockFailedError) {
        // tryLock already removes locks of dead processes; one more try covers a race.
        m_lock->removeStaleLockFile();
        m_acquired = m_lock->tryLock(0);
    }
    if (!m_acquired && m_lock->error() == QLockFile::PermissionError)
        m_acquired = true; // no place for a lock: never refuse the student over it
}

SingleInstance::~SingleInstance() = default;

} // namespace tamreen
