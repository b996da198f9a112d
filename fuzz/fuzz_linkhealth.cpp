// The link-health results file: whatever its bytes, reading never fails
// hard, either keeps every result whole or none, and what it keeps is saved
// and read back the same.
#include "catalog/linkhealthstore.h"
#include "fuzzcheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The shape every kept result must have: it names an entry, its check time is valid, it carries a
// failure kind exactly when it is Dead, and it has a moved-to address exactly when it is Moved.
void checkWhole(const LinkResult &r) {
    FUZZ_CHECK(!r.entry.isEmpty());
    FUZZ_CHECK(r.checkedAt.isValid());
    FUZZ_CHECK((r.state == LinkState::Dead) == (r.failure != LinkFailure::None));
    FUZZ_CHECK((r.state == LinkState::Moved) == !r.movedTo.isEmpty());
}

// Takes the entries from the raw JSON rather than from the store, so a result the store dropped is
// still caught; bytes that are not JSON, or have no "results" array, give an empty list.
QList<QString> entriesOf(const QByteArray &bytes) {
    QList<QString> list;
    for (const QJsonValue &v : QJsonDocument::fromJson(bytes)["results"].toArray())
        list << v.toObject().value(QStringLiteral("entry")).toString();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // One folder serves the whole run; every input overwrites the same file in it.
    static const QTemporaryDir dir;
    const QString path = dir.filePath(LinkHealthStore::FileName);
    const QByteArray bytes = fuzzBytes(data, size);
    {
        QFile f(path);
        // Truncate keeps a shorter input from leaving the tail of the previous one in the file.
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }
    LinkHealthStore store(path);
    // A refused file must leave the store empty: results are kept all or none.
    if (!store.load()) {
        FUZZ_CHECK(store.size() == 0);
        return 0;
    }
    const QList<QString> entries = entriesOf(bytes);
    for (const QString &entry : entries) {
        FUZZ_CHECK(store.find(entry));
        checkWhole(*store.find(entry));
    }

    // Round trip: what was kept saves, and a second store reads it back with the same count and
    // fields.
    FUZZ_CHECK(store.save());
    LinkHealthStore again(path);
    FUZZ_CHECK(again.load());
    FUZZ_CHECK(again.size() == store.size());
    for (const QString &entry : entries) {
        const LinkResult *a = store.find(entry);
        const LinkResult *b = again.find(entry);
        FUZZ_CHECK(b);
        FUZZ_CHECK(a->state == b->state && a->failure == b->failure);
        FUZZ_CHECK(a->httpStatus == b->httpStatus && a->movedTo == b->movedTo);
        FUZZ_CHECK(a->redirects == b->redirects && a->elapsedMs == b->elapsedMs);
        // Compared in whole seconds, so finer precision may differ after a save.
        FUZZ_CHECK(a->checkedAt.toSecsSinceEpoch() == b->checkedAt.toSecsSinceEpoch());
    }
    return 0;
}
