/*
 * Tests the update check and the about, announcement and agreement windows. UpdateCheck is driven
 * with a FakeEcho, whose outcome and delay the test picks, and a TestHttpServer that serves the
 * version file and records each request. runCheck starts a check, waits for finished and reports
 * whether newReleaseAvailable fired. The window tests start the whole main window through
 * MainFormFixture, answer its modal dialogs with ModalAnswer and compare titles, sizes, texts and
 * the links that reach the fixture's openedExternally recorder. IcmpEchoClient's packet helpers
 * are checked on hand-built byte arrays.
 */
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "common/productlinks.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "testmain.h"
#include "ui/icons.h"
#include "update/icmpecho.h"
#include "update/tfrmabout.h"
#include "update/tfrmlicense.h"
#include "update/tfrmupdate.h"
#include "update/tweblabel.h"
#include "update/updatecheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

namespace {

// An echo the test decides: its outcome after a delay.
class FakeEcho : public EchoClient {
public:
    // The chosen outcome is emitted m_delay ms after each send through a single-shot timer, so
    // only after send has returned.
    FakeEcho(Outcome outcome, int delayMs, QObject *parent)
        : EchoClient(parent), m_outcome(outcome), m_delay(delayMs) {}
    // Keeps the last host, data and timeout, and counts the calls.
    void send(const QString &host, const QByteArray &data, int timeoutMs) override {
        sentHost = host;
        sentData = data;
        sentTimeout = timeoutMs;
        ++sends;
        QTimer::singleShot(m_delay, this, [this] { emit finished(m_outcome); });
    }
    int sends = 0;
    QString sentHost;
    QByteArray sentData;
    int sentTimeout = 0;

private:
    Outcome m_outcome;
    int m_delay;
};

// Accepts connections and never answers.
class SilentServer : public QTcpServer {
public:
    // Listens on a free loopback port and keeps every accepted socket in held, so each connection
    // stays open and unanswered until the client gives up on its own.
    SilentServer() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                held.append(s);
        });
    }
    QList<QTcpSocket *> held;
};

// When echo is not null it is set to the FakeEcho the check's factory created most recently; the
// pointer is copied into the factory, so it must outlive the check.
UpdateCheck::Config configFor(const QUrl &versionUrl, FakeEcho **echo,
                              EchoClient::Outcome outcome = EchoClient::Outcome::Reply,
                              int delayMs = 0) {
    UpdateCheck::Config config;
    config.enabled = true;
    config.probeHost = QStringLiteral("probe.test");
    config.versionUrl = versionUrl;
    config.makeEchoClient = [=](QObject *parent) {
        auto *e = new FakeEcho(outcome, delayMs, parent);
        if (echo) *echo = e;
        return e;
    };
    return config;
}

// Runs a check to its end; true when it announced a new release.
bool runCheck(UpdateCheck &check) {
    QSignalSpy announced(&check, &UpdateCheck::newReleaseAvailable);
    QSignalSpy finished(&check, &UpdateCheck::finished);
    check.btnCheckClick();
    // Warns only when the wait ran out and no finished came in meanwhile; the result still
    // reflects whatever was announced.
    if (!finished.wait(15000) && finished.isEmpty()) qWarning("the check did not finish");
    return !announced.isEmpty();
}

// Answers every lookup at once with `address` (nullopt meaning no address) and counts the lookups
// when given a counter.
IcmpEchoClient::Resolver resolveTo(std::optional<QHostAddress> address, int *calls = nullptr) {
    return [=](const QString &, QObject *, IcmpEchoClient::Resolved done) {
        if (calls) ++*calls;
        done(address);
    };
}

// Runs `inspect` on the modal window that `open` shows, then closes it.
template <typename Open, typename Inspect>
void withModal(QDialog *dialog, Open open, Inspect inspect) {
    // Answers once and only the given dialog; any other modal window is declined, so polling goes
    // on.
    ModalAnswer answer(
        [&](QWidget *modal) {
            if (modal != dialog) return false;
            inspect();
            dialog->close();
            return true;
        },
        true);
    // open() may sit in the dialog's own event loop; the answer runs from there and closes the
    // dialog, which lets open() return.
    open();
    QVERIFY(answer.answered());
    QVERIFY(!dialog->isVisible());
}

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

