#include "localscheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
const QByteArray kScheme = QByteArrayLiteral("local");
}

void registerLocalScheme() {
    if (QWebEngineUrlScheme::schemeByName(kScheme).name() == kScheme) return;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local + local access: http(s) pages can neither embed nor navigate to it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void installLocalSchemeHandler(QWebEngineProfile *profile) {
    profile->installUrlSchemeHandler(kScheme, new LocalSchemeHandler(profile));
}

QString localPathForUrl(const QUrl &url) {
    if (url.scheme() != QLatin1String(kScheme)) return {};
    QString path = url.path(QUrl::FullyDecoded);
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
        QUrl url;
        url.setScheme(QString::fromLatin1(kScheme));
        url.setPath(path);
        return QStringLiteral("<li><a href=\"") +
               QString::fromUtf8(url.toEncoded()).toHtmlEscaped() + QStringLiteral("\">") +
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

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
    const QString path = localPathForUrl(job->requestUrl());
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (info.isDir()) {
        auto *buffer = new QBuffer(job);
        buffer->setData(directoryListingHtml(path));
        job->reply(QByteArrayLiteral("text/html"), buffer);
        return;
    }
    auto *file = new QFile(path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(info).name().toUtf8();
    job->reply(mime, file);
}
