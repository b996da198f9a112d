/*
 * Builds the browser's main window and wires every subsystem (tabs, page events, catalogue, notes,
 * history, bookmarks, downloads, privacy cleaning, update check) to the widgets that buildLayout
 * creates. Start-up runs in stages. The first page starts loading before any widget exists, with
 * its events held. The hidden template browser loads a blank page only once the window is shown
 * and the first page is done, or a timeout passes. Work queued through runAfterTemplatePage runs
 * after that blank page finishes. conf.ini and the tab session are written back as they change,
 * and closing first asks about running downloads and unsaved edits.
 */
#include "mainform.h"

#include "bookmarks/bookmarkexchange.h"
#include "bookmarks/bookmarksbar.h"
#include "bookmarks/quicksitebar.h"
#include "browser/addressfixup.h"
#include "browser/browsercommands.h"
#include "browser/navigation.h"
#include "browser/pagecontextmenu.h"
#include "browser/pagecontrol.h"
#include "browser/pageevents.h"
#include "browser/tabindicator.h"
#include "browser/tabmanager.h"
#include "browser/tchromium.h"
#include "catalog/catalog.h"
#include "catalog/framebar.h"
#include "catalog/frmredaktor.h"
#include "common/freedmemory.h"
#include "common/startuptrace.h"
#include "downloads/pagedownloads.h"
#include "downloads/tfrmdownloads.h"
#include "history/history.h"
#include "notes/notes.h"
#include "notes/tfrmzametki.h"
#include "privacy/privacycleaning.h"
#include "settings/skinmanager.h"
#include "settings/tfrmconfig.h"
#include "ui/icons.h"
#include "ui/messagebox.h"
#include "ui/metrics.h"
#include "ui/startpicture.h"
#include "ui/toolbutton.h"
#include "update/tfrmabout.h"
#include "update/tfrmlicense.h"
#include "update/tfrmupdate.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Repeats the arrow five times, each followed by CR LF, so the narrow side button shows a vertical
// column; for '<' the caption is "<\r\n" five times over.
QString arrowColumn(QChar arrow) {
    QString caption;
    for (int i = 0; i < 5; ++i)
        caption += arrow + QStringLiteral("\r\n");
    return caption;
}

// Hints for the side-panel toggle button; setSidePanelCaption picks one according to whether the
// side panel is hidden at that moment.
const QString kHideMenu = QStringLiteral("Скрыть меню");
const QString kShowMenu = QStringLiteral("Показать меню");

} // namespace

