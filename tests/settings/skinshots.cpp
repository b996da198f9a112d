// Renders the main window, its dialogs and a sample of every kind of control
// in each built-in skin to PNG files, for a person to review the skins.
// Usage: skinshots <output folder>   (scripts/skin-screenshots runs it)

#include "mainformfixture.h"
#include "notes/notespanel.h"
#include "settings/skincatalog.h"
#include "settings/skinmanager.h"
#include "shell/application.h"
#include "shell/engine.h"
#include "update/tweblabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Waits and then drains pending events, so skin and layout changes are painted before a grab; the
// default is 150 ms, and 800 ms is used once after start-up.
void settle(int ms = 150) {
    QTest::qWait(ms);
    QApplication::processEvents();
}

// Hover and press cannot be produced by a mouse here; the styles read these flags.
void hovered(QWidget *w) {
    // Sets the flag the styles read for hover, so grab() draws the hover look without any pointer.
    w->setAttribute(Qt::WA_UnderMouse, true);
}

// Builds a parentless widget holding one of each control kind in its normal, hover, pressed,
// disabled, selected or overflowing state; the caller owns it and deletes it.
QWidget *controlSample() {
    auto *sample = new QWidget;
    sample->setObjectName(QStringLiteral("ControlSample"));
    sample->setAttribute(Qt::WA_StyledBackground, true);
    // An empty stylesheet of its own leaves only the application-wide skin to style the sample.
    sample->setStyleSheet({});
    auto *grid = new QGridLayout(sample);

    auto *tabs = new QTabBar;
    // Closable tabs add close buttons, so the skin's close-button rules show as well.
    tabs->setTabsClosable(true);
    tabs->addTab(QStringLiteral("Выбранная вкладка"));
    tabs->addTab(QStringLiteral("Вкладка"));
    tabs->addTab(QStringLiteral("Пустая вкладка"));
    grid->addWidget(tabs, 0, 0, 1, 3);

    auto *normal = new QPushButton(QStringLiteral("Кнопка"));
    auto *hover = new QPushButton(QStringLiteral("Наведена"));
    hovered(hover);
    auto *pressed = new QPushButton(QStringLiteral("Нажата"));
    // setDown keeps the pressed look without any click.
    pressed->setDown(true);
    auto *disabled = new QPushButton(QStringLiteral("Недоступна"));
    disabled->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(normal), static_cast<QWidget *>(hover),
                       static_cast<QWidget *>(pressed), static_cast<QWidget *>(disabled)})
        buttons->addWidget(w);
    grid->addLayout(buttons, 1, 0, 1, 3);

    auto *edit = new QLineEdit(QStringLiteral("Текст в поле"));
    // Selecting the first five characters makes the skin's selection colours show in the field.
    edit->setSelection(0, 5);
    auto *placeholder = new QLineEdit;
    placeholder->setPlaceholderText(QStringLiteral("Подсказка"));
    auto *readOnly = new QLineEdit(QStringLiteral("только чтение"));
    readOnly->setReadOnly(true);
    auto *offEdit = new QLineEdit(QStringLiteral("недоступно"));
    offEdit->setEnabled(false);
    grid->addWidget(edit, 2, 0);
    grid->addWidget(placeholder, 2, 1);
    grid->addWidget(readOnly, 3, 0);
    grid->addWidget(offEdit, 3, 1);

    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Список"), QStringLiteral("Второй")});
    grid->addWidget(combo, 2, 2);
    auto *progress = new QProgressBar;
    progress->setValue(60);
    grid->addWidget(progress, 3, 2);

    auto *checks = new QHBoxLayout;
    auto *on = new QCheckBox(QStringLiteral("Включено"));
    on->setChecked(true);
    auto *off = new QCheckBox(QStringLiteral("Выключено"));
    auto *offDisabled = new QCheckBox(QStringLiteral("Недоступно"));
    offDisabled->setEnabled(false);
    auto *radio = new QRadioButton(QStringLiteral("Выбор"));
    radio->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(on), static_cast<QWidget *>(off),
                       static_cast<QWidget *>(offDisabled), static_cast<QWidget *>(radio)})
        checks->addWidget(w);
    grid->addLayout(checks, 4, 0, 1, 3);

    auto *list = new QListWidget;
    // Twelve rows in a list fixed to 110 pixels force a vertical scroll bar to be drawn.
    for (int i = 1; i <= 12; ++i)
        list->addItem(QStringLiteral("Сайт %1.ru").arg(i));
    list->setCurrentRow(1);
    list->setFixedHeight(110);
    grid->addWidget(list, 5, 0);

    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Заметка"), QStringLiteral("Дата")});
    for (int i = 1; i <= 3; ++i) {
        auto *top = new QTreeWidgetItem(
            tree, {QStringLiteral("Раздел %1").arg(i), QStringLiteral("11.2015")});
        for (int j = 1; j <= 3; ++j)
            new QTreeWidgetItem(top, {QStringLiteral("Запись %1").arg(j), QStringLiteral("01.12")});
    }
    tree->expandAll();
    // Selects the second entry under the first section, so a selected nested row is drawn.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    tree->setFixedHeight(110);
    grid->addWidget(tree, 5, 1);

    auto *memo = new QTextEdit;
    // Thirty copies of the sentence overflow the 110-pixel height, so the editor's scroll bar is
    // styled too.
    memo->setPlainText(
        QString(QStringLiteral("Длинная заметка, которая не помещается. ")).repeated(30));
    memo->setFixedHeight(110);
    grid->addWidget(memo, 5, 2);

    auto *group = new QGroupBox(QStringLiteral("Рамка с заголовком"));
    auto *groupLayout = new QHBoxLayout(group);
    auto *link = new QLabel(
        QStringLiteral("<a href=\"http://solvirta.example/\">http://solvirta.example/</a>"));
    groupLayout->addWidget(link);
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Инструмент"));
    tool->setAutoRaise(true);
    hovered(tool);
    groupLayout->addWidget(tool);
    auto *disabledLabel = new QLabel(QStringLiteral("Недоступная надпись"));
    disabledLabel->setEnabled(false);
    groupLayout->addWidget(disabledLabel);
    grid->addWidget(group, 6, 0, 1, 3);
    // A fixed 640 by 420 size gives the sample the same size under every skin.
    sample->resize(640, 420);
    return sample;
}

