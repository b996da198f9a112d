/*
 * Tests bookmark exchange in the Netscape bookmark file format: the reader on browser-written and
 * broken files, the writer by reading its output back, the import plan that sorts links into bar
 * slots, favourites, known and non-web ones, and whole import and export runs through the main
 * form's menu with dialogs answered by ModalAnswers. Bar slot states are given and compared as
 * text through parseSlots and slotsText. Failing imports are checked to leave the bar and the
 * favourites file as they were.
 */
#include "bookmarks/bookmarkexchange.h"
#include "bookmarks/bookmarksbar.h"
#include "bookmarks/bookmarktransfer.h"
#include "bookmarks/netscapebookmarks.h"
#include "bookmarksamples.h"
#include "catalog/categoryframe.h"
#include "catalog/framebar.h"
#include "catalog/frmredaktor.h"
#include "common/textcodec.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "slotstext.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// "href|title|folder/folder|bar" per link.
QStringList describe(const QList<NetscapeBookmarks::Link> &links) {
    // An empty field stays in place, e.g. a link in no folder and off the bar ends in "||".
    QStringList out;
    for (const auto &link : links)
        out << QStringList{link.href, link.title, link.folders.join(u'/'),
                           link.onToolbar ? QStringLiteral("bar") : QString()}
                   .join(u'|');
    return out;
}

// The first line the reader demands: the empty and web-page rows are refused for lacking it, while
// kAnyCase passes with a lowercase one of its own.
const QString kHead = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n");

// Answers the dialogs that come up: a file dialog gets `file`, a message box
// is accepted and its text kept.
class ModalAnswers {
public:
    // m_file is declared before m_catcher, so it is initialised first; the handler reads it each
    // time a file dialog opens.
    explicit ModalAnswers(const QString &file = {})
        : m_file(file), m_catcher(ModalAnswer::on<QFileDialog>([this](QFileDialog *dialog) {
              // As a user types the name in the dialog's own field.
              dialogs << dialog->objectName() + u'|' + dialog->windowTitle();
              // Opens the target's folder and types only its name, then Return accepts the dialog.
              const QFileInfo info(m_file);
              dialog->setDirectory(info.absolutePath());
              auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
              name->setText(info.fileName());
              QTest::keyClick(name, Qt::Key_Return);
          })) {}
    QStringList messages() const { return m_catcher.texts(); }
    QStringList dialogs;

private:
    QString m_file;
    MessageCatcher m_catcher;
};

} // namespace