// The order of steps matters. The subsystems need the widget pointers from buildLayout, and the
// template browser is bound only after the page events exist. FormCreate needs the bookmarks bar
// and skin manager. The settings-change connections come last so that reading conf.ini during
// construction writes nothing back.
TMainForm::TMainForm(const Options &options, QWidget *parent)
    : QMainWindow(parent), m_options(options) {
    // A caller may leave openUrl empty; the default hands the URL to the desktop's handler, and
    // both the downloads and openExternally go through this one function.
    if (!m_options.openUrl)
        m_options.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Caption);
    setWindowIcon(Icons::app());
    resize(Metrics::MainWidth, Metrics::MainHeight);
    // Read before anything else: firstPage() depends on the start settings' home page and on the
    // session's tabs, and the first page is asked for on the next lines.
    m_start = StartSettings::read(m_options.dir.file(QStringLiteral("conf2.ini")));
    m_session = SessionFile::read(sessionPath());
    // Starting the load here lets the engine fetch the page while the window is built; the result
    // is nullptr when firstPage() is empty, i.e. no home page and no restored tab.
    TChromium *firstBrowser = startFirstPage(firstPage());
    m_sSkinManager1 = new SkinManager(this);
    // The skin conf.ini names, before any widget exists: changing the skin
    // later would restyle every widget of every window once more.
    m_sSkinManager1->setSkinDirectory(m_options.dir.shippedFile(QStringLiteral("Skins")));
    m_sSkinManager1->setSkinName(
        MainSettings::read(m_options.dir.file(QStringLiteral("conf.ini"))).skinName);
    // Every widget pointer handed to the subsystems below is created here, so none of them may be
    // constructed before this call.
    buildLayout();
    StartupTrace::mark("layout");

    m_tabs = new TabManager(m_options.profile, *m_imglogo, m_pgctabs, m_pnlnavigation, m_edtAddress,
                            this);
    // The early browser is handed to the tab manager for the next tab it creates, which
    // FormCreate's ToolButton9Click opens.
    if (firstBrowser) m_tabs->takeInNextTab(firstBrowser);
    m_pageEvents = new PageEvents(*m_tabs, *m_imglogo, m_edtAddress, m_statusPanel, this);
    m_contextMenu = new PageContextMenu(*m_tabs, this, this);
    connect(m_contextMenu, &PageContextMenu::aboutRequested, this, &TMainForm::showAbout);
    // Each browser the tab manager makes gets the page-event and context-menu handlers through
    // this binder; the template browser is not a tab and is bound by hand further down.
    m_tabs->setBrowserBinder([this](TChromium *browser) {
        m_pageEvents->bind(browser);
        m_contextMenu->bind(browser);
    });
    Navigation::Hooks home;
    // Navigation asks for the home text through this hook on each use, so it sees the settings
    // dialog's field once that dialog exists.
    home.homeFieldText = [this] { return homeFieldText(); };
    m_navigation = new Navigation(*this, *m_tabs, m_edtAddress, home, this);
    m_quickSites = new QuickSiteBar(*this, m_tlbFastUrl, this);
    // A quick-site request for a new tab goes through the same tab creation as the new-tab toolbar
    // button.
    connect(m_quickSites, &QuickSiteBar::newTabRequested, m_tabs, &TabManager::ToolButton9Click);
    m_bookmarks = new BookmarksBar(*this, m_tlbFastUrl, m_viewMenu, this);

    StartupTrace::mark("tabs, page events, bars");
    m_catalog = new Catalog(*this, m_options.dir, m_pnlfrb);
    connect(m_catalog, &Catalog::entryChosen, m_tabs, &TabManager::loadInActiveTab);
    m_sPanel2->layout()->addWidget(m_catalog->editorButton());
    m_sPanel2->show();
    // buildLayout left sPanel2 at index 0 and a stretch at index 1. The stretch is removed and the
    // catalogue side bar takes index 1 with stretch 1, followed by the link-check bar at index 2.
    // Reordering buildLayout's side-panel items would make takeAt(1) remove the wrong item.
    delete m_sidePanelLayout->takeAt(1); // the stretch that kept the side bar's place
    m_sidePanelLayout->insertWidget(1, m_catalog->frbmenu(), 1);
    m_sidePanelLayout->insertWidget(2, m_catalog->linkCheckBar());
    m_privacy = new PrivacyCleaning(*this, m_options.profile, m_cleanMenu, this);
    // The request is only recorded here; the cleaner program is started when the window closes, in
    // FormCloseQuery.
    connect(m_privacy, &PrivacyCleaning::cacheCleanRequested, this, &TMainForm::requestCacheClean);
    m_notes = new Notes(*this, m_options.dir, m_sPanel2, m_browserAreaLayout, this);

    StartupTrace::mark("catalogue, notes");
    // Keys with their menu, tab icons, the catalogue filter, bookmark files.
    auto *commands =
        new BrowserCommands(this, *m_tabs, *m_navigation, m_pgctabs, m_edtAddress, this);
    // The command actions join the settings drop-down under their own submenu and add their view
    // items to the "Вид" submenu.
    QMenu *commandsMenu = m_ppconfigmenu->addMenu(QStringLiteral("Навигация"));
    commandsMenu->setObjectName(QStringLiteral("mnuNavigation"));
    commands->addToMenus(commandsMenu, m_viewMenu);
    connect(commands, &BrowserCommands::zoomChanged, this,
            [this](const QString &text) { statusBar()->showMessage(text, ZoomMessageMs); });
    // Each switch of the visible tab page lets the skin manager animate the change.
    connect(m_pgctabs, &TPageControl::pageShown, m_sSkinManager1, &SkinManager::animatePageChange);
    // The indicator is parented to this window and starts watching each browser as the tab manager
    // creates it.
    connect(m_tabs, &TabManager::browserCreated, new TabIndicator(m_pgctabs, this),
            &TabIndicator::watch);
    // Every tab's loads go into the history; the template browser's never do.
    m_history = new History(*this, m_options.dir, this, m_viewMenu, m_cleanMenu, this);
    // Connections are made per tab browser with m_history as the context, so Qt drops them when
    // either the browser or the history object is destroyed.
    connect(m_tabs, &TabManager::browserCreated, m_history, [this](TChromium *browser) {
        connect(browser, &TChromium::OnLoadEnd, m_history, [this](TChromium *b, int status) {
            m_history->pageLoaded(b->url().toString(), b->title(), status);
            // The catalogue's known titles come from the history store through setPageTitles
            // below, so each load end or title change tells it they may be stale.
            m_catalog->pageTitlesChanged();
        });
        connect(browser, &TChromium::OnTitleChange, m_history,
                [this](TChromium *b, const QString &title) {
                    m_history->titleChanged(b->url().toString(), title);
                    m_catalog->pageTitlesChanged();
                });
    });
    // The catalogue finder asks for up to limit history entries whose titles match text, and gets
    // them back as address/title pairs.
    m_catalog->setPageTitles([this](const QString &text, int limit) {
        QList<CatalogFinder::KnownTitle> titles;
        for (const HistoryStore::Entry &entry : m_history->store().titled(text, limit))
            titles.append({entry.address, entry.title});
        return titles;
    });
    // Address suggestions come from the history; the callback turns a side-bar position into that
    // entry's caption in the catalogue menu.
    m_history->suggestFor(m_edtAddress,
                          [this](int position) { return m_catalog->frbmenu()->caption(position); });
    // Inserted at index 1, the search field pushes the side bar and link-check bar down one place;
    // the results go last with stretch 1.
    m_sidePanelLayout->insertWidget(1, m_catalog->searchField());
    m_sidePanelLayout->addWidget(m_catalog->searchResults(), 1);
    QMenu *bookmarkFiles = m_ppconfigmenu->addMenu(QStringLiteral("Закладки"));
    bookmarkFiles->setObjectName(QStringLiteral("mnuBookmarkFiles"));
    // The bookmark exchange reaches the favourites only through these callbacks; its name is the
    // caption at position 0 of the catalogue side bar.
    FavouritesAccess favourites;
    favourites.name = [this] { return m_catalog->frbmenu()->caption(0); };
    favourites.read = [this](QStringList *entries, QString *message) {
        return m_catalog->favourites(entries, message);
    };
    favourites.append = [this](const QStringList &entries, QString *message) {
        return m_catalog->appendFavourites(entries, message);
    };
    (new BookmarkExchange(*this, favourites, m_bookmarks->model(), this))->addToMenu(bookmarkFiles);

    StartupTrace::mark("commands, history, bookmark files");
    // The template browser sits unseen on the side panel and shares the handlers.
    m_crmKDbrowser = new TChromium(m_options.profile, m_pnlfrb);
    m_crmKDbrowser->setObjectName(QStringLiteral("crmKDbrowser"));
    m_crmKDbrowser->hide();
    m_pageEvents->bind(m_crmKDbrowser);
    // Its blank page loads from the show step on; the events of that load
    // reach the handlers after the show step.
    connect(m_crmKDbrowser, &QWebEngineView::loadFinished, this, [this] {
        // The connection is not single-shot, so this flag makes sure the queued actions and the
        // start-up wrap-up run for the first load only.
        if (m_templatePageDone) return;
        m_templatePageDone = true;
        StartupTrace::mark("template page loaded");
        // std::exchange empties the queue before the actions run, in the order they were queued;
        // anything queued from inside them runs at once, since m_templatePageDone is already true.
        for (auto &action : std::exchange(m_afterTemplatePage, {}))
            action();
        startupLoadDone();
        // It shows nothing and loads nothing more: its renderer process goes,
        // once this load's last events are through.
        QTimer::singleShot(0, m_crmKDbrowser, [browser = m_crmKDbrowser] {
            browser->page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
        });
    });
    m_contextMenu->bind(m_crmKDbrowser);
    StartupTrace::mark("template browser");

    // Never shown: it carries the update check, which the show step starts.
    m_updateCheck = new UpdateCheck(m_options.updateCheck, this);
    // Hidden too: its click runs the update check's btnCheckClick, which FormShow also calls
    // directly.
    m_btnCheck = new QPushButton(m_pnlfrb);
    m_btnCheck->setObjectName(QStringLiteral("btnCheck"));
    m_btnCheck->hide();
    connect(m_btnCheck, &QPushButton::clicked, m_updateCheck, &UpdateCheck::btnCheckClick);

    // Extras need m_tabs and m_viewMenu; the tool buttons need navigation, tabs and quick sites;
    // FormCreate needs the bookmarks bar. All of these exist by now.
    addBrowserExtras();
    connectToolButtons();
    FormCreate();
    StartupTrace::mark("first tab, conf.ini, skin");
    // The settings dialog takes the skin manager and start picture made above; the title-bar strip
    // becomes visible here once it holds the agreement button.
    createSecondaryWindows();
    StartupTrace::mark("secondary windows");
    // Only now: reading conf.ini above changes them too.
    connect(&m_bookmarks->model(), &FastUrlModel::slotChanged, this,
            &TMainForm::mainSettingsChanged);
    connect(m_bookmarks, &BookmarksBar::barShownChanged, this, &TMainForm::mainSettingsChanged);
    connect(m_sSkinManager1, &SkinManager::skinChanged, this, &TMainForm::mainSettingsChanged);
}

