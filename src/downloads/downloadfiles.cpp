/*
 * Names partial download files, moves a finished one into place, and formats byte counts with
 * Russian units and a decimal comma.
 */
#include "downloadfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace DownloadFiles {

QString partialPath(const QString &finalPath) {
    const QFileInfo target(finalPath);
    // For example, "/home/u/a.zip" gives "/home/u/.a.zip.part". The leading dot hides it in the
    // usual Unix file views.
    return target.dir().filePath(u'.' + target.fileName() + QStringLiteral(".part"));
}

bool finish(const QString &partialPath, const QString &finalPath, QString *error) {
    // rename() replaces an existing target atomically, where QFile::rename refuses.
    if (std::rename(QFile::encodeName(partialPath).constData(),
                    QFile::encodeName(finalPath).constData()) == 0)
        return true;
    // The errno text is taken before QFile::remove runs, since the removal could change errno.
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(partialPath);
    return false;
}

QString sizeText(qint64 bytes) {
    static const char16_t *const units[] = {u"Б", u"КБ", u"МБ", u"ГБ", u"ТБ"};
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    double value = double(bytes);
    int unit = 0;
    // Divides by 1024 up to terabytes; larger sizes stay in terabytes.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    // For example, 1572864 bytes gives 1.5 in MB, shown as "1,5 МБ". 1536 bytes gives 1.5 in KB,
    // but kilobytes always take 0 decimals, so it shows "2 КБ". Values of 100 or more show no
    // decimal.
    const int decimals = unit == 0 || value >= 100 ? 0 : 1;
    return russian.toString(value, 'f', unit == 1 ? 0 : decimals) + u' ' +
           QString::fromUtf16(units[unit]);
}

QString speedText(double bytesPerSecond) {
    // Fractional bytes a second are truncated before formatting.
    return sizeText(qint64(bytesPerSecond)) + QStringLiteral("/с");
}

} // namespace DownloadFiles
