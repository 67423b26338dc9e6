#pragma once

#include <QStringList>

namespace tamreen {

// settings.ini's `ShowAnswerAfter`: from which wrong verdict on the same exercise the
// worked solution ends with the answer (0: never). Read over the same files, in the same
// order, as Settings::loadFiles; a value that is not a whole number from 0 to 100 is
// ignored and the one before it stays.
int readShowAnswerAfter(const QStringList &files);

} // namespace tamreen