// Links the toolbar buttons made in buildLayout to their handlers; the settings and about buttons
// are wired where they are created.
void TMainForm::connectToolButtons() {
    connect(m_ToolButton4, &QToolButton::clicked, m_navigation, &Navigation::ToolButton4Click);
    connect(m_ToolButton8, &QToolButton::clicked, m_navigation, &Navigation::ToolButton8Click);
    connect(m_ToolButton9, &QToolButton::clicked, m_tabs, &TabManager::ToolButton9Click);
    connect(m_ToolButton15, &QToolButton::clicked, m_navigation, &Navigation::ToolButton15Click);
    connect(m_ToolButton16, &QToolButton::clicked, m_navigation, &Navigation::btnRefreshClick);
    connect(m_ToolButton17, &QToolButton::clicked, m_navigation, &Navigation::ToolButton17Click);
    connect(m_ToolButton2, &QToolButton::clicked, m_navigation, &Navigation::ToolButton2Click);
    connect(m_ToolButton3, &QToolButton::clicked, m_quickSites, &QuickSiteBar::ToolButton3Click);
    connect(m_BarSpeedButton, &QToolButton::clicked, this, &TMainForm::BarSpeedButtonClick);
}

TMainForm::~TMainForm() = default;

// Gives every toolbar button the same icon size and fixed button size, then appends it to the bar.
QToolButton *TMainForm::addToolButton(QToolBar *bar, const QString &name, const QString &hint,
                                      const QIcon &icon) {
    QToolButton *button =
        makeIconButton(bar, name, hint, icon, QSize(Metrics::ToolIconSize, Metrics::ToolIconSize));
    button->setFixedSize(Metrics::ToolButtonWidth, Metrics::ToolButtonHeight);
    bar->addWidget(button);
    return button;
}

