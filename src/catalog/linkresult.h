#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a check found out about one catalogue entry.
enum class LinkState { Working, Moved, Slow, Dead };

// Why an entry is dead.
enum class LinkFailure {
    None,
    HostNotFound,
    Refused,
    Timeout,
    HttpStatus,
    TooManyRedirects,
    Certificate,
    Network
};

struct LinkResult {
    QString entry; // the list's text, the key of the result
    LinkState state = LinkState::Dead;
    LinkFailure failure = LinkFailure::None;
    int httpStatus = 0;    // of the last answer; 0 without one
    QString movedTo;       // Moved: the address that answers now
    QStringList redirects; // every address the answers led to, in order
    qint64 elapsedMs = 0;  // of the attempt that decided
    QDateTime checkedAt;
};

Q_DECLARE_METATYPE(LinkResult)

namespace LinkCheck {

// The address an entry is checked at; invalid for headings (">>>>"), empty
// lines and whatever is no http or https address.
QUrl addressOf(const QString &entry);

// Why the entry is dead, in a few Russian words ("сервер не найден").
QString reasonText(const LinkResult &result);
// The whole state for a tooltip, with the date of the check.
QString describe(const LinkResult &result);

} // namespace LinkCheck
