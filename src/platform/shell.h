#pragma once

#include <QString>

namespace tamreen {

// The desktop's "Open" action on a web address.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString &address) = 0;
};

class DesktopShell : public Shell {
public:
    void open(const QString &address) override;
};

} // namespace tamreen
