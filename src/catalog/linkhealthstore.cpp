/*
 * Keeps link results in a hash keyed by the entry's text, and reads and writes them as compact
 * JSON: an object with a version number and a results array. States and failures are stored by
 * name, and each name's position in its table is the enum value. load is all or nothing: any
 * unreadable part leaves the store empty and returns false.
 */
#include "linkhealthstore.h"
#include "common/atomicfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int FormatVersion = 1;
constexpr qint64 MaxFileSize = 64 * 1024 * 1024; // far above any catalogue

// The position of each name is the enum value, int(...) in toJson and Enum(i) in fromName, so the
// order must follow the enums.
const char *const StateNames[] = {"working", "moved", "slow", "dead"};
const char *const FailureNames[] = {"",     "host-not-found",     "refused",     "timeout",
                                    "http", "too-many-redirects", "certificate", "network"};

template <typename Enum, size_t N>
bool fromName(const QString &name, const char *const (&names)[N], Enum *value) {
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i])) {
            *value = Enum(i);
            return true;
        }
    }
    return false;
}

QJsonObject toJson(const LinkResult &r) {
    QJsonObject o;
    o[QStringLiteral("entry")] = r.entry;
    o[QStringLiteral("state")] = QLatin1String(StateNames[int(r.state)]);
    if (r.failure != LinkFailure::None)
        o[QStringLiteral("failure")] = QLatin1String(FailureNames[int(r.failure)]);
    // A status of 0 is left out and reads back as 0.
    if (r.httpStatus) o[QStringLiteral("status")] = r.httpStatus;
    if (!r.movedTo.isEmpty()) o[QStringLiteral("movedTo")] = r.movedTo;
    if (!r.redirects.isEmpty())
        o[QStringLiteral("redirects")] = QJsonArray::fromStringList(r.redirects);
    o[QStringLiteral("ms")] = r.elapsedMs;
    o[QStringLiteral("checked")] = r.checkedAt.toUTC().toString(Qt::ISODate);
    return o;
}

bool fromJson(const QJsonObject &o, LinkResult *r) {
    r->entry = o.value(QStringLiteral("entry")).toString();
    if (r->entry.isEmpty()) return false;
    if (!fromName(o.value(QStringLiteral("state")).toString(), StateNames, &r->state)) return false;
    if (!fromName(o.value(QStringLiteral("failure")).toString(), FailureNames, &r->failure))
        return false;
    // A record is accepted only when it is dead exactly when its failure is not None.
    if ((r->state == LinkState::Dead) != (r->failure != LinkFailure::None)) return false;
    r->httpStatus = o.value(QStringLiteral("status")).toInt();
    r->movedTo = o.value(QStringLiteral("movedTo")).toString();
    // Likewise, it must be moved exactly when it has a target address.
    if ((r->state == LinkState::Moved) != !r->movedTo.isEmpty()) return false;
    for (const QJsonValue &v : o.value(QStringLiteral("redirects")).toArray())
        r->redirects << v.toString();
    // A number beyond any integer, or a fraction, is no time this program wrote.
    r->elapsedMs = o.value(QStringLiteral("ms")).toInteger(-1);
    if (r->elapsedMs < 0) return false;
    r->checkedAt =
        QDateTime::fromString(o.value(QStringLiteral("checked")).toString(), Qt::ISODate);
    // Kept to the second, as saved: a fraction would be lost at the next save,
    // and before 1970 that moves the time into the previous second.
    r->checkedAt = r->checkedAt.addMSecs(-r->checkedAt.time().msec());
    return r->checkedAt.isValid();
}

} // namespace

bool LinkHealthStore::load() {
    m_results.clear();
    QFile file(m_path);
    // A file above the size limit is refused before it is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = doc.object();
    // Text that is not JSON gives an empty object, which fails the version check.
    if (root.value(QStringLiteral("version")).toInt() != FormatVersion ||
        !root.value(QStringLiteral("results")).isArray())
        return false;
    // Results are collected apart and moved in only when every record is valid; of two records
    // with the same entry, the later one stays.
    QHash<QString, LinkResult> results;
    for (const QJsonValue &value : root.value(QStringLiteral("results")).toArray()) {
        LinkResult result;
        if (!value.isObject() || !fromJson(value.toObject(), &result)) return false;
        results.insert(result.entry, result);
    }
    m_results = std::move(results);
    return true;
}

bool LinkHealthStore::save(QString *error) const {
    QJsonArray results;
    for (const LinkResult &result : m_results)
        results.append(toJson(result));
    QJsonObject root;
    root[QStringLiteral("version")] = FormatVersion;
    root[QStringLiteral("results")] = results;
    // The whole hash is written every time, through writeFileAtomically.
    return writeFileAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Compact), error);
}

const LinkResult *LinkHealthStore::find(const QString &entry) const {
    const auto it = m_results.constFind(entry);
    return it == m_results.cend() ? nullptr : &*it;
}

void LinkHealthStore::put(const LinkResult &result) {
    // This replaces any result already stored for the same entry.
    m_results.insert(result.entry, result);
}
