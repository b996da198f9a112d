/*
 * Tests the cache cleaner's file-name wildcard and its purge passes on throwaway folder trees.
 * makeTree builds a tree under a QTemporaryDir from short entry strings. The cleaner then runs,
 * either as one PurgeByPatterns call on a chosen folder or as cleanCache over prog/, and listTree
 * lists what is left for comparison with the expected list. Paths cross into the cleaner as
 * std::string in the local file-name encoding. The rows show the rules: matching files go, and
 * matching folders are purged with the same patterns and removed only when that leaves them empty.
 * Links are removed without being followed, and a file that cannot be removed is skipped.
 */
#include "fsrights.h"
#include "purge.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A sample cache layout shared by several rows: twelve files under prog/Cache, three of them in
// GPUCache and three in Local Storage.
const QStringList kCacheExample = {"prog/Cache/data_0",
                                   "prog/Cache/data_1",
                                   "prog/Cache/data_2",
                                   "prog/Cache/data_3",
                                   "prog/Cache/index",
                                   "prog/Cache/f_00001a",
                                   "prog/Cache/Cookies",
                                   "prog/Cache/GPUCache/data_0",
                                   "prog/Cache/GPUCache/index",
                                   "prog/Cache/Local Storage/http_a.ru_0.localstorage",
                                   "prog/Cache/Local Storage/https_b.ru_0.localstorage-journal",
                                   "prog/Cache/Local Storage/Manifest"};

// Entries: "a/b" a file, "a/b/" a folder, "a/l->target" a symbolic link.
void makeTree(const QString &root, const QStringList &entries) {
    for (const QString &entry : entries) {
        const QString path = root + u'/' + entry;
        // For a link entry, parts[0] is the link and parts[1] its target, both relative to root;
        // the link's parent folder is made first.
        if (entry.contains(QStringLiteral("->"))) {
            const QStringList parts = entry.split(QStringLiteral("->"));
            const QString link = root + u'/' + parts[0];
            QDir().mkpath(QFileInfo(link).path());
            QVERIFY(QFile::link(root + u'/' + parts[1], link));
        } else if (entry.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // Parent folders are made as needed, so entries can come in any order; each file gets
            // one byte.
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }
}

// Everything under root, without following links; folders end in '/'.
QStringList listTree(const QString &root) {
    QStringList out;
    // Hidden and system entries are listed too, and links are not followed. A link to a folder is
    // therefore listed without a trailing slash, and nothing behind it is walked.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString rel = QDir(root).relativeFilePath(info.filePath());
        if (info.isDir() && !info.isSymLink()) rel += u'/';
        out << rel;
    }
    // Sorting keeps comparisons independent of the order the file system returns.
    out.sort();
    return out;
}

std::string local(const QString &path) {
    // encodeName gives the bytes the file system expects, which is what the cleaner's std::string
    // interface takes.
    return QFile::encodeName(path).toStdString();
}

} // namespace

