#include "engine.h"

#include "browser/localscheme.h"
#include "browser/trequestfilter.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <cstdio>
#include <unistd.h>

void prepareEngine(const EngineOptions &options) {
    // Chromium will not run its sandbox as root; such machines still get a browser.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("solvirta: running as root, the browser engine starts without its sandbox\n",
                   stderr);
    }
    if (options.remoteDebugging) {
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING",
                QByteArray("127.0.0.1:") + QByteArray::number(options.remoteDebuggingPort));
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerLocalScheme();
}

QWebEngineProfile *createEngineProfile(const ProgramDir &dir, QObject *parent,
                                       const QString &storageName) {
    auto *profile = new QWebEngineProfile(storageName, parent);
    const QString cache = dir.file(QStringLiteral("Cache"));
    profile->setPersistentStoragePath(cache);
    profile->setCachePath(cache);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    installLocalSchemeHandler(profile);
    profile->setUrlRequestInterceptor(new TRequestFilter(profile));
    return profile;
}
