#pragma once

#include <QString>

namespace tamreen {

// The desktop's "Open" action on a web address.
class Shell {
public:
    virtual ~Shell() = default;
    // false when nothing could show the address (no browser, a refused address), so
    // the caller can give it to the user to type.
    virtual bool open(const QString &address) = 0;
};

class DesktopShell : public Shell {
public:
    bool open(const QString &address) override;
};

} // namespace tamreen
