// Built against the core library alone, this must not compile: the core has
// no widgets. tests/common/coreprobe.cmake checks that it fails, and why.
#include <QWidget>

int probe() {
    return QWidget().width();
}
