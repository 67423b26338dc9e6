#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tamreen {

void DesktopShell::open(const QString &address)
{
    // Only web addresses: a setting must not be able to open a local program.
    const QUrl url(address, QUrl::StrictMode);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace tamreen