// The central widget stacks the hidden title strip above a horizontal body. The body holds the
// fixed-width side panel, the full-height toggle button and the stretching browser area with its
// tab control. The navigation panel is only created here and is handed to TabManager.
void TMainForm::buildLayout() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setCentralWidget(central);

    // Stands in for the title bar's own items; shown once it holds one.
    m_sTitleBar1 = new QWidget(central);
    m_sTitleBar1->setObjectName(QStringLiteral("sTitleBar1"));
    auto *titleLayout = new QHBoxLayout(m_sTitleBar1);
    titleLayout->setContentsMargins(4, 0, 4, 0);
    titleLayout->addStretch(1);
    m_sTitleBar1->hide();
    outer->addWidget(m_sTitleBar1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    // Side panel
    m_pnlfrb = new QWidget(central);
    m_pnlfrb->setObjectName(QStringLiteral("pnlfrb"));
    m_pnlfrb->setFixedWidth(Metrics::SidePanelWidth);
    m_sidePanelLayout = new QVBoxLayout(m_pnlfrb);
    m_sidePanelLayout->setContentsMargins(0, 0, 0, 0);
    m_sidePanelLayout->setSpacing(0);
    m_sPanel2 = new QWidget(m_pnlfrb);
    m_sPanel2->setObjectName(QStringLiteral("sPanel2"));
    // Fixed at 40 px; the catalogue's editor button goes in first, and the notes subsystem gets
    // this panel too.
    m_sPanel2->setFixedHeight(40);
    auto *panel2Layout = new QVBoxLayout(m_sPanel2); // its buttons one below the other
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->setSpacing(0);
    m_sPanel2->hide(); // shown once its buttons are there
    m_sidePanelLayout->addWidget(m_sPanel2);
    // Only a placeholder: the constructor's takeAt(1) relies on it sitting at index 1.
    m_sidePanelLayout->addStretch(1); // the catalogue side bar takes this place
    body->addWidget(m_pnlfrb);

    m_BarSpeedButton = new QToolButton(central);
    m_BarSpeedButton->setObjectName(QStringLiteral("BarSpeedButton"));
    m_BarSpeedButton->setFixedWidth(Metrics::SideButtonWidth);
    m_BarSpeedButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_BarSpeedButton->setCursor(Qt::PointingHandCursor);
    m_BarSpeedButton->setAutoRaise(true);
    body->addWidget(m_BarSpeedButton);
    setSidePanelCaption();

    // Browser area
    m_pnlbrowser = new QWidget(central);
    m_pnlbrowser->setObjectName(QStringLiteral("pnlbrowser"));
    m_browserAreaLayout = new QHBoxLayout(m_pnlbrowser);
    m_browserAreaLayout->setContentsMargins(0, 0, 0, 0);
    m_browserAreaLayout->setSpacing(0);
    body->addWidget(m_pnlbrowser, 1);

    m_pnlnavigation = new QWidget(m_pnlbrowser);
    m_pnlnavigation->setObjectName(QStringLiteral("pnlnavigation"));
    auto *navRows = new QVBoxLayout(m_pnlnavigation);
    navRows->setContentsMargins(2, 2, 2, 2);
    navRows->setSpacing(1);
    auto *row1 = new QHBoxLayout;
    row1->setSpacing(2);
    navRows->addLayout(row1);

    m_sToolBar1 = new QToolBar(m_pnlnavigation);
    m_sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
    m_ToolButton4 = addToolButton(m_sToolBar1, QStringLiteral("ToolButton4"),
                                  QStringLiteral("Назад"), Icons::back());
    m_ToolButton8 = addToolButton(m_sToolBar1, QStringLiteral("ToolButton8"),
                                  QStringLiteral("Вперед"), Icons::forward());
    m_ToolButton9 = addToolButton(m_sToolBar1, QStringLiteral("ToolButton9"),
                                  QStringLiteral("Создать вкладку"), Icons::newTab());
    m_ToolButton15 = addToolButton(m_sToolBar1, QStringLiteral("ToolButton15"),
                                   QStringLiteral("Перейти по адресу"), Icons::go());
    row1->addWidget(m_sToolBar1);

    m_edtAddress = new QLineEdit(m_pnlnavigation);
    m_edtAddress->setObjectName(QStringLiteral("edtAddress"));
    m_edtAddress->setAccessibleName(QStringLiteral("Адрес"));
    m_edtAddress->setFont(Metrics::font(9));
    m_edtAddress->setFixedHeight(Metrics::AddressHeight);
    row1->addWidget(m_edtAddress, 1);

    m_sToolBar2 = new QToolBar(m_pnlnavigation);
    m_sToolBar2->setObjectName(QStringLiteral("sToolBar2"));
    m_ToolButton16 = addToolButton(m_sToolBar2, QStringLiteral("ToolButton16"),
                                   QStringLiteral("Обновить страницу"), Icons::refresh());
    m_ToolButton17 = addToolButton(m_sToolBar2, QStringLiteral("ToolButton17"),
                                   QStringLiteral("Перейти на Домашнюю страницу"), Icons::home());
    m_ToolButton3 = addToolButton(m_sToolBar2, QStringLiteral("ToolButton3"),
                                  QStringLiteral("Написать письмо разработчику"), Icons::mail());
    // "Настройки": a drop-down whose items come from the subsystems they serve.
    m_ppconfigmenu = new QMenu(this);
    m_ppconfigmenu->setObjectName(QStringLiteral("ppconfigmenu"));
    // "Вид" and "Почистить" start empty and are filled by the command, bookmark, history, privacy
    // and extras code.
    m_viewMenu = m_ppconfigmenu->addMenu(QStringLiteral("Вид"));
    m_viewMenu->setObjectName(QStringLiteral("N4"));
    m_cleanMenu = m_ppconfigmenu->addMenu(QStringLiteral("Почистить"));
    m_cleanMenu->setObjectName(QStringLiteral("N7"));
    QToolButton *config = addToolButton(m_sToolBar2, QStringLiteral("ToolButton19"),
                                        QStringLiteral("Настройки"), Icons::settings());
    config->setMenu(m_ppconfigmenu);
    // InstantPopup makes a click open the menu straight away; the button has no action of its own.
    config->setPopupMode(QToolButton::InstantPopup);
    row1->addWidget(m_sToolBar2);

    m_tlbFastUrl = new QToolBar(m_pnlnavigation);
    m_tlbFastUrl->setObjectName(QStringLiteral("tlbFastUrl"));
    m_tlbFastUrl->setIconSize(QSize(16, 16));
    m_ToolButton2 = addToolButton(m_tlbFastUrl, QStringLiteral("ToolButton2"),
                                  QStringLiteral("Открыть в браузере"), Icons::openOutside());
    navRows->addWidget(m_tlbFastUrl);

    m_pgctabs = new TPageControl(m_pnlbrowser);
    m_pgctabs->setObjectName(QStringLiteral("pgctabs"));
    m_pgctabs->tabBar()->setFont(Metrics::font(9));
    m_browserAreaLayout->addWidget(m_pgctabs, 1);

    // The start picture that covers the tab area; FormShow decides where it sits and whether it
    // stays.
    m_imglogo = new TStartPicture(m_pnlbrowser);

    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName(QStringLiteral("StatusBarPanel0"));
    m_statusPanel->setFixedWidth(Metrics::StatusPanelWidth);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->addWidget(m_statusPanel);
    setStatusBar(status);
}

