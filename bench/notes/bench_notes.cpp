// Load and save of a 10,000-note file against reading and writing the same
// bytes raw, in the same run. Target: at most 2 times the raw floor.
//
// Saving is atomic (temporary file, flushed to disk, renamed), so the raw
// floor is given twice: plain writes, and the same bytes written durably
// the same way; the target is checked against the durable one.
#include "notes/zamstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNotes = 10000;

ZamList makeNotes() {
    ZamList notes;
    QStringList lines;
    for (int i = 0; i < ZamRecord::MaxLines; ++i)
        lines << QStringLiteral("Строка %1 заметки: купить, позвонить, записать").arg(i);
    for (int i = 0; i < kNotes; ++i)
        notes.append(ZamRecord::fromText(QStringLiteral("Заметка номер %1").arg(i), lines));
    return notes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray rawRead(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void rawWrite(const QString &path, const QByteArray &bytes, bool durable) {
    const QString target = durable ? path + QStringLiteral(".tmp") : path;
    QFile f(target);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.flush();
    if (durable) {
        fsync(f.handle());
        f.close();
        std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData());
    }
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("zamBase.kd"));
    const QString raw = dir.filePath(QStringLiteral("raw.kd"));
    QString error;
    if (!saveNotes(store, makeNotes(), &error) || !QFile::copy(store, raw)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> ours, plain, durable;
    qsizetype sink = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const ZamList notes = loadNotes(store).value_or(ZamList());
        saveNotes(store, notes, &error);
        ours.push_back(t.nsecsElapsed() / 1e6);
        sink += notes.size();

        t.restart();
        QByteArray bytes = rawRead(raw);
        rawWrite(raw, bytes, false);
        plain.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        bytes = rawRead(raw);
        rawWrite(raw, bytes, true);
        durable.push_back(t.nsecsElapsed() / 1e6);
        sink += bytes.size();
    }
    const double o = median(ours), p = median(plain), d = median(durable);
    std::printf("notes: %d (%lld bytes), rounds: %d (medians)\n", kNotes,
                static_cast<long long>(QFile(store).size()), rounds);
    std::printf("load + save:           %8.2f ms\n", o);
    std::printf("raw read + write:      %8.2f ms (ratio %.2f)\n", p, o / p);
    std::printf("raw read + safe write: %8.2f ms (ratio %.2f, target <= 2.00)\n", d, o / d);
    return sink > 0 ? 0 : 1;
}
