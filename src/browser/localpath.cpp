#include "localpath.h"

#include <QDir>
#include <QFileInfo>

QString localPathForUrl(const QUrl &url) {
    if (url.scheme() != QLatin1String(LocalSchemeName)) return {};
    // Decoded here: QUrl's own decoding turns a noncharacter, which a file
    // name may hold, into replacement characters, and the file is not found.
    QString path =
        QString::fromUtf8(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (path.isEmpty() || path.contains(QChar(0))) return {};
    // "local:///x", "local:/x" and "local://x" all name /x.
    if (!path.startsWith(u'/')) path.prepend(u'/');
    if (!url.host().isEmpty()) path.prepend(u'/' + url.host());
    return QDir::cleanPath(path);
}

QByteArray directoryListingHtml(const QString &dirPath) {
    const QDir dir(dirPath);
    const QString title = dirPath.toHtmlEscaped();
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
                   title + QStringLiteral("</title></head><body><h1>") + title +
                   QStringLiteral("</h1><ul>");
    auto link = [](const QString &path, const QString &text) {
        // Escaped byte by byte from UTF-8: QUrl's own encoding mangles a
        // noncharacter outside the basic plane, and the link goes nowhere.
        const QString href = QString::fromLatin1(LocalSchemeName) + u':' +
                             QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
        return QStringLiteral("<li><a href=\"") + href.toHtmlEscaped() + QStringLiteral("\">") +
               text.toHtmlEscaped() + QStringLiteral("</a></li>");
    };
    if (!dir.isRoot()) html += link(QFileInfo(dir.absolutePath()).path(), QStringLiteral(".."));
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entries)
        html += link(e.absoluteFilePath(), e.isDir() ? e.fileName() + u'/' : e.fileName());
    html += QStringLiteral("</ul></body></html>");
    return html.toUtf8();
}