class TestBookmarkFile : public QObject {
    Q_OBJECT

private slots:
    // Links are compared as describe strings, with entities decoded and runs of whitespace
    // collapsed.
    void readsWhatBrowsersWrite_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("links");
        // The full sample: the first link sits in no folder, nested folders join with slashes, the
        // place: link is kept, and links under the toolbar folder, its subfolder included, are
        // marked bar.
        QTest::newRow("firefox")
            << QString(kHead + kFirefox)
            << QStringList{"https://news.example/|News > Today||",
                           "http://deep.example/a?b=1&c=2|Deep|Папка/Вложенная|",
                           "place:parent=menu________|Recent Tags|Папка|",
                           "https://bar.example/|Bar|Bookmarks Toolbar|bar",
                           "https://subbar.example/|Sub bar|Bookmarks Toolbar/Sub|bar"};
        // No doctype is prepended: the sample's own lowercase one is accepted, a quoted > inside
        // an attribute does not end the tag, and the line break and spaces in Three's title
        // collapse to single spaces.
        QTest::newRow("lower case, attributes in any order and quoting")
            << QString(kAnyCase)
            << QStringList{"https://one.example/x|One|Панель|bar",
                           "https://two.example/|Two|Панель|bar",
                           "http://three.example/|Three spread over lines||"};
        // Named and numeric entities decode, the no-break space merges with the space before it,
        // and an unknown entity or one without its semicolon stays as written.
        QTest::newRow("entities")
            << QString(kHead + kEntities)
            << QStringList{"https://e.example/?q=\"a\"&x=12|«Кавычки» & При &unknown; &amp R&D||"};
        // A folder with no links reads as success with an empty list.
        QTest::newRow("no links")
            << QString(kHead + "<DL><p>\n<DT><H3>Пусто</H3>\n<DL><p>\n</DL><p>\n</DL><p>\n")
            << QStringList();
    }
    void readsWhatBrowsersWrite() {
        QFETCH(QString, html);
        QFETCH(QStringList, links);
        const NetscapeBookmarks::ReadResult result = NetscapeBookmarks::read(html);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(describe(result.links), links);
    }

    void refusesBrokenFiles_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("error");
        const QString notBookmarks = QStringLiteral(
            "это не файл закладок: в начале нет строки <!DOCTYPE NETSCAPE-Bookmark-file-1>");
        QTest::newRow("empty") << QString() << notBookmarks;
        QTest::newRow("a web page")
            << QStringLiteral("<html><body><dl><dt><a href=\"x\">x</a></dl></body></html>")
            << notBookmarks;
        // Bytes that are not text, decoded as the program decodes files; the length 16 is given
        // because the literal holds zero bytes that would otherwise end it.
        QTest::newRow("a picture")
            << decodeText(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)).text << notBookmarks;
        QTest::newRow("no list") << kHead + "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
                                 << QStringLiteral("в файле нет списка закладок (<DL>)");
        QTest::newRow("cut short")
            << kHead + "<DL><p>\n<DT><A HREF=\"https://a.example/\">A</A>\n"
            << QStringLiteral("строка 2: файл оборван: список закладок <DL> не закрыт");
        QTest::newRow("one </DL> too many") << kHead + "<DL>\n</DL>\n</DL>\n"
                                            << QStringLiteral("строка 4: лишний тег </DL>");
        QTest::newRow("open quote")
            << kHead + "<DL>\n<DT><A HREF=\"https://a.example/>A</A>\n</DL>\n"
            << QStringLiteral("строка 3: значение атрибута HREF не закрыто кавычкой");
        QTest::newRow("link never closed")
            << kHead + "<DL>\n<DT><A HREF=\"https://a.example/\">A\n<DT><A "
                       "HREF=\"https://b.example/\">B</A>\n</DL>\n"
            << QStringLiteral("строка 3: тег <A> не закрыт");
        QTest::newRow("folder title never closed")
            << kHead + "<DL>\n<DT><H3>Папка\n<DL>\n</DL>\n</DL>\n"
            << QStringLiteral("строка 3: тег <H3> не закрыт");
        QTest::newRow("comment never closed") << kHead + "<DL>\n<!-- note\n</DL>\n"
                                              << QStringLiteral("строка 3: комментарий не закрыт");
        QTest::newRow("tag never closed") << kHead + "<DL>\n<DT><A HREF=\"https://a.example/\""
                                          << QStringLiteral("строка 3: тег не закрыт знаком \">\"");
    }
    void refusesBrokenFiles() {
        QFETCH(QString, html);
        QFETCH(QString, error);
        const NetscapeBookmarks::ReadResult result = NetscapeBookmarks::read(html);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, error);
        // A refused file yields no partial links.
        QVERIFY(result.links.isEmpty());
    }

    void everyCutIsRefused() {
        // A file cut anywhere before its last </DL> is refused as a whole.
        const QString whole = kHead + kFirefox;
        const qsizetype lastList = whole.lastIndexOf(QLatin1String("</DL>"));
        for (qsizetype size = 0; size < whole.size(); ++size) {
            const NetscapeBookmarks::ReadResult result = NetscapeBookmarks::read(whole.left(size));
            // The last </DL> is 5 characters, so a prefix is accepted only from lastList + 5 on; a
            // size of lastList + 4 still lacks its >.
            QVERIFY2(result.ok == (size >= lastList + 5), qPrintable(QString::number(size)));
            // Every refusal carries an error text and no links.
            QVERIFY(result.ok || (result.links.isEmpty() && !result.error.isEmpty()));
        }
    }

    void writtenFileReadsBack() {
        // Favourites as the list file holds them: an empty line, a full address with quotes and
        // angle brackets, and a ">>>>" entry that, in the expected result, opens a subfolder for
        // the entries after it.
        const QStringList favourites{
            "a.ru",           "",         "https://x.example/p?a=1&b=\"2\"<3>", ">>>>Форумы",
            "forum.example/", "пример.рф"};
        // Slot 1 is shown but empty and slot 6 hidden with a caption; the expectation below
        // exports slots 5, 6 and 3 and skips 1.
        const auto onBar = parseSlots("v5=bar.example h6=hidden.example v1= v3=c.example/&x");
        const QString html = NetscapeBookmarks::write(
            BookmarkTransfer::exportFolders(favourites, QStringLiteral("Моё & избранное"), onBar));
        const NetscapeBookmarks::ReadResult result = NetscapeBookmarks::read(html);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(describe(result.links),
                 (QStringList{"http://bar.example|bar.example|Панель закладок|bar",
                              "http://hidden.example|hidden.example|Панель закладок|bar",
                              "http://c.example/&x|c.example/&x|Панель закладок|bar",
                              "http://a.ru|a.ru|Моё & избранное|",
                              "https://x.example/p?a=1&b=%222%22%3C3%3E|https://x.example/"
                              "p?a=1&b=\"2\"<3>|Моё & избранное|",
                              "http://forum.example/|forum.example/|Моё & избранное/Форумы|",
                              "http://пример.рф|пример.рф|Моё & избранное/Форумы|"}));
    }

    void planImport_data() {
        QTest::addColumn<QStringList>("links"); // "href" or "bar:href"
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("newFavourites");
        QTest::addColumn<QString>("slotsAfter");
        QTest::addColumn<QList<int>>("counts"); // toBar, barOverflow, known, notWeb
        // Slot 1, shown but empty, stays as it was; the two bar links go to slots 6 and 7 after
        // the taken slot 5, and the menu link becomes a favourite.
        QTest::newRow("bar links take free slots in bar order")
            << QStringList{"bar:https://one.example/", "bar:https://two.example/",
                           "https://menu.example/"}
            << "v5=taken.example v1=" << QStringList{"https://menu.example/"}
            << "v1= v5=taken.example v6=https://one.example/ v7=https://two.example/"
            << QList<int>{2, 0, 0, 0};
        // Every slot from 1 to 15 is taken, so the bar link goes to the favourites and counts as
        // barOverflow.
        QTest::newRow("no free slot: to the favourites")
            << QStringList{"bar:https://one.example/"}
            << "v1=a v2=b v3=c v4=d v5=e v6=f v7=g v8=h v9=i v10=j v11=k v12=l v13=m v14=n v15=o"
            << QStringList{"https://one.example/"}
            << "v1=a v2=b v3=c v4=d v5=e v6=f v7=g v8=h v9=i v10=j v11=k v12=l v13=m v14=n v15=o"
            << QList<int>{0, 1, 0, 0};
        // Known counts 4: both spellings of a.ru match the favourite, b.example matches slot 5
        // despite the missing slash, and the second new.example repeats the first, so only one new
        // entry is added.
        QTest::newRow("known addresses in any spelling")
            << QStringList{"http://a.ru/", "HTTP://A.RU", "bar:https://b.example",
                           "https://new.example/", "https://new.example"}
            << "v5=https://b.example/" << QStringList{"https://new.example/"}
            << "v5=https://b.example/" << QList<int>{0, 0, 4, 0};
        // All seven count as not web addresses, among them an empty link, one with a line break
        // and a bar link to a mail address.
        QTest::newRow("no addresses of sites")
            << QStringList{"javascript:alert(1)",   "place:sort=8",
                           "data:text/html,x",      "",
                           "about:blank",           "https://a.example/\nb",
                           "bar:mailto:x@y.example"}
            << "v1=" << QStringList() << "v1=" << QList<int>{0, 0, 0, 7};
    }
    void planImport() {
        QFETCH(QStringList, links);
        QFETCH(QString, before);
        QFETCH(QStringList, newFavourites);
        QFETCH(QString, slotsAfter);
        QFETCH(QList<int>, counts);
        QList<NetscapeBookmarks::Link> parsed;
        for (const QString &link : links) {
            const bool bar = link.startsWith(QLatin1String("bar:"));
            // A bar: prefix sets onToolbar and is stripped; title and folders stay empty.
            parsed.append({bar ? link.mid(4) : link, QString(), {}, bar});
        }
        const BookmarkTransfer::Plan plan =
            BookmarkTransfer::planImport(parsed, {"a.ru", ">>>>Раздел"}, parseSlots(before));
        QCOMPARE(plan.newFavourites, newFavourites);
        QCOMPARE(slotsText(plan.bar), slotsAfter);
        QCOMPARE((QList<int>{plan.toBar, plan.barOverflow, plan.known, plan.notWeb}), counts);
    }

    void importAndExportThroughTheMenu() {
        MainFormFixture fx;
        // Favourites written on Windows (Windows-1251, no final line break)
        // and one bookmark.
        const QByteArray favourites =
            encodeText(QStringLiteral("сайт.рф\r\na.ru"), TextEncoding::Windows1251);
        // Base/0.kd is the favourites list, and conf.ini's [tlbfu5] section puts b.ru, shown, in
        // bar slot 5.
        fx.writeFile("Base/0.kd", favourites);
        fx.writeFile("conf.ini", "[tlbfu5]\r\nVisible=1\r\nCaption=b.ru\r\n");
        QTemporaryDir files;
        const QString imported = files.filePath("from-browser.html");
        QFile out(imported);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The browser file holds one new bar link, b.ru again, one new favourite and one
        // javascript: link, one for each count in the summary below.
        out.write((kHead + kFromBrowser).toUtf8());
        out.close();

        TMainForm &f = fx.start();
        auto *bar = f.findChild<TFrameBar *>("frbmenu");
        bar->setAnimationDuration(0);
        // With animation off, opening frame 0 completes at once; its list is checked after the
        // import.
        bar->openItem(0);
        // The editor holds the favourites, not saved since.
        auto *editorButton = f.findChild<QPushButton *>("btnRedaktor");
        QTest::mouseClick(editorButton, Qt::LeftButton);
        auto *editor = f.findChild<TfrmRedaktor *>();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto *lstcat = editor->findChild<QListView *>("lstcat");
        lstcat->setCurrentIndex(lstcat->model()->index(0, 0));
        editor->close();

        {
            ModalAnswers answers(imported);
            // The action opens the import dialog, which ModalAnswers fills with the file;
            // QTRY_COMPARE waits for the single summary message.
            f.findChild<QAction *>("actImportBookmarks")->trigger();
            QTRY_COMPARE(answers.messages().size(), 1);
            QCOMPARE(answers.dialogs,
                     QStringList{"dlgImportBookmarks|" + BookmarkExchange::ImportTitle});
            QVERIFY2(answers.messages()[0].contains("Добавлено на панель закладок: 1") &&
                         answers.messages()[0].contains("Добавлено в \"Избранное\": 1") &&
                         answers.messages()[0].contains("Уже были: 1") &&
                         answers.messages()[0].contains("Пропущено (не адреса сайтов): 1"),
                     qPrintable(answers.messages()[0]));
        }
        // Appended through the editor's writer, in the file's own encoding.
        QCOMPARE(fx.readFile("Base/0.kd"),
                 encodeText(QStringLiteral("сайт.рф\r\na.ru\r\nhttps://пример.рф/\r\n"),
                            TextEncoding::Windows1251));
        // b.ru already held slot 5, so only bar.example takes a slot, the next one, 6, and that
        // slot's button shows it.
        auto *model = &f.findChild<BookmarksBar *>()->model();
        QCOMPARE(slotsText(model->states()), QStringLiteral("v1= v5=b.ru v6=https://bar.example/"));
        QCOMPARE(f.findChild<QToolButton *>("tlbfu6")->text(),
                 QStringLiteral("https://bar.example/"));
        QVERIFY(f.findChild<QToolButton *>("tlbfu6")->isVisible());
        // The open favourites and the editor show the new entry.
        auto *list = bar->frame(0)->findChild<QListWidget *>();
        // Three entries: the two read at start and the imported one.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("https://пример.рф/"));
        QCOMPARE(editor->findChild<QPlainTextEdit *>("mem1")->toPlainText(),
                 QStringLiteral("сайт.рф\na.ru\nhttps://пример.рф/\n"));

        // Export: what was imported comes out again, and reads back.
        const QString exported = files.filePath("exported.html");
        {
            ModalAnswers answers(exported);
            f.findChild<QAction *>("actExportBookmarks")->trigger();
            QTRY_COMPARE(answers.messages().size(), 1);
            QCOMPARE(answers.dialogs,
                     QStringList{"dlgExportBookmarks|" + BookmarkExchange::ExportTitle});
            // The export summary names the written file's path.
            QVERIFY2(answers.messages()[0].contains(exported), qPrintable(answers.messages()[0]));
        }
        QFile back(exported);
        QVERIFY(back.open(QIODevice::ReadOnly));
        const auto read = NetscapeBookmarks::read(QString::fromUtf8(back.readAll()));
        QVERIFY(read.ok);
        QCOMPARE(describe(read.links),
                 (QStringList{"http://b.ru|b.ru|Панель закладок|bar",
                              "https://bar.example/|https://bar.example/|Панель закладок|bar",
                              "http://сайт.рф|сайт.рф|Избранное|", "http://a.ru|a.ru|Избранное|",
                              "https://пример.рф/|https://пример.рф/|Избранное|"}));
        // Importing one's own export again adds nothing.
        {
            ModalAnswers answers;
            // Given the path directly, no file dialog opens; every link is already known, so
            // importFrom returns false and the list file is left as it was.
            QVERIFY(!f.findChild<BookmarkExchange *>()->importFrom(exported));
            QCOMPARE(answers.messages().size(), 1);
            QVERIFY(answers.messages()[0].contains("нет новых закладок"));
        }
        QCOMPARE(fx.readFile("Base/0.kd"),
                 encodeText(QStringLiteral("сайт.рф\r\na.ru\r\nhttps://пример.рф/\r\n"),
                            TextEncoding::Windows1251));
    }

    void failedImportChangesNothing_data() {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("message");      // a part of it
        QTest::addColumn<bool>("namesFavourites"); // else the bookmark file
        // broken loses its final </DL>; missing is never written; in the last two the bookmark
        // file is good but the favourites list cannot be read or written.
        QTest::newRow("broken file") << "broken"
                                     << "файл оборван" << false;
        QTest::newRow("no such file") << "missing"
                                      << "Не удалось прочитать файл" << false;
        QTest::newRow("favourites cannot be read") << "unreadable"
                                                   << "Не удалось прочитать файл" << true;
        QTest::newRow("favourites cannot be written") << "unwritable"
                                                      << "Не удалось сохранить файл" << true;
    }
    void failedImportChangesNothing() {
        QFETCH(QString, trouble);
        QFETCH(QString, message);
        QFETCH(bool, namesFavourites);
        MainFormFixture fx;
        fx.writeFile("conf.ini", "[tlbfu5]\r\nVisible=1\r\nCaption=b.ru\r\n");
        QTemporaryDir files;
        const QString path = files.filePath("bookmarks.html");
        // One bar link and one new favourite, so a working import would change both the bar and
        // the list file.
        QString html = kHead + "<DL>\n<DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">B</H3>\n<DL>"
                               "<DT><A HREF=\"https://bar.example/\">x</A></DL>\n"
                               "<DT><A HREF=\"https://new.example/\">y</A>\n</DL>\n";
        // chop(6) drops the 5 characters of </DL> and the line break after them.
        if (trouble == u"broken") html.chop(6); // the last </DL>
        if (trouble != u"missing") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(html.toUtf8());
        }
        if (trouble == u"unwritable") {
            // Base/ is a file: no list file can be written there.
            QVERIFY(QDir(fx.path("Base")).removeRecursively());
            fx.writeFile("Base", "not a folder");
        } else if (trouble == u"unreadable") {
            // mkpath makes a folder named 0.kd, so the list path exists but cannot be read as a
            // file.
            QVERIFY(QDir().mkpath(fx.path("Base/0.kd"))); // a folder in its place
        } else {
            fx.writeFile("Base/0.kd", "a.ru\r\n");
        }
        TMainForm &f = fx.start();
        auto *model = &f.findChild<BookmarksBar *>()->model();
        // The bar's state before the attempt, compared again at the end.
        const QString slotsBefore = slotsText(model->states());

        ModalAnswers answers;
        QVERIFY(!f.findChild<BookmarkExchange *>()->importFrom(path));
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messages()[0].contains(message), qPrintable(answers.messages()[0]));
        // The message names the file at fault in the platform's separators: the favourites list
        // for the last two rows, the bookmark file for the first two.
        QVERIFY(answers.messages()[0].contains(
            QDir::toNativeSeparators(namesFavourites ? fx.path("Base/0.kd") : path)));
        QCOMPARE(slotsText(model->states()), slotsBefore);
        // With the list a folder, or its folder a file, readFile is expected to give empty bytes;
        // otherwise the one line written above is unchanged.
        QCOMPARE(fx.readFile("Base/0.kd"), namesFavourites ? QByteArray() : "a.ru\r\n");
    }

    void failedExportIsReported_data() {
        QTest::addColumn<bool>("favouritesReadable");
        QTest::newRow("no such folder") << true;
        QTest::newRow("favourites cannot be read") << false;
    }
    void failedExportIsReported() {
        QFETCH(bool, favouritesReadable);
        MainFormFixture fx;
        // 0.kd made a folder so the favourites cannot be read for the export.
        if (!favouritesReadable) QVERIFY(QDir().mkpath(fx.path("Base/0.kd")));
        TMainForm &f = fx.start();
        QTemporaryDir files;
        // The readable case aims at a folder that does not exist; the other at a writable place,
        // so only the unreadable favourites can make it fail.
        const QString path = favouritesReadable ? files.filePath("no/such/folder/bookmarks.html")
                                                : files.filePath("bookmarks.html");
        ModalAnswers answers;
        QVERIFY(!f.findChild<BookmarkExchange *>()->exportTo(path));
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messages()[0].contains(
                     QDir::toNativeSeparators(favouritesReadable ? path : fx.path("Base/0.kd"))),
                 qPrintable(answers.messages()[0]));
        // No file is left behind in either case.
        QVERIFY(!QFile::exists(path));
    }
};

SV_TEST_MAIN(TestBookmarkFile)
#include "tst_bookmarkfile.moc"
