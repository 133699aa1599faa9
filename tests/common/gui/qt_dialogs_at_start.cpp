// Linked into every window test program: Qt's own dialogs, never the
// platform's native ones, which on Windows wait for a person and cannot be
// driven by a test.
#include <QCoreApplication>

namespace {

const bool kQtDialogs = (QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs), true);

} // namespace
