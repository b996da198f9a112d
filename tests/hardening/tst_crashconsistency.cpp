// The built program, driven by a script of confirmed changes, killed with
// SIGKILL at seeded random moments: after every kill the files read back
// whole, and every change the program confirmed before the kill is there.
// SV_CRASH_SEED=<n> repeats a run.
#include "bookmarks/fasturlmodel.h"
#include "catalog/categoryfiles.h"
#include "catalog/categorytable.h"
#include "notes/zamstore.h"
#include "settings/settingsfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

namespace {

// Rounds that end in a kill; the loop runs kKills + 1 rounds, the last only reading the files
// back, so the final QCOMPARE expects exactly this many kills.
constexpr int kKills = 50;
// Commands scripted per killed round; each takes the next value of a counter shared by all rounds,
// so every value a command writes is unique over the whole run.
constexpr int kCommandsPerRun = 40;
// The kill delay is drawn from [0, kLatestKillMs) and counted from the "ready" line; a kill during
// start draws from [0, 1500) instead and is counted from process start.
constexpr int kLatestKillMs = 700; // after the program said it is ready

// Skins the script may pick; the expected state records each with " (internal)" appended, since
// that is what MainSettings::read yields for skinName and what the comparison sees.
const QStringList kSkins = {QStringLiteral("AlterMetro"), QStringLiteral("Shine"),
                            QStringLiteral("Topaz"), QStringLiteral("Garnet"),
                            QStringLiteral("Subway")};

// What the files say, as far as the scripted changes reach.
struct State {
    BookmarkSlots::States bookmarks = BookmarkSlots::defaults();
    bool barShown = true;
    QString skin;
    QString home;
    QStringList notes;
    // Keyed by category position; readState fills every watched position, so expected and found
    // states always carry the same keys.
    QMap<int, QString> names; // the categories the script renamed
    // List text per position as CategoryFiles::editorList returns it; a scripted list is two lines
    // joined by a real newline.
    QMap<int, QString> lists;

