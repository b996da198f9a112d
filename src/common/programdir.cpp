/*
 * Builds ProgramDir values whose paths each end in '/', so file() and programFile() can append a
 * relative path directly. ofApplication takes the data folder from DataLocation.
 */
#include "programdir.h"

#include "datalocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString withSlash(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}
} // namespace

// The data path is the same string as the program path, which is what isPortable compares.
ProgramDir::ProgramDir(const QString &path) : m_program(withSlash(path)), m_data(m_program) {}

ProgramDir::ProgramDir(const QString &programPath, const QString &dataPath)
    : m_program(withSlash(programPath)), m_data(withSlash(dataPath)) {}

ProgramDir ProgramDir::ofApplication() {
    const QString program = QCoreApplication::applicationDirPath();
    const ProgramDir dir(program, DataLocation::folderFor(program));
    // Only a separate user data folder may be missing. mkpath also creates the folders above Base.
    if (!dir.isPortable()) QDir().mkpath(dir.file(QStringLiteral("Base")));
    return dir;
}

QString ProgramDir::shippedFile(const QString &relative) const {
    const QString own = file(relative);
    // In a portable copy both folders coincide, so the data path already is the shipped one.
    if (isPortable() || QFileInfo::exists(own)) return own;
    return programFile(relative);
}
