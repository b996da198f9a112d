#pragma once

#include <QString>

// Files of the downloads a page starts: each is written under a partial name
// beside its target and takes the target's name only when complete, so a
// cancelled or failed download leaves no file of that name and an existing
// file stays as it was until the new one is whole.
namespace DownloadFiles {

// ".<name>.part" in the target's folder.
QString partialPath(const QString &finalPath);
// Puts the complete partial file in place of the target (replacing it in one
// step). On failure the partial file is removed and `error` says why.
bool finish(const QString &partialPath, const QString &finalPath, QString *error = nullptr);

// "0 Б", "12 КБ", "1,5 МБ", "2,0 ГБ".
QString sizeText(qint64 bytes);
// "1,5 МБ/с".
QString speedText(double bytesPerSecond);

} // namespace DownloadFiles
