#include "engine.h"

#include "browser/localscheme.h"
#include "browser/trequestfilter.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <cstdio>
#include <unistd.h>

namespace {
const char *const kDataHome = "XDG_DATA_HOME";
const char *const kS3tc = "force_s3tc_enable";
} // namespace

void prepareEngine(const EngineOptions &options) {
    // Once threads run, the environment may only have values replaced: adding
    // a variable makes glibc reallocate the array that another thread's
    // getenv() (libdbus, the engine's threads) may be reading. The profile's
    // creation points this one elsewhere for a moment, so it exists from
    // here on; empty means the default location, as unset does.
    if (!qEnvironmentVariableIsSet(kDataHome)) qputenv(kDataHome, QByteArray());
    // The engine sets this one, to this value, as it starts: set here, its
    // setting only replaces the value.
    if (!qEnvironmentVariableIsSet(kS3tc)) qputenv(kS3tc, "true");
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
    const QString cache = dir.file(QStringLiteral("Cache"));
    // The engine writes the profile's preferences under the application's data
    // location as the profile is made, before the paths below apply: point that
    // location into Cache/ meanwhile, so a portable copy writes nothing elsewhere.
    // Replaced and put back, never added or removed: see prepareEngine().
    const QByteArray dataHome = qgetenv(kDataHome);
    qputenv(kDataHome, QFile::encodeName(cache));
    auto *profile = new QWebEngineProfile(storageName, parent);
    qputenv(kDataHome, dataHome);
    profile->setPersistentStoragePath(cache);
    profile->setCachePath(cache);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    installLocalSchemeHandler(profile);
    profile->setUrlRequestInterceptor(new TRequestFilter(profile));
    return profile;
}

const TRequestFilter *requestFilterOf(const QWebEngineProfile *profile) {
    return profile->findChild<const TRequestFilter *>(QString(), Qt::FindDirectChildrenOnly);
}
