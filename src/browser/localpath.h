#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the "local" scheme serves, apart from the engine: the local path an
// address names, and the page listing a folder.

inline constexpr char LocalSchemeName[] = "local";

// The local path a "local" address names ("" when it names none).
QString localPathForUrl(const QUrl &url);
// The HTML page listing a folder, with a link to each entry.
QByteArray directoryListingHtml(const QString &dirPath);