// isHidden is used rather than isVisible because it reads the widget's own hidden flag. isVisible
// would be false before the main window is shown, which would give the wrong arrow at
// construction.
void TMainForm::setSidePanelCaption() {
    const bool shown = !m_pnlfrb->isHidden();
    m_BarSpeedButton->setText(arrowColumn(shown ? u'<' : u'>'));
    const QString &hint = shown ? kHideMenu : kShowMenu;
    setButtonHint(m_BarSpeedButton, hint);
}

// Each secondary window is made once here, after the skin manager, start picture and menus exist.
void TMainForm::createSecondaryWindows() {
    // Created once, in this order, before the main window is shown.
    m_frmConfig = new TfrmConfig(m_options.dir, *m_sSkinManager1, *m_imglogo, this);
    m_frmConfig->addMenuItem(m_ppconfigmenu);
    m_frmAbout = new TfrmAbout(*this, this);
    m_frmLicense = new TfrmLicense(this);
    m_FrmUpdate = new TFrmUpdate(*this, this);
    // A newer release found by the update check is shown by the update window.
    connect(m_updateCheck, &UpdateCheck::newReleaseAvailable, m_FrmUpdate, &TFrmUpdate::announce);

    QToolButton *about = addToolButton(m_sToolBar2, QStringLiteral("ToolButton20"),
                                       QStringLiteral("О программе"), Icons::about());
    connect(about, &QToolButton::clicked, this, &TMainForm::showAbout);

    auto *agreement = new QToolButton(m_sTitleBar1);
    agreement->setObjectName(QStringLiteral("sTitleBar1Item1"));
    agreement->setText(TfrmLicense::Title);
    agreement->setIcon(Icons::agreement());
    agreement->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    agreement->setAutoRaise(true);
    agreement->setFixedWidth(245);
    m_sTitleBar1->layout()->addWidget(agreement);
    m_sTitleBar1->show();
    // exec runs the licence dialog modally on each click.
    connect(agreement, &QToolButton::clicked, m_frmLicense, &QDialog::exec);

    m_catalog->createEditor();   // TfrmRedaktor
    m_notes->createWindows();    // Tfrmaddzam, TfrmZametki
    m_bookmarks->createDialog(); // TfrmAddFastUrl
}

void TMainForm::FormCreate() {
    // Opens the first tab, which takes the browser handed over by takeInNextTab when there is one.
    m_tabs->ToolButton9Click();
    m_imglogo->setKeepStartPicture(false);
    // What the file lacks keeps the controls' own state.
    m_bookmarks->collectSettings(m_settings.bookmarks, m_settings.showBookmarksBar);
    m_settings = MainSettings::read(m_options.dir.file(QStringLiteral("conf.ini")), m_settings);
    m_bookmarks->readSettings(m_settings.bookmarks, m_settings.showBookmarksBar);
    // Applied again from the full read, so the skin manager and m_settings agree before any later
    // write.
    m_sSkinManager1->setSkinName(m_settings.skinName);
}

