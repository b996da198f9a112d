#pragma once

#include <QString>

// What the user is told when a file cannot be read or written: the file, in
// the desktop's form, and the reason.
namespace FileErrors {

// What the file holds, for the wording of a failed write.
enum class Kind { File, Settings, Notes };

QString readFailed(const QString &path, const QString &reason);
QString writeFailed(const QString &path, const QString &reason, Kind kind = Kind::File);

} // namespace FileErrors
