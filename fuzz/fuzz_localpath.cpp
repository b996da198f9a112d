// The "local" scheme's path handling: any address gives no path or a clean
// absolute one; a path written into an address as the folder listing and a
// user write it comes back unchanged (QUrl::setPath is not used for that: it
// mangles some characters); a folder listing escapes every name and links
// each entry to its own path.
#include "browser/localpath.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

void checkPathOf(const QUrl &url) {
    const QString path = localPathForUrl(url);
    if (path.isEmpty()) return;
    FUZZ_CHECK(path.startsWith(u'/'));
    FUZZ_CHECK(!path.contains(QChar(0)));
    FUZZ_CHECK(QDir::cleanPath(path) == path);
}

// An absolute, clean path made of the input.
QString pathFrom(const QByteArray &bytes) {
    QString p = QString::fromUtf8(bytes);
    p.remove(QChar(0));
    return QDir::cleanPath(u'/' + p);
}

QString unescapeHtml(QString s) {
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

void checkListing(const QByteArray &nameBytes) {
    static const QTemporaryDir root;
    static const QString folder = [] {
        const QString f = root.filePath(QStringLiteral("list"));
        QDir().mkpath(f);
        return f;
    }();
    QString name = QString::fromUtf8(nameBytes);
    name.remove(QChar(0));
    name.remove(u'/');
    if (name.isEmpty() || name == u"." || name == u".." || name.toUtf8().size() > 255) return;
    const QString file = folder + u'/' + name;
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return; // a name the file system refuses
    }
    const QString html = QString::fromUtf8(directoryListingHtml(folder));
    QFile::remove(file);

    FUZZ_CHECK(html.contains(u'>' + name.toHtmlEscaped() + QStringLiteral("</a>")));
    static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\">"));
    QStringList targets;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QUrl link(unescapeHtml(it.next().captured(1)), QUrl::StrictMode);
        FUZZ_CHECK(link.isValid());
        targets << localPathForUrl(link);
    }
    FUZZ_CHECK(targets == QStringList({root.path(), file}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: // an address as typed or as the engine hands it over
        checkPathOf(QUrl(QString::fromUtf8(bytes)));
        checkPathOf(QUrl::fromEncoded(bytes));
        checkPathOf(QUrl(QStringLiteral("local:") + QString::fromUtf8(bytes)));
        break;
    case 1: { // a path as the folder listing links to it, and as the engine hands that over
        const QString path = pathFrom(bytes);
        const QByteArray link = "local:" + QUrl::toPercentEncoding(path, "/");
        FUZZ_CHECK(localPathForUrl(QUrl(QString::fromLatin1(link))) == path);
        FUZZ_CHECK(localPathForUrl(QUrl::fromEncoded(link)) == path);
        break;
    }
    case 2: { // a path typed with its special characters escaped
        const QString path = pathFrom(bytes);
        const QString typed =
            QStringLiteral("local://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
        FUZZ_CHECK(localPathForUrl(QUrl(typed)) == path);
        break;
    }
    case 3:
        checkListing(bytes.left(300));
        break;
    }
    return 0;
}