// Runs exactly once, from setVisible, after the window is first mapped; m_shown is already true
// here.
void TMainForm::FormShow() {
    StartupTrace::mark("window polished and made native");
    // The update check starts here.
    m_updateCheck->btnCheckClick();
    TChromium *browser = activeBrowser();
    // Same test as in startFirstPage: firstPage() reads m_session and m_start, which nothing
    // changes after the constructor.
    const bool opensPage = !firstPage().isEmpty();
    if (opensPage) {
        // The blank page's load start would uncover the tab right after this
        // step; that page now comes later, so the tab is uncovered here, and
        // the page view is set up with the window rather than after it.
        m_imglogo->moveToBrowserPanel();
        browser->show();
    }
    // The start settings' wallpaper is tried first, then the shipped fallback.
    m_imglogo->loadFirstOf({m_start.wallpaperFile, m_options.dir.shippedFile(fallbackWallpaper())});

    // setChecked does not emit triggered, so this does not call saveSession.
    m_restoreTabs->setChecked(m_session.restoreTabs);
    if (opensPage) {
        // A second renderer process starting while the first page is drawn
        // holds that page up: the blank page waits until the first page has
        // loaded, or a moment.
        if (m_firstPageLoaded) loadTemplatePage();
        QTimer::singleShot(m_options.templatePageLatestMs, this, &TMainForm::loadTemplatePage);
        // QPointer skips releasing the held events if that tab's browser is destroyed before the
        // blank page is done.
        QPointer<TChromium> target(browser);
        // The first session tab is already the first page, so only the rest are reopened: for tabs
        // [a, b, c], a loaded early and b and c each get a new tab after the blank page.
        const QStringList rest = m_session.restoreTabs ? m_session.tabs.mid(1) : QStringList();
        runAfterTemplatePage([this, target, rest] {
            m_tabs->bindTakenBrowser();
            if (target) target->releaseEvents();
            for (const QString &address : rest) {
                m_tabs->ToolButton9Click();
                m_tabs->openInActiveTab(address);
            }
        });
    } else {
        // With nothing to open, the start picture covers the current tab and stays, and the blank
        // page loads at once.
        browser->hide();
        m_imglogo->moveOnto(m_pgctabs->currentWidget());
        m_imglogo->setKeepStartPicture(true);
        loadTemplatePage();
    }
    m_bookmarks->showAsChecked();
    m_catalog->applyCategoryNames();
    // The extra load-start and load-end marks are connected only when tracing is on.
    if (StartupTrace::enabled()) {
        StartupTrace::mark("show step");
        connect(browser, &QWebEngineView::loadStarted, this,
                [] { StartupTrace::mark("first page load started"); });
        connect(browser, &QWebEngineView::loadFinished, this,
                [] { StartupTrace::mark("first page loaded"); });
    }
}

void TMainForm::FormActivate() {
    setSidePanelCaption();
}

// Gathers the bookmark bar and skin name into m_settings and writes conf.ini; on failure it
// returns false with error filled.
bool TMainForm::writeMainSettings(QString *error) {
    m_bookmarks->collectSettings(m_settings.bookmarks, m_settings.showBookmarksBar);
    m_settings.skinName = m_sSkinManager1->skinName();
    return m_settings.write(m_options.dir.file(QStringLiteral("conf.ini")), error);
}

void TMainForm::mainSettingsChanged() {
    QString error;
    if (writeMainSettings(&error)) {
        m_mainSettingsFailureShown = false;
        return;
    }
    // A full disk would otherwise answer every click with a message.
    if (std::exchange(m_mainSettingsFailureShown, true)) return;
    showWriteFailure(this, m_options.dir.file(QStringLiteral("conf.ini")), error,
                     FileErrors::Kind::Settings);
}

// Returning false keeps the program open. Downloads are checked first, then notes and the
// catalogue editor. A failed settings write is shown but does not stop the close.
bool TMainForm::FormCloseQuery() {
    if (!confirmCloseWithDownloads()) return false;
    // Unsaved notes or category edits are not dropped without a question;
    // "Отмена" keeps the program open.
    if (TfrmZametki *notes = m_notes->window(); notes && !notes->confirmClose()) return false;
    if (TfrmRedaktor *editor = m_catalog->editor(); editor && !editor->confirmLeave()) return false;
    QString error;
    // Settings are written whether or not anything changed since the last write.
    if (!writeMainSettings(&error))
        showWriteFailure(this, m_options.dir.file(QStringLiteral("conf.ini")), error,
                         FileErrors::Kind::Settings);
    if (m_cacheCleanRequested) {
        // Detached and unchecked: a missing cleaner just leaves the cache as it is.
        // It is told the data folder, whose Cache/ this run used.
        QProcess::startDetached(m_options.dir.programFile(QStringLiteral("Tidbrom")),
                                {QStringLiteral("--data"), m_options.dir.path()});
    }
    return true;
}

// Flips the side panel, updates the arrow and hint, has the skin manager repaint its forms, then
// gives focus back to the visible page.
void TMainForm::BarSpeedButtonClick() {
    const bool show = m_pnlfrb->isHidden();
    m_pnlfrb->setVisible(show);
    setSidePanelCaption();
    m_sSkinManager1->RepaintForms();
    TChromium *browser = activeBrowser();
    if (browser && browser->isVisible()) browser->setFocus();
}

