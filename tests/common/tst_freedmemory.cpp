/*
 * Measures resident memory around FreedMemory::giveBack after most of many small heap blocks are
 * freed. The test expects over half of the freed bytes to leave the resident set.
 */
#include "common/freedmemory.h"

#include <QFile>
#include <QtTest>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    // The second statm field is resident pages, multiplied by the page size. Returns -1 when the
    // file cannot be opened.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
} // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT
private slots:
    void givesBackHolesBetweenLiveBlocks();
};

// Freed blocks between live ones stay mapped after free(): only giveBack()
// returns them, and with them the start's leftovers.
void TestFreedMemory::givesBackHolesBetweenLiveBlocks() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("the sanitizer's allocator keeps its own heap");
#endif
    constexpr int blocks = 200000;
    constexpr size_t size = 400;
    std::vector<std::unique_ptr<char[]>> heap(blocks);
    for (auto &block : heap) {
        block.reset(new char[size]);
        std::memset(block.get(), 1, size);
    }
    for (int i = 0; i < blocks; ++i)
        if (i % 1000 != 999) heap[i].reset(); // one in a thousand lives on
    const qint64 before = residentBytes();
    FreedMemory::giveBack();
    const qint64 after = residentBytes();
    const qint64 freed = qint64(blocks) * qint64(size);
    // 200000 × 400 gives 80,000,000 bytes freed, so the resident size must drop by more than
    // 40,000,000 bytes.
    QVERIFY2(before - after > freed / 2,
             qPrintable(QStringLiteral("%1 -> %2 bytes resident").arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
