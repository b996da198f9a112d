#include "siteaddress.h"

#include <QUrl>

namespace {

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool isLabelBreak(QChar c) {
    return c == u'.' || c == u'/' || c == u':' || c == u'?' || c == u'#' || c == u'@' ||
           c == u'=' || c == u'&' || c.isSpace();
}

// One label in the other script, or empty when it has no other form.
QString otherLabel(const QString &label) {
    if (!isAscii(label)) {
        // toAce gives an empty result on failure, and the label then has no other form.
        const QByteArray ace = QUrl::toAce(label, QUrl::IgnoreIDNWhitelist);
        return ace.isEmpty() ? QString() : QString::fromLatin1(ace);
    }
    if (!label.startsWith(QLatin1String("xn--"), Qt::CaseInsensitive)) return {};
    const QString unicode = QUrl::fromAce(label.toLatin1(), QUrl::IgnoreIDNWhitelist);
    // A decoded result equal to the label, case aside, counts as no other form.
    return unicode.compare(label, Qt::CaseInsensitive) == 0 ? QString() : unicode;
}

} // namespace

namespace SiteAddress {

QString key(const QString &address) {
    QStringView rest = QStringView(address).trimmed();
    // scheme > 0 leaves text that begins with "://" as it is.
    if (const qsizetype scheme = rest.indexOf(QLatin1String("://")); scheme > 0)
        rest = rest.mid(scheme + 3);
    // Without '#', indexOf gives -1, and left(-1) keeps the whole view.
    rest = rest.left(rest.indexOf(u'#'));
    qsizetype hostEnd = 0;
    // The host ends at the first '/' or '?', so "site.ru?x" has the host "site.ru" and the tail
    // "?x".
    while (hostEnd < rest.size() && rest[hostEnd] != u'/' && rest[hostEnd] != u'?')
        ++hostEnd;
    QString host = rest.left(hostEnd).toString().toLower();
    QStringView tail = rest.mid(hostEnd);
    // Drops everything up to the last '@', so "user@host" gives "host".
    if (const qsizetype at = host.lastIndexOf(u'@'); at >= 0) host.remove(0, at + 1);
    // Only ports 80 and 443 are dropped, whichever scheme the address had.
    if (host.endsWith(QLatin1String(":80")) || host.endsWith(QLatin1String(":443")))
        host.truncate(host.lastIndexOf(u':'));
    if (host.endsWith(u'.')) host.chop(1);
    if (!isAscii(host)) {
        const QByteArray ace = QUrl::toAce(host, QUrl::IgnoreIDNWhitelist);
        if (!ace.isEmpty()) host = QString::fromLatin1(ace);
    }
    if (host.startsWith(QLatin1String("www."))) host.remove(0, 4);
    // Only one trailing slash goes, and the path keeps its case.
    if (tail.endsWith(u'/')) tail.chop(1);
    return host + tail.toString();
}

QString otherScript(const QString &text) {
    QString out;
    bool changed = false;
    qsizetype start = 0;
    // i runs one past the end so that the last label is handled like the others.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLabelBreak(text[i])) continue;
        const QString label = text.mid(start, i - start);
        const QString other = label.isEmpty() ? QString() : otherLabel(label);
        changed = changed || !other.isEmpty();
        out += other.isEmpty() ? label : other;
        // The break character is copied unchanged.
        if (i < text.size()) out += text[i];
        start = i + 1;
    }
    return changed ? out : QString();
}

} // namespace SiteAddress