void TMainForm::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // After the map, not in the show event before it: the window manager gets
    // the window some 10 ms sooner, and nothing is painted before the event
    // loop runs, by when the show step is done.
    if (!visible || !isVisible() || std::exchange(m_shown, true)) return;
    FormShow();
}

// For example, restoreTabs set with an empty tab list still falls back to the home page.
QString TMainForm::firstPage() const {
    // With "Восстанавливать вкладки при запуске", the last session's tabs take
    // the home page's place.
    return m_session.restoreTabs && !m_session.tabs.isEmpty() ? m_session.tabs.first()
                                                              : m_start.homePage;
}

// The browser has no parent here; the tab manager takes it over in the constructor.
TChromium *TMainForm::startFirstPage(const QString &address) {
    if (address.isEmpty()) return nullptr;
    // The engine fetches it while the window is built. Its events wait for
    // the template browser's blank page, whose events would otherwise come
    // after them and wipe the page's address and caption.
    auto *browser = new TChromium(m_options.profile);
    // Held events are released in FormShow's queued action, after the template browser's blank
    // page is done.
    browser->holdEvents();
    connect(
        browser, &QWebEngineView::loadFinished, this,
        [this] {
            m_firstPageLoaded = true;
            if (m_shown) loadTemplatePage();
            startupLoadDone();
        },
        Qt::SingleShotConnection);
    browser->loadInMainFrame(address);
    StartupTrace::mark("first page asked for");
    return browser;
}

void TMainForm::loadTemplatePage() {
    // Called from the first page's load end, from FormShow and from FormShow's timer; only the
    // first call loads about:blank.
    if (std::exchange(m_templatePageStarted, true)) return;
    StartupTrace::mark("template page load");
    m_crmKDbrowser->load(QUrl(QStringLiteral("about:blank")));
}

void TMainForm::startupLoadDone() {
    // Building the windows and the first pages left freed memory behind;
    // the last of the start's loads hands it back.
    if (!m_templatePageDone || (!m_firstPageLoaded && !firstPage().isEmpty())) return;
    QTimer::singleShot(StartupSettledMs, this, [] { FreedMemory::giveBack(); });
}

// Runs action at once when the blank page is done; otherwise it is queued and run by the template
// browser's load-end handler.
void TMainForm::runAfterTemplatePage(std::function<void()> action) {
    if (m_templatePageDone) {
        action();
        return;
    }
    m_afterTemplatePage.push_back(std::move(action));
}

void TMainForm::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, the side-button caption is refreshed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    // FormCloseQuery decides; an ignored event leaves the window open.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

TChromium *TMainForm::activeBrowser() const {
    return m_tabs->activeBrowser();
}
void TMainForm::openInActiveTab(const QString &address) {
    m_tabs->openInActiveTab(address);
}
void TMainForm::newTab() {
    // A new tab is made the same way as with the new-tab toolbar button.
    m_tabs->ToolButton9Click();
}

QString TMainForm::homeFieldText() const {
    // The settings dialog's field takes over when that dialog exists.
    return m_frmConfig ? m_frmConfig->homeText() : m_start.homePage;
}

// The about window, modal: the toolbar button and the page's context menu.
void TMainForm::showAbout() {
    // Does nothing until createSecondaryWindows has made the about window.
    if (m_frmAbout) m_frmAbout->exec();
}

bool TMainForm::openExternally(const QString &address) {
    // The address text is turned into a URL first; the return value is whatever the openUrl
    // function reports.
    return m_options.openUrl(urlFromAddressText(address));
}

// Brings the window forward and opens each address in a new tab of its own. Opening waits for the
// blank page, whose events would otherwise come later and overwrite the tabs' address and caption.
void TMainForm::openFromOutside(const QStringList &addresses) {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    runAfterTemplatePage([this, addresses] {
        for (const QString &address : addresses) {
            m_tabs->ToolButton9Click();
            m_tabs->openInActiveTab(address);
        }
    });
}