// Composes one sheet on a grey background: the title at top left, the first part at (10, 24), and
// every other part stacked in a column to its right with its label just above it. The first entry
// must exist and is taken to be the main window.
QImage sheetOf(const QList<QPair<QString, QImage>> &parts, const QString &title) {
    // Main window on the left, the rest stacked on the right.
    const QImage &main = parts.first().second;
    // Each part on the right adds its height plus 24 pixels for its label, and the column is as
    // wide as its widest part.
    int rightWidth = 0, rightHeight = 0;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        rightWidth = std::max(rightWidth, parts[i].second.width());
        rightHeight += parts[i].second.height() + 24;
    }
    // Main 1100x700 with right parts 640x420 and 300x200 gives 1100+640+30 = 1770 wide and
    // max(724, 444+224) + 30 = 754 high.
    QImage out(main.width() + rightWidth + 30, std::max(main.height() + 24, rightHeight) + 30,
               QImage::Format_RGB32);
    out.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&out);
    p.setPen(Qt::white);
    p.drawText(10, 16, title);
    p.drawImage(10, 24, main);
    int y = 24;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The label's baseline sits 10 pixels above its image, which is drawn at y + 14.
        p.drawText(main.width() + 20, y - 4 + 14, parts[i].first);
        p.drawImage(main.width() + 20, y + 14, parts[i].second);
        y += parts[i].second.height() + 24;
    }
    return out;
}

} // namespace

int main(int argc, char *argv[]) {
    // Set before prepareEngine and QApplication, so the variable is already in the environment
    // when they and the form start.
    qputenv("SOLVIRTA_UPDATE_CHECK", "0");
    EngineOptions engineOptions;
    engineOptions.remoteDebugging = false;
    // The engine is prepared before QApplication is constructed, in this order.
    prepareEngine(engineOptions);
    QApplication app(argc, argv);
    setUpApplication(app);
    // The output folder is the first argument, or "skinshots" under the working directory; mkpath
    // also creates any missing parent folders.
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("skinshots");
    QDir().mkpath(outDir);

    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    form.resize(1100, 700);
    // A longer first wait lets the resized window finish laying out before the first grab.
    settle(800);
    QWidget *sample = controlSample();
    sample->show();

    // The windows the program creates at start-up, as they are now.
    QList<QWidget *> dialogs;
    // Collected once, before the skin loop: top-level windows the form directly owns, excluding
    // menus, each later shown, grabbed and hidden again for every skin.
    for (QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && !qobject_cast<QMenu *>(child)) dialogs << child;
    }
    auto *menu = form.findChild<QMenu *>(QStringLiteral("ppconfigmenu"));
    auto *search = form.findChild<QLineEdit *>(QStringLiteral("edtCatalogSearch"));
    auto *notesPanel = form.findChild<NotesPanel *>();
    // Three entries written after start-up give the side bar search for "ru" below something to
    // find.
    fixture.writeFile(QStringLiteral("Base/0.kd"), "first.ru\r\nsecond.ru\r\nthird.ru\r\n");

    // For each built-in skin the parts are grabbed in a fixed order: main, main with search and
    // notes, each dialog, the menu, then the control sample.
    for (const QString &skin : SkinCatalog::builtInNames()) {
        form.skinManager().setSkinName(skin);
        settle();
        QList<QPair<QString, QImage>> parts;
        parts.append({QStringLiteral("main"), form.grab().toImage()});
        // Found entries in the side bar, the notes panel open beside the page.
        if (search && notesPanel) {
            search->setText(QStringLiteral("ru"));
            notesPanel->setPanelVisible(true);
            settle();
            parts.append({QStringLiteral("main, search and notes panel"), form.grab().toImage()});
            notesPanel->setPanelVisible(false);
            search->clear();
        }
        for (QWidget *dialog : dialogs) {
            dialog->show();
            settle();
            parts.append({dialog->windowTitle(), dialog->grab().toImage()});
            dialog->hide();
        }
        if (menu) {
            // Popped up at a fixed point of the form, with its first action made active, so the
            // skin's highlighted-item look is captured.
            menu->popup(form.mapToGlobal(QPoint(600, 60)));
            settle();
            if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().first());
            settle();
            parts.append({QStringLiteral("menu"), menu->grab().toImage()});
            menu->hide();
        }
        parts.append({QStringLiteral("controls"), sample->grab().toImage()});

        // The file name is the skin name without its internal suffix, lowercased and with spaces
        // removed, so "Notes Wood (internal)" becomes "noteswood.png".
        QString file = skin.chopped(SkinCatalog::InternalSuffix.size()).toLower();
        file.remove(u' ');
        const QString path = QDir(outDir).filePath(file + QStringLiteral(".png"));
        sheetOf(parts, skin).save(path);
        // Each written path is printed on its own line of standard output.
        std::printf("%s\n", qPrintable(path));
    }
    // The sample has no parent, so it is deleted here before the fixture closes.
    delete sample;
    fixture.close();
    return 0;
}
