#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace tamreen {

// The single-copy rule: a lock in the user's runtime folder, keyed by the program's
// folder, so two copies of one installation refuse each other while copies in other
// folders (tests) do not. A dead process's stale lock does not block a start.
class SingleInstance {
public:
    explicit SingleInstance(const QString &programFolder);
    ~SingleInstance();
    bool anotherCopyRuns() const { return !m_acquired; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace tamreen