    // One text per file: each file is replaced whole, so it holds either the
    // state before a change or after it.
    QMap<QString, QString> files() const {
        // Keys are paths relative to the program directory, so a lost or torn file shows up as a
        // mismatch in just that entry.
        QMap<QString, QString> out;
        QString conf = QStringLiteral("bar=%1 skin=%2").arg(barShown).arg(skin);
        // Appends each slot's 1-based number, visibility and caption, so a change to any slot
        // alters conf.ini's text.
        for (int i = 0; i < BookmarkSlots::Count; ++i)
            conf += QStringLiteral(" %1:%2:%3")
                        .arg(i + 1)
                        .arg(bookmarks[i].visible)
                        .arg(bookmarks[i].caption);
        out[QStringLiteral("conf.ini")] = conf;
        out[QStringLiteral("conf2.ini")] = home;
        // Titles joined in file order; a missing, extra or reordered note changes this text.
        out[NotesFileName] = notes.join(u'|');
        QStringList touched;
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            touched << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        // Only watched positions enter, so an untouched category's name never affects the
        // comparison.
        out[QStringLiteral("Base/catBase.kd")] = touched.join(u'|');
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            out[QStringLiteral("Base/%1.kd").arg(it.key())] = it.value();
        return out;
    }
};

// Reads the files as the program does; what cannot be read goes to `errors`.
State readState(const QString &dir, const QList<int> &positions, QStringList *errors) {
    State s;
    const MainSettings main = MainSettings::read(dir + QStringLiteral("/conf.ini"));
    s.bookmarks = main.bookmarks;
    s.barShown = main.showBookmarksBar;
    s.skin = main.skinName;
    s.home = StartSettings::read(dir + QStringLiteral("/conf2.ini")).homePage;
    const QString notesPath = dir + u'/' + NotesFileName;
    const std::optional<ZamList> notes = loadNotes(notesPath);
    // A notes file that exists but does not load is an error; a missing one only leaves s.notes
    // empty.
    if (!notes && QFile::exists(notesPath)) *errors << QStringLiteral("notes file unreadable");
    if (notes) {
        // A file cut short would still parse; its size says whether it is whole.
        if (QFileInfo(notesPath).size() != serializeNotes(*notes).size())
            *errors << QStringLiteral("notes file of %1 bytes for %2 notes")
                           .arg(QFileInfo(notesPath).size())
                           .arg(notes->size());
        // Only titles are compared; each is unique through its command number.
        for (const ZamRecord &r : *notes)
            s.notes << r.titleText();
    }
    const CategoryFiles files{ProgramDir(dir + u'/')};
    const CategoryFiles::Names names = files.readNames();
    if (!names.error.isEmpty()) *errors << names.error;
    for (int position : positions) {
        // When names were not read from the file, CategoryTable's defaults are used, so an absent
        // catBase.kd matches the state read before any change.
        s.names[position] = names.fromFile ? names.names.value(position)
                                           : CategoryTable::defaultNames().value(position);
        // An unreadable list is reported, yet its text still goes into the state, so the file
        // comparison can flag it too.
        const CategoryFiles::EditorList list = files.editorList(position);
        if (!list.error.isEmpty()) *errors << list.error;
        s.lists[position] = list.text;
    }
    return s;
}

// Pairs a script line with a function that makes the same change to an expected State, so
// confirmed lines can be replayed onto the state read before the run.
struct Command {
    QString line; // as the program's script takes it
    std::function<void(State &)> apply;
};

// A random change through one of the program's savers; `n` makes its value unique.
Command makeCommand(QRandomGenerator &random, const State &state, int n) {
    // A model loaded with the planned bookmarks decides whether "add" can happen: when freeSlot()
    // returns 0, kind 0 falls through to a delete.
    FastUrlModel model;
    model.setStates(state.bookmarks);
    // Kinds 0 to 6 are handled by name; 7 reaches the default, the category change.
    const int kind = random.bounded(8);
    // bounded excludes its upper end, so slot runs from 1 to Count, numbered from 1 as in the
    // script.
    const int slot = random.bounded(1, BookmarkSlots::Count + 1);
    const QString text = QStringLiteral("s%1.ru").arg(n);
    // Replays a bookmark change through a fresh FastUrlModel at apply time, so the expected
    // bookmarks follow the model's own rules and use whatever state the apply receives, not the
    // state at creation.
    auto withModel = [](std::function<void(FastUrlModel &)> change) {
        return [change](State &s) {
            FastUrlModel m;
            m.setStates(s.bookmarks);
            change(m);
            s.bookmarks = m.states();
        };
    };
    switch (kind) {
    case 0:
        if (model.freeSlot() != 0)
            return {QStringLiteral("add\t") + text, withModel([text](FastUrlModel &m) {
                        m.beginAdd();
                        m.apply(text);
                    })};
        [[fallthrough]];
    case 1:
        return {QStringLiteral("delete\t%1").arg(slot), withModel([slot](FastUrlModel &m) {
                    m.select(slot);
                    m.deleteSelected();
                })};
    case 2:
        return {QStringLiteral("edit\t%1\t%2").arg(slot).arg(text),
                withModel([slot, text](FastUrlModel &m) {
                    m.select(slot);
                    m.beginEdit();
                    m.apply(text);
                })};
    case 3:
        // Takes no argument; the expected state flips, so two "bar" commands cancel out.
        return {QStringLiteral("bar"), [](State &s) { s.barShown = !s.barShown; }};
    case 4: {
        const QString skin = kSkins[random.bounded(int(kSkins.size()))];
        return {QStringLiteral("skin\t") + skin,
                [skin](State &s) { s.skin = skin + QStringLiteral(" (internal)"); }};
    }
    case 5: {
        const QString home = QStringLiteral("http://127.0.0.1/home%1").arg(n);
        return {QStringLiteral("home\t") + home, [home](State &s) { s.home = home; }};
    }
    case 6: {
        // The Cyrillic title puts non-ASCII text through the UTF-8 script and the notes file.
        const QString title = QStringLiteral("Заметка %1").arg(n);
        return {QStringLiteral("note\t") + title, [title](State &s) { s.notes << title; }};
    }
    default: {
        // Draws 43 to 49, the same positions readState watches through the test's positions list.
        const int position = random.bounded(43, 50);
        const QString name = QStringLiteral("Категория %1").arg(n);
        const QString list = QStringLiteral("http://127.0.0.1/c%1\nhttp://127.0.0.1/d%1").arg(n);
        return {QStringLiteral("category\t%1\t%2\t%3")
                    .arg(position)
                    .arg(name, QString(list).replace(u'\n', QStringLiteral("\\n"))),
                [position, name, list](State &s) {
                    s.names[position] = name;
                    s.lists[position] = list;
                }};
    }
    }
}

struct Run {
    QStringList lines;
    bool ready = false;
};

} // namespace