private slots:
    void versionText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("announced");
        // Only the exact body "4" is the current release; any other text, even with a trailing
        // line break or a leading blank, or empty, announces one. A status other than 200,
        // redirects included, announces nothing.
        QTest::newRow("the current release") << QByteArray("4") << 200 << false;
        QTest::newRow("with a line break") << QByteArray("4\n") << 200 << true;
        QTest::newRow("4.0") << QByteArray("4.0") << 200 << true;
        QTest::newRow("leading blank") << QByteArray(" 4") << 200 << true;
        QTest::newRow("newer") << QByteArray("5") << 200 << true;
        QTest::newRow("empty") << QByteArray("") << 200 << true;
        QTest::newRow("not found") << QByteArray("5") << 404 << false;
        QTest::newRow("server error") << QByteArray("5") << 500 << false;
        QTest::newRow("redirect is not an answer") << QByteArray("5") << 302 << false;
    }
    void versionText() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, announced);
        TestHttpServer server;
        TestHttpServer::Response r;
        r.status = status;
        r.body = body;
        r.contentType = "text/plain";
        // The cookie shows whether anything is kept between checks.
        r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("seen=1")));
        // The redirect's target is never requested (hits("/other") stays 0), so redirects are not
        // followed.
        if (status == 302)
            r.headers.append(qMakePair(QByteArray("Location"),
                                       server.address(QStringLiteral("/other")).toUtf8()));
        server.route("/update/version.txt", r);

        FakeEcho *echo = nullptr;
        UpdateCheck check(configFor(server.url(QStringLiteral("/update/version.txt")), &echo));
        QCOMPARE(runCheck(check), announced);
        QCOMPARE(echo->sentHost, QStringLiteral("probe.test"));
        // The echo payload is the probe host followed by 255 spaces, sent with a 50 ms timeout.
        QCOMPARE(echo->sentData, QByteArray("probe.test") + QByteArray(255, ' '));
        QCOMPARE(echo->sentTimeout, 50);
        // Twice: the second request carries no cookie from the first.
        runCheck(check);
        QCOMPARE(server.hits("/update/version.txt"), 2);
        QCOMPARE(server.hits("/other"), 0);
        const TestHttpServer::Request &req = server.requests().last();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.headers.value("user-agent"),
                 QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(req.headers.value("accept"), QByteArray("text/html, */*"));
        QCOMPARE(req.headers.value("content-type"), QByteArray("text/html"));
        QVERIFY(!req.headers.contains("cookie"));
    }

    void echoTimeOutStillFetchesTheVersion() {
        TestHttpServer server;
        // Body "4" is the current release, so nothing is announced; the single hit shows that an
        // echo timing out after EchoTimeoutMs still leads to the fetch.
        server.route("/update/version.txt", {200, "text/plain", "4", {}});
        FakeEcho *echo = nullptr;
        UpdateCheck check(configFor(server.url(QStringLiteral("/update/version.txt")), &echo,
                                    EchoClient::Outcome::TimedOut, UpdateCheck::EchoTimeoutMs));
        QVERIFY(!runCheck(check));
        QCOMPARE(server.hits("/update/version.txt"), 1);
    }

    // No name resolution, or no ICMP socket: the check ends at the echo.
    void failedEchoMakesNoRequest_data() {
        QTest::addColumn<bool>("resolves");
        QTest::addColumn<bool>("socketRefused");
        QTest::newRow("host does not resolve") << false << false;
        QTest::newRow("socket refused") << true << true;
    }
    void failedEchoMakesNoRequest() {
        QFETCH(bool, resolves);
        QFETCH(bool, socketRefused);
        TestHttpServer server;
        server.route("/update/version.txt", {200, "text/plain", "5", {}});
        int resolutions = 0, opens = 0;
        UpdateCheck::Config config;
        config.enabled = true;
        config.probeHost = QStringLiteral("unresolvable.test");
        config.versionUrl = server.url(QStringLiteral("/update/version.txt"));
        // The real IcmpEchoClient with an injected resolver and socket opener; the opener returns
        // -1 to stand for a refused socket.
        config.makeEchoClient = [&](QObject *parent) {
            return new IcmpEchoClient(
                parent,
                resolveTo(resolves ? std::optional(QHostAddress(QHostAddress::LocalHost))
                                   : std::nullopt,
                          &resolutions),
                [&](bool &datagram) {
                    ++opens;
                    return socketRefused ? -1 : IcmpEchoClient::openSystemSocket(datagram);
                });
        };
        UpdateCheck check(config);
        QVERIFY(!runCheck(check));
        QCOMPARE(resolutions, 1);
        // The socket is opened only once the name has resolved.
        QCOMPARE(opens, resolves ? 1 : 0);
        // A short wait so that a late request would still be counted.
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 0);
    }

    void disabledCheckSendsNothing() {
        // With the variable set to 0 the environment's config is disabled; the hand-made config is
        // disabled too, so a click sends no echo and no check is running 50 ms later.
        qputenv("SOLVIRTA_UPDATE_CHECK", "0");
        QVERIFY(!UpdateCheck::Config::fromEnvironment().enabled);
        FakeEcho *echo = nullptr;
        UpdateCheck::Config config = configFor(QUrl(QStringLiteral("http://127.0.0.1:9/")), &echo);
        config.enabled = false;
        UpdateCheck check(config);
        check.btnCheckClick();
        QTest::qWait(50);
        QCOMPARE(echo->sends, 0);
        QVERIFY(!check.isRunning());
    }

    // The real echo, to 127.0.0.1 only.
    void realEchoToLoopback() {
        bool datagram = false;
        // Skips where no ICMP socket can be opened; the socket only tests that and is closed at
        // once.
        const int fd = IcmpEchoClient::openSystemSocket(datagram);
        if (fd < 0) QSKIP("this system gives no ICMP socket");
        ::close(fd);
        IcmpEchoClient client;
        QSignalSpy finished(&client, &EchoClient::finished);
        client.send(QStringLiteral("127.0.0.1"), UpdateCheck::echoData(QStringLiteral("127.0.0.1")),
                    3000);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().value<EchoClient::Outcome>(), EchoClient::Outcome::Reply);
    }

    void echoPackets() {
        // An 8-byte ICMP header plus the 4-byte payload gives 12 bytes; type 8 marks an echo
        // request.
        const QByteArray request = IcmpEchoClient::echoRequest(0x1234, 7, "ab c");
        QCOMPARE(request.size(), 12);
        QCOMPARE(quint8(request[0]), quint8(8));
        QCOMPARE(IcmpEchoClient::checksum(request), quint16(0)); // a valid checksum sums to zero

        QByteArray reply = request;
        // Type 0 turns the copy into an echo reply with the same id and sequence.
        reply[0] = 0;
        QVERIFY(IcmpEchoClient::isReplyTo(reply, false, 0, 7)); // the kernel owns the id here
        QVERIFY(!IcmpEchoClient::isReplyTo(reply, false, 0, 8));
        QVERIFY(!IcmpEchoClient::isReplyTo(request, false, 0, 7)); // our own request
        // 0x45 is IPv4 with a 5-word (20-byte) header: 1 plus 19 bytes precede the reply, and with
        // `true` that header is skipped and the id is checked.
        const QByteArray withIp = QByteArray(1, char(0x45)) + QByteArray(19, '\0') + reply;
        QVERIFY(IcmpEchoClient::isReplyTo(withIp, true, 0x1234, 7));
        QVERIFY(!IcmpEchoClient::isReplyTo(withIp, true, 0x1235, 7));
        // 24 bytes hold the 20-byte IP header but only 4 of the 8 ICMP header bytes, so the reply
        // is rejected.
        QVERIFY(!IcmpEchoClient::isReplyTo(withIp.left(24), true, 0x1234, 7));
        // 0x4f declares a 60-byte IP header, longer than the 1-byte packet.
        QVERIFY(!IcmpEchoClient::isReplyTo(QByteArray(1, char(0x4f)), true, 0x1234, 7));
    }

    // The whole program: the window is up and responsive while the server
    // keeps silent, and nothing is announced after the time-out.
    void silentServerHoldsNothingUp() {
        SilentServer silent;
        MainFormFixture fixture;
        fixture.adjustOptions = [&](TMainForm::Options &o) {
            o.updateCheck = configFor(QUrl(QStringLiteral("http://127.0.0.1:%1/update/version.txt")
                                               .arg(silent.serverPort())),
                                      nullptr);
            // Long enough that a busy machine cannot time it out before the
            // request is seen, short enough to wait for.
            o.updateCheck.httpTimeoutMs = 5000;
        };
        // The request may arrive while the window is still starting up.
        bool runningWhenHeld = false;
        // Fires when the check's connection arrives, possibly still during start-up, and notes
        // whether the check was running then.
        connect(&silent, &QTcpServer::newConnection, this,
                [&] { runningWhenHeld = fixture.form().updateCheck().isRunning(); });
        TMainForm &form = fixture.start();
        QVERIFY(form.isVisible());
        QTRY_COMPARE(silent.held.size(), 1);
        QVERIFY(runningWhenHeld);
        // Meanwhile the window works: a new tab opens.
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("ToolButton9")),
                          Qt::LeftButton);
        // The new tab opened while the request still hangs, so the window is not blocked.
        QCOMPARE(form.findChild<TPageControl *>(QStringLiteral("pgctabs"))->count(), 2);
        // The check ends by its own 5-second HTTP time-out; the 20-second wait leaves room for a
        // busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!form.updateCheck().isRunning(), 20000);
        // A short wait so that a late announcement would have shown the window.
        QTest::qWait(100);
        QVERIFY(!form.findChild<TFrmUpdate *>()->isVisible());
        fixture.close();
    }

    void announcementWindow() {
        TestHttpServer server;
        server.route("/update/version.txt", {200, "text/plain", "5", {}});
        MainFormFixture fixture;
        fixture.adjustOptions = [&](TMainForm::Options &o) {
            o.updateCheck = configFor(server.url(QStringLiteral("/update/version.txt")), nullptr);
        };
        // Answers the first TFrmUpdate only, once.
        ModalAnswer answer(
            ModalAnswer::on<TFrmUpdate>([&](TFrmUpdate *window) {
                QCOMPARE(window->windowTitle(), QStringLiteral("Обновление программы"));
                QCOMPARE(window->size(), QSize(455, 241));
                QCOMPARE(
                    window->findChild<QLabel *>(QStringLiteral("sLabel1"))->text(),
                    QStringLiteral(
                        "Для скачивания доступен новый выпуск\n электронного каталога Сольвирта."));
                for (const char *name : {"sLabel3", "sLabel4", "sLabel5", "sImage2", "sImage3"})
                    QVERIFY2(window->findChild<QLabel *>(QLatin1String(name)), name);
                // Clicking the three links in this order must reach the recorder as Site, OkGroup
                // and VkPublic.
                for (const char *name : {"sWebLabel3", "sWebLabel2", "sWebLabel1"}) {
                    auto *link = window->findChild<TWebLabel *>(QLatin1String(name));
                    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
                }
                window->close();
            }),
            true);
        TMainForm &form = fixture.start();
        QTRY_VERIFY_WITH_TIMEOUT(answer.answered(), 10000);
        QCOMPARE(fixture.openedExternally,
                 (QList<QUrl>{QUrl(ProductLinks::Site), QUrl(ProductLinks::OkGroup),
                              QUrl(ProductLinks::VkPublic)}));
        // The links went to the desktop's browser, not to a new tab.
        QCOMPARE(form.findChild<TPageControl *>(QStringLiteral("pgctabs"))->count(), 1);
        fixture.close();
    }

    void aboutAndAgreementWindows() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        auto *about = form.findChild<TfrmAbout *>();
        auto *button = form.findChild<QToolButton *>(QStringLiteral("ToolButton20"));
        QCOMPARE(button->toolTip(), QStringLiteral("О программе"));
        QCOMPARE(button->accessibleName(), QStringLiteral("О программе"));
        // Two rounds check that the reopened window shows the same texts and sends the links
        // again.
        for (int round = 0; round < 2; ++round) { // reopened, it shows the same
            withModal(
                about, [&] { QTest::mouseClick(button, Qt::LeftButton); },
                [&] {
                    QCOMPARE(about->windowTitle(), QStringLiteral("О Программе"));
                    QCOMPARE(about->size(), QSize(318, 211));
                    QStringList texts;
                    for (QLabel *l : about->findChildren<QLabel *>())
                        texts << l->text();
                    for (const QString &t :
                         {QStringLiteral("Сольвирта"),
                          QStringLiteral("Электронный каталог ресурсов сети Интернет."),
                          QStringLiteral("Версия 3.0"), QStringLiteral("11.2015"),
                          QStringLiteral("Группы в социальных сетях"),
                          QStringLiteral("Почтовый ящик для писем")})
                        QVERIFY2(texts.contains(t), qPrintable(t));
                    auto *ok = about->findChild<TWebLabel *>(QStringLiteral("sWebLabel1"));
                    auto *vk = about->findChild<TWebLabel *>(QStringLiteral("sWebLabel2"));
                    QVERIFY(QRegularExpression(QStringLiteral("^http://[a-z.]+/group/\\d{14}$"))
                                .match(ok->text())
                                .hasMatch());
                    QVERIFY(QRegularExpression(QStringLiteral("^http://[a-z.]+/public\\d{8}$"))
                                .match(vk->text())
                                .hasMatch());
                    // A mouse click and the Return key each open their link.
                    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
                    vk->setFocus();
                    QTest::keyClick(vk, Qt::Key_Return);

                    auto *mailbox = about->findChild<QLineEdit *>(QStringLiteral("sEdit1"));
                    QVERIFY(mailbox->isReadOnly());
                    QCOMPARE(mailbox->accessibleName(), QStringLiteral("Почтовый ящик для писем"));
                    mailbox->setFocus();
                    mailbox->selectAll();
                    QCOMPARE(mailbox->selectedText(), ProductLinks::Mailbox);
                    // Typing into the read-only field leaves its text unchanged.
                    QTest::keyClicks(mailbox, QStringLiteral("x"));
                    QCOMPARE(mailbox->text(), ProductLinks::Mailbox);
                });
        }
        // Two links per round over two rounds make four, and the first round's order is checked.
        QCOMPARE(fixture.openedExternally.size(), 4);
        QCOMPARE(fixture.openedExternally[0], QUrl(ProductLinks::OkGroup));
        QCOMPARE(fixture.openedExternally[1], QUrl(ProductLinks::VkPublic));
        QCOMPARE(form.findChild<TPageControl *>(QStringLiteral("pgctabs"))->count(), 1);
        // The active browser stayed blank, so no link opened inside the program.
        QVERIFY(form.activeBrowser()->url().isEmpty() ||
                form.activeBrowser()->url() == QUrl(QStringLiteral("about:blank")));

        // The public way in, for the page's context menu.
        withModal(
            about, [&] { form.showAbout(); }, [] {});

        auto *strip = form.findChild<QWidget *>(QStringLiteral("sTitleBar1"));
        QVERIFY(strip->isVisible());
        auto *item = strip->findChild<QToolButton *>(QStringLiteral("sTitleBar1Item1"));
        QCOMPARE(item->text(), QStringLiteral("Пользовательское соглашение"));
        QCOMPARE(item->width(), 245);
        QVERIFY(!item->icon().isNull());
        auto *license = form.findChild<TfrmLicense *>();
        withModal(
            license, [&] { QTest::mouseClick(item, Qt::LeftButton); },
            [&] {
                QCOMPARE(license->windowTitle(), QStringLiteral("Пользовательское соглашение"));
                QCOMPARE(license->size(), QSize(458, 261));
                const QString text =
                    license->findChild<QLabel *>(QStringLiteral("sLabel1"))->text();
                // The agreement holds five points separated by blank lines, numbered from 1.
                const QStringList points = text.split(QStringLiteral("\n\n"));
                QCOMPARE(points.size(), 5);
                for (int i = 0; i < 5; ++i)
                    QVERIFY(points[i].startsWith(QStringLiteral("%1. ").arg(i + 1)));
                QVERIFY(text.contains(QStringLiteral("КАК ЕСТЬ")));
            });
        fixture.close();
    }
};

SV_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
