/*
 * Registers the "local" URL scheme with the engine and answers its requests. The request address
 * is turned into a path by localPathForUrl. A folder is answered with the generated HTML listing,
 * and a file is streamed with a MIME type taken from the file. A path that is empty or does not
 * exist fails as not found, and a file that cannot be opened is denied.
 */
#include "localscheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
const QByteArray kScheme(LocalSchemeName);
}

void registerLocalScheme() {
    // An unknown name yields a scheme whose name differs, so a repeated call registers nothing
    // twice.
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

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
    const QString path = localPathForUrl(job->requestUrl());
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (info.isDir()) {
        // Parented to the job, so the buffer is freed together with the job.
        auto *buffer = new QBuffer(job);
        buffer->setData(directoryListingHtml(path));
        job->reply(QByteArrayLiteral("text/html"), buffer);
        return;
    }
    auto *file = new QFile(path, job);
    // The file stays parented to the job, so it is freed even on this failure.
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(info).name().toUtf8();
    job->reply(mime, file);
}