class TestCrashConsistency : public QObject {
    Q_OBJECT
private slots:
    void killedAtRandomMomentsLosesNothingConfirmed() {
        // A seed taken from SV_CRASH_SEED replays the same commands and kill delays; without it a
        // fresh seed is printed so a failing run can be repeated.
        const quint32 seed = qEnvironmentVariableIsSet("SV_CRASH_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("SV_CRASH_SEED"))
                                 : QRandomGenerator::system()->generate();
        qInfo("seed %u (SV_CRASH_SEED=%u repeats this run)", seed, seed);
        QRandomGenerator random(seed);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Running a copy from the temporary directory makes that directory the one readState reads
        // and keeps runs from sharing files.
        const QString exe = dir.filePath(QStringLiteral("solvirta"));
        QVERIFY(QFile::copy(QStringLiteral(SV_PROGRAM_DIR "/solvirta"), exe));
        for (const QString &folder : {QStringLiteral("Base"), QStringLiteral("Wallpapers")})
            QVERIFY(QDir().mkpath(dir.filePath(folder)));
        QVERIFY(QFile::copy(
            QStringLiteral(SV_PROGRAM_DIR "/Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg"),
            dir.filePath(QStringLiteral("Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg"))));
        const QString script = dir.filePath(QStringLiteral("script.txt"));

        int kills = 0, checks = 0, commandNumber = 0;
        QStringList failures;
        // Must match the range makeCommand draws for category positions.
        QList<int> positions = {43, 44, 45, 46, 47, 48, 49};
        QStringList errors;
        // The expected state starts from what the fresh directory reads as, not from State's
        // defaults.
        State state = readState(dir.path(), positions, &errors);

        QElapsedTimer total;
        total.start();
        for (int round = 0; round <= kKills; ++round) {
            const bool last = round == kKills; // a start that only reads
            QList<Command> commands;
            // Commands are generated and applied in turn, so each is planned against the state the
            // ones before it leave, e.g. an add only while a slot is free.
            State planned = state;
            for (int i = 0; !last && i < kCommandsPerRun; ++i) {
                commands << makeCommand(random, planned, ++commandNumber);
                commands.last().apply(planned);
            }
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (const Command &c : commands)
                file.write(c.line.toUtf8() + '\n');
            file.close();

            // Mostly while it saves; now and then while it starts.
            const bool duringStart = !last && random.bounded(10) == 0;
            const int delay = random.bounded(duringStart ? 1500 : kLatestKillMs);
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SOLVIRTA_TEST_SCRIPT"), script);
            program.setProcessEnvironment(env);
            const QString errorLog = dir.filePath(QStringLiteral("stderr.txt"));
            program.setStandardErrorFile(errorLog);
            program.start(exe, {});
            QVERIFY(program.waitForStarted());
            QElapsedTimer clock;
            clock.start();
            QByteArray out;
            auto sawLine = [&](const QByteArray &line) {
                // Only whole lines match, so "ok 1" is not found inside "ok 12".
                return out.startsWith(line + '\n') || out.contains('\n' + line + '\n');
            };
            const int startLimit = 60000;
            while (!duringStart && !sawLine("ready") && clock.elapsed() < startLimit &&
                   program.state() == QProcess::Running) {
                program.waitForReadyRead(100);
                out += program.readAllStandardOutput();
            }
            // A start failure ends the loop, leaving kills below kKills, so the final QCOMPARE
            // fails as well as the failure list.
            if (!duringStart && !sawLine("ready")) {
                const bool running = program.state() == QProcess::Running;
                failures << (running ? QStringLiteral("round %1: not ready within %2 ms")
                                           .arg(round)
                                           .arg(startLimit)
                                     : QStringLiteral("round %1: ended before it was ready (%2 %3)")
                                           .arg(round)
                                           .arg(program.exitStatus() == QProcess::CrashExit
                                                    ? QStringLiteral("crashed, signal")
                                                    : QStringLiteral("exit code"))
                                           .arg(program.exitCode()));
                // Where it stands: its threads' stacks, if a debugger is at hand.
                const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
                // gdb is attached only while the process still runs, to dump the stacks of a
                // program stuck before "ready".
                if (running && !gdb.isEmpty()) {
                    QProcess debugger;
                    debugger.setProcessChannelMode(QProcess::MergedChannels);
                    debugger.start(gdb, {QStringLiteral("-p"), QString::number(program.processId()),
                                         QStringLiteral("-batch"), QStringLiteral("-ex"),
                                         QStringLiteral("thread apply all bt 25")});
                    debugger.waitForFinished(120000);
                    std::fputs(debugger.readAll().constData(), stdout);
                }
                program.kill();
                program.waitForFinished();
                QFile log(errorLog);
                if (log.open(QIODevice::ReadOnly))
                    std::fputs(log.readAll().right(8000).constData(), stdout);
                break;
            }
            clock.restart();
            // The last round stops waiting early once "done" appears; other rounds wait out the
            // whole delay.
            while (clock.elapsed() < delay && !(last && sawLine("done"))) {
                // qMax keeps the timeout at 1 ms or more, since a computed -1 would make
                // waitForReadyRead wait with no limit.
                program.waitForReadyRead(qMax<qint64>(1, delay - clock.elapsed()));
                out += program.readAllStandardOutput();
            }
            ::kill(pid_t(program.processId()), SIGKILL);
            program.waitForFinished();
            out += program.readAllStandardOutput();
            // The reading round's kill does not count toward kKills.
            if (!last) ++kills;

            // What it confirmed: every "ok <i>" line; a command runs only after
            // the one before it returned, so they come in order.
            int confirmed = 0;
            for (const QByteArray &line : out.split('\n')) {
                // "ok i" names the 0-based index of a finished command, so "ok 7" makes confirmed
                // 8, meaning commands 0 to 7.
                if (line.startsWith("ok ")) confirmed = line.mid(3).toInt() + 1;
                // Any "message" or "failed" line from the program is a failure even if the files
                // come out right.
                if (line.startsWith("message ") || line.startsWith("failed "))
                    failures
                        << QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(line));
            }
            State before = state;
            // before holds every confirmed change, all of which must be on disk.
            for (int i = 0; i < confirmed; ++i)
                commands[i].apply(before);
            State after = before; // the command under way may have reached its files
            // after adds only the next command, the one under way at the kill; no later command
            // can have run.
            if (confirmed < commands.size()) commands[confirmed].apply(after);

            errors.clear();
            const State found = readState(dir.path(), positions, &errors);
            for (const QString &e : std::as_const(errors))
                failures << QStringLiteral("round %1: %2").arg(round).arg(e);
            const QMap<QString, QString> want = before.files(), maybe = after.files(),
                                         have = found.files();
            // Each file is judged alone, so one file may hold the newer state while another holds
            // the older, and a key missing from the found state compares as an empty text.
            for (auto it = want.cbegin(); it != want.cend(); ++it) {
                ++checks;
                const QString got = have.value(it.key());
                if (got != it.value() && got != maybe.value(it.key()))
                    failures << QStringLiteral(
                                    "round %1, %2 confirmed: %3 holds \"%4\", not \"%5\"")
                                    .arg(round)
                                    .arg(confirmed)
                                    .arg(it.key(), got, it.value());
            }
            // The next round starts from what was read, so a command in flight that did land
            // carries forward.
            state = found;
        }
        std::printf("crash test: %d kills, %d checks, %d failures, seed %u (%lld s)\n", kills,
                    checks, int(failures.size()), seed, total.elapsed() / 1000);
        std::fflush(stdout);
        // At most the first 20 failures go into the message.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 20).join(u'\n')));
        // Confirms every round ran to its kill and none broke off early.
        QCOMPARE(kills, kKills);
    }
};

// Runs without a GUI application; the program under test is a separate process.
QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "tst_crashconsistency.moc"