// Adds downloads and their status-bar label, the downloads and closed-tab actions with their keys,
// and the restore-tabs option with its session saving.
void TMainForm::addBrowserExtras() {
    m_downloads = new PageDownloads(m_options.profile, this, m_options.openUrl, this);
    connect(m_downloads, &PageDownloads::itemAdded, this, &TMainForm::showDownloadStatus);
    connect(m_downloads, &PageDownloads::itemChanged, this, &TMainForm::showDownloadStatus);
    m_downloadStatus = new QLabel(this);
    m_downloadStatus->setObjectName(QStringLiteral("StatusBarDownloads"));
    m_downloadStatus->hide();
    statusBar()->addPermanentWidget(m_downloadStatus);

    const auto windowAction = [this](QMenu *menu, const QString &name, const QString &text,
                                     const QKeySequence &key) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // Added to the window as well, with a window shortcut context, so the key works while
        // every menu is closed.
        addAction(action); // the keys work with every menu closed
        return action;
    };
    m_viewMenu->addSeparator();
    connect(windowAction(m_viewMenu, QStringLiteral("actDownloads"), TfrmDownloads::Title,
                         QKeySequence(Qt::CTRL | Qt::Key_J)),
            &QAction::triggered, this, &TMainForm::showDownloads);
    QMenu *closed = m_viewMenu->addMenu(QStringLiteral("Недавно закрытые вкладки"));
    closed->setObjectName(QStringLiteral("mnuClosedTabs"));
    connect(windowAction(closed, QStringLiteral("actReopenTab"),
                         QStringLiteral("Открыть закрытую вкладку"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)),
            &QAction::triggered, this, [this] { m_tabs->reopenClosedTab(); });
    // The list changes as tabs close and reopen, so the submenu is rebuilt each time it opens.
    connect(closed, &QMenu::aboutToShow, this, [this, closed] { fillClosedTabsMenu(closed); });

    m_restoreTabs = m_viewMenu->addAction(QStringLiteral("Восстанавливать вкладки при запуске"));
    m_restoreTabs->setObjectName(QStringLiteral("actRestoreTabs"));
    m_restoreTabs->setCheckable(true);
    connect(m_restoreTabs, &QAction::triggered, this, &TMainForm::saveSession);
    // The open tabs are written as they change, so a crash loses none of them.
    m_sessionSave.setSingleShot(true);
    m_sessionSave.setInterval(100);
    connect(&m_sessionSave, &QTimer::timeout, this, &TMainForm::saveSession);
    connect(m_tabs, &TabManager::tabsChanged, this, [this] {
        // Nothing is written while the option is off; switching it off calls saveSession directly,
        // which stores the unchecked state with no tabs.
        if (m_restoreTabs->isChecked()) m_sessionSave.start();
    });
}

// Keeps the reopen action and replaces everything after it, including the separator, with one
// action per closed tab.
void TMainForm::fillClosedTabsMenu(QMenu *menu) {
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions.mid(1)) { // the first is "Открыть закрытую вкладку"
        menu->removeAction(action);
        // deleteLater rather than delete, since the menu is in the middle of showing when this
        // runs.
        action->deleteLater();
    }
    const QList<ClosedTab> &tabs = m_tabs->closedTabs().list();
    if (!tabs.isEmpty()) menu->addSeparator();
    for (int i = 0; i < tabs.size(); ++i) {
        const QString text = tabs[i].caption.isEmpty() ? tabs[i].address : tabs[i].caption;
        // A tab without a caption shows its address; '&' is doubled so Qt shows it instead of
        // taking it as a mnemonic.
        QAction *action = menu->addAction(QString(text).replace(u'&', QLatin1String("&&")));
        action->setObjectName(QStringLiteral("actClosedTab%1").arg(i));
        action->setToolTip(tabs[i].address);
        // Each action reopens by its index in the list as it stood when the menu was built.
        connect(action, &QAction::triggered, this, [this, i] { m_tabs->reopenClosedTab(i); });
    }
}

void TMainForm::saveSession() {
    // Stops a pending delayed save, so a direct call from the checkbox does not write the same
    // session twice.
    m_sessionSave.stop();
    SessionFile session;
    session.restoreTabs = m_restoreTabs->isChecked();
    if (session.restoreTabs) session.tabs = m_tabs->openAddresses();
    // A failure is said once, until a write succeeds again.
    QString error;
    if (session.write(sessionPath(), &error)) {
        m_sessionFailureShown = false;
    } else if (!std::exchange(m_sessionFailureShown, true)) {
        showWriteFailure(this, sessionPath(), error, FileErrors::Kind::Settings);
    }
}

void TMainForm::showDownloads() {
    if (!m_frmDownloads) m_frmDownloads = new TfrmDownloads(*m_downloads, this);
    m_frmDownloads->open();
}

// With one running download the label shows its file and progress. For example, 512 of 2048 bytes
// gives "Загрузка: name — 25 %" by integer division. An unknown total (0) shows no percentage, and
// two running downloads show "Загрузки: 2".
void TMainForm::showDownloadStatus() {
    const int running = m_downloads->runningCount();
    if (running == 0) {
        m_downloadStatus->hide();
        return;
    }
    QString text = QStringLiteral("Загрузки: %1").arg(running);
    if (running == 1) {
        for (const PageDownloads::Item &item : m_downloads->items()) {
            if (item.state != PageDownloads::State::Running) continue;
            text = QStringLiteral("Загрузка: %1").arg(item.fileName);
            if (item.total > 0)
                text += QStringLiteral(" — %1 %").arg(item.received * 100 / item.total);
        }
    }
    m_downloadStatus->setText(text);
    m_downloadStatus->show();
}

// Asks only when downloads are running. Any answer other than "Да", including closing the box,
// keeps the program open. On yes, cancel is called for every row, not only the running ones.
bool TMainForm::confirmCloseWithDownloads() {
    const int running = m_downloads->runningCount();
    if (running == 0) return true;
    QMessageBox box(
        QMessageBox::Question, ProgramTitle,
        QStringLiteral("Идут загрузки: %1. Прервать их и закрыть программу?").arg(running),
        QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("DownloadsRunningBox"));
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.exec();
    if (box.clickedButton() != yes) return false;
    for (int row = 0; row < int(m_downloads->items().size()); ++row)
        m_downloads->cancel(row);
    return true;
}
