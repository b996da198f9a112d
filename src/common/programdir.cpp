#include "programdir.h"

#include <QCoreApplication>

ProgramDir::ProgramDir(const QString &path) : m_path(path) {
    if (!m_path.endsWith(u'/')) m_path += u'/';
}

ProgramDir ProgramDir::ofApplication() {
    return ProgramDir(QCoreApplication::applicationDirPath());
}