class TestPurge : public QObject {
    Q_OBJECT

private slots:
    // The rows show a DOS-style match that ignores case. In *.* the dot and extension are
    // optional, ? takes exactly one character, * may take none, and a name matches only as a
    // whole.
    void wildcard_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("*.* takes a name without a dot") << "data_*.*"
                                                        << "data_0" << true;
        QTest::newRow("*.* takes an extension") << "data_*.*"
                                                << "data_0.tmp" << true;
        QTest::newRow("case is ignored") << "data_*.*"
                                         << "DATA_1" << true;
        QTest::newRow("http* takes https") << "http*.*"
                                           << "https_b.ru_0.localstorage" << true;
        QTest::newRow("Manifest is no http file") << "http*.*"
                                                  << "Manifest" << false;
        QTest::newRow("exact name") << "index"
                                    << "Index" << true;
        QTest::newRow("exact name, nothing more") << "index"
                                                  << "index-dir" << false;
        QTest::newRow("bare *.*") << "*.*"
                                  << "Cookies" << true;
        QTest::newRow("star matches nothing") << "f_*.*"
                                              << "f_" << true;
        QTest::newRow("question mark is one character") << "?a"
                                                        << "ba" << true;
        QTest::newRow("question mark needs one") << "?a"
                                                 << "a" << false;
        QTest::newRow("extension must end the name") << "*.txt"
                                                     << "a.txt.bak" << false;
        // Matching needs backtracking: for xabyabab the first * takes x and the second takes yab,
        // leaving the last ab to end the name.
        QTest::newRow("backtracking") << "*ab*ab"
                                      << "xabyabab" << true;
    }
    void wildcard() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(tidbrom::wildcardMatch(local(pattern), local(name)), match);
    }

    // Each row: a tree, one pass (or "all" passes of the cleaner), what remains.
    void purge_data() {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("folder"); // empty: the cleaner's passes on prog/
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("remains");
        // The patterns of a cache-folder pass, used by the single-folder rows.
        const QStringList pass2 = {"data_*.*", "index", "f_*.*"};

        // What neither of the two passes below touches.
        const QStringList others = {"prog/",
                                    "prog/Cache/",
                                    "prog/Cache/Cookies",
                                    "prog/Cache/GPUCache/",
                                    "prog/Cache/GPUCache/data_0",
                                    "prog/Cache/GPUCache/index",
                                    "prog/Cache/Local Storage/",
                                    "prog/Cache/Local Storage/Manifest"};
        // In prog/Cache, data_0 to data_3, index and f_00001a match; Cookies and the subfolders do
        // not. Nothing below a subfolder is touched, since no subfolder name matches.
        QTest::newRow("cache folder: six cache files go, Cookies and folders stay")
            << kCacheExample << "prog/Cache" << pass2
            << others + QStringList{"prog/Cache/Local Storage/http_a.ru_0.localstorage",
                                    "prog/Cache/Local Storage/https_b.ru_0.localstorage-journal"};
        QTest::newRow("local storage: http and https files go, Manifest stays")
            << kCacheExample << "prog/Cache/Local Storage" << QStringList{"http*.*"}
            << others + QStringList{"prog/Cache/data_0", "prog/Cache/data_1",   "prog/Cache/data_2",
                                    "prog/Cache/data_3", "prog/Cache/f_00001a", "prog/Cache/index"};
        // data_old matches and loses index, but it keeps readme and so stays. In data_empty, index
        // goes and f_1 matches and loses data_9. f_1 is then empty and removed, and so is
        // data_empty.
        QTest::newRow("matching folder: purged with the same patterns, kept when not empty")
            << QStringList{"prog/Cache/data_old/index", "prog/Cache/data_old/readme",
                           "prog/Cache/data_empty/index", "prog/Cache/data_empty/f_1/data_9"}
            << "prog/Cache" << pass2
            << QStringList{"prog/", "prog/Cache/", "prog/Cache/data_old/",
                           "prog/Cache/data_old/readme"};
        // A missing folder is no error, and the tree stays as it was.
        QTest::newRow("missing folder")
            << QStringList{"prog/"} << "prog/Cache" << pass2 << QStringList{"prog/"};
        // Links are matched by their own name and removed as entries. The folder and the file they
        // point to are left alone.
        QTest::newRow("matching link to a folder: the link goes, the folder's files stay")
            << QStringList{"outside/index", "outside/data_1", "prog/Cache/data_x->outside",
                           "prog/Cache/index->outside/index"}
            << "prog/Cache" << pass2
            << QStringList{"outside/", "outside/data_1", "outside/index", "prog/", "prog/Cache/"};

        // On the full sample plus the engine's folders, files go from Cache_Data, leveldb and
        // GPUCache while those folders stay. The http files go from Local Storage. Cookies,
        // History, Visited Links and Session Storage are kept.
        QTest::newRow("all passes: the engine's cache and storage go, the profile stays")
            << (kCacheExample + QStringList{"prog/Cache/Cache/Cache_Data/0123456789abcdef_0",
                                            "prog/Cache/Cache/Cache_Data/index",
                                            "prog/Cache/Cache/Cache_Data/index-dir/the-real-index",
                                            "prog/Cache/Local Storage/leveldb/000003.log",
                                            "prog/Cache/Local Storage/leveldb/CURRENT",
                                            "prog/Cache/Local Storage/leveldb/LOCK",
                                            "prog/Cache/History", "prog/Cache/Visited Links",
                                            "prog/Cache/Session Storage/000003.log"})
            << QString() << QStringList()
            << QStringList{"prog/",
                           "prog/Cache/",
                           "prog/Cache/Cache/",
                           "prog/Cache/Cache/Cache_Data/",
                           "prog/Cache/Cookies",
                           "prog/Cache/GPUCache/",
                           "prog/Cache/History",
                           "prog/Cache/Local Storage/",
                           "prog/Cache/Local Storage/Manifest",
                           "prog/Cache/Local Storage/leveldb/",
                           "prog/Cache/Session Storage/",
                           "prog/Cache/Session Storage/000003.log",
                           "prog/Cache/Visited Links"};
        QTest::newRow("all passes: no Cache folder")
            << QStringList{"prog/Base/"} << QString() << QStringList()
            << QStringList{"prog/", "prog/Base/"};
        // A pass folder that is itself a link is neither entered nor removed, so the files behind
        // it stay.
        QTest::newRow("all passes: a pass folder that is a link is not entered")
            << QStringList{"outside/data_0", "outside/index", "outside/leveldb/CURRENT",
                           "prog/Cache/GPUCache->outside", "prog/Cache/Local Storage->outside"}
            << QString() << QStringList()
            << QStringList{
                   "outside/",         "outside/data_0",          "outside/index",
                   "outside/leveldb/", "outside/leveldb/CURRENT", "prog/",
                   "prog/Cache/",      "prog/Cache/GPUCache",     "prog/Cache/Local Storage"};
    }
    void purge() {
        QFETCH(QStringList, tree);
        QFETCH(QString, folder);
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, remains);
        QTemporaryDir root;
        makeTree(root.path(), tree);
        // An empty folder column selects the full cleaner on prog/. Otherwise one purge runs on
        // the given folder, passed with a trailing slash.
        if (folder.isEmpty())
            tidbrom::cleanCache(local(root.filePath(QStringLiteral("prog/"))));
        else {
            tidbrom::Patterns list;
            for (const QString &p : patterns)
                list.push_back(local(p));
            tidbrom::PurgeByPatterns(local(root.filePath(folder) + u'/'), list);
        }
        // listTree sorts its result, so the expected list is sorted the same way.
        remains.sort();
        QCOMPARE(listTree(root.path()), remains);
    }

    // A file whose folder the user may not write is skipped; the rest still goes.
    void undeletableFileIsSkipped() {
        QTemporaryDir root;
        makeTree(root.path(), {"Cache/data_0", "Cache/data_locked/index", "Cache/data_1"});
        // The owner may read, write and enter; group and others may read and enter but not write.
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(root.path(), all);
        // Cache itself is writable by everyone, so data_0 and data_1 can be removed from it.
        QFile::setPermissions(root.filePath(QStringLiteral("Cache")),
                              all | QFile::WriteGroup | QFile::WriteOther);
        const QString locked = root.filePath(QStringLiteral("Cache/data_locked"));
        // data_locked loses its owner write bit, so the index inside it cannot be unlinked.
        QFile::setPermissions(locked, all & ~QFile::WriteOwner);

        withoutRootFileRights([&] {
            tidbrom::PurgeByPatterns(local(root.filePath(QStringLiteral("Cache/"))),
                                     {"data_*.*", "index"});
        });
        // Write access is given back so QTemporaryDir can delete the tree when it goes out of
        // scope.
        QFile::setPermissions(locked, all);

        // data_0 and data_1 are gone. data_locked keeps its index, and since it is not empty the
        // folder stays too.
        QCOMPARE(listTree(root.path()),
                 (QStringList{"Cache/", "Cache/data_locked/", "Cache/data_locked/index"}));
    }
};

// These tests need no GUI, so the GUI-less Qt Test main is enough.
QTEST_GUILESS_MAIN(TestPurge)
#include "tst_purge.moc"
