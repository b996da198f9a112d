#pragma once

#include "browser/sessionfile.h"
#include "common/programdir.h"
#include "settings/settingsfiles.h"
#include "ui/mainwindowapi.h"
#include "update/updatecheck.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <vector>

class BookmarksBar;
class Catalog;
class History;
class Navigation;
class PageContextMenu;
class Notes;
class PageEvents;
class PageDownloads;
class PrivacyCleaning;
class QAction;
class TfrmDownloads;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QUrl;
class QVBoxLayout;
class QWebEngineProfile;
class QuickSiteBar;
class SkinManager;
class TabManager;
class TfrmAbout;
class TfrmConfig;
class TFrmUpdate;
class TfrmLicense;
class TChromium;
class TPageControl;
class TStartPicture;

// The main window: lays out the controls and composes the subsystems, which
// own their handlers. Creation, show, activation and close run in that order.
class TMainForm : public QMainWindow, public MainWindowApi {
    Q_OBJECT
public:
    struct Options {
        ProgramDir dir;
        QWebEngineProfile *profile = nullptr;
        // How an address reaches the desktop's web browser (tests replace it).
        std::function<bool(const QUrl &)> openUrl;
        // The start-up update check; by default its endpoints, on unless
        // SOLVIRTA_UPDATE_CHECK=0.
        UpdateCheck::Config updateCheck = UpdateCheck::Config::fromEnvironment();
        // When the template browser's blank page starts at the latest.
        int templatePageLatestMs = TemplatePageLatestMs;
    };

    explicit TMainForm(const Options &options, QWidget *parent = nullptr);
    ~TMainForm() override;

    // MainWindowApi
    QWidget *mainWidget() override { return this; }
    void openInActiveTab(const QString &address) override;
    bool openExternally(const QString &address) override;

    const ProgramDir &programDir() const { return m_options.dir; }
    QWebEngineProfile *profile() const { return m_options.profile; }
    TChromium *activeBrowser() const;
    void newTab();
    TStartPicture *startPicture() const { return m_imglogo; }
    // The home page read at start-up.
    QString homePage() const { return m_start.homePage; }
    // The home page as the settings dialog's field holds it now.
    QString homeFieldText() const;
    void requestCacheClean() { m_cacheCleanRequested = true; }
    // "О Программе": the about window, shown modally.
    void showAbout();
    // Addresses from the command line or a later start: each in a new tab,
    // after the start-up; the window comes to the front.
    void openFromOutside(const QStringList &addresses);
    // "Загрузки" (Ctrl+J).
    void showDownloads();
    PageDownloads &downloads() const { return *m_downloads; }
    QString sessionPath() const { return m_options.dir.file(SessionFile::FileName); }

    bool cacheCleanRequested() const { return m_cacheCleanRequested; }
    TabManager &tabs() { return *m_tabs; }
    TChromium *templateBrowser() const { return m_crmKDbrowser; }
    bool templatePageLoaded() const { return m_templatePageDone; }
    const MainSettings &mainSettings() const { return m_settings; }
    SkinManager &skinManager() const { return *m_sSkinManager1; }
    UpdateCheck &updateCheck() const { return *m_updateCheck; }

    static inline const QString Caption =
        QStringLiteral("Сольвирта - электронный каталог ресурсов сети Интернет.");
    // How long the status bar shows a new zoom level.
    static constexpr int ZoomMessageMs = 3000;
    // The template browser's blank page starts by then, however long the
    // first page takes to load: the first page's events wait for it.
    static constexpr int TemplatePageLatestMs = 250;
    // How long after the first pages are in the start's aftermath (icons,
    // history, the engine's own follow-up work) is taken to be over.
    static constexpr int StartupSettledMs = 1000;
    static QString fallbackWallpaper() {
        return QStringLiteral("Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg");
    }

    // The first show runs the show step once the window is mapped.
    void setVisible(bool visible) override;

public slots:
    void BarSpeedButtonClick();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    // The settings, about, agreement, update, category editor, note, notes
    // and bookmark windows, once, in this order.
    void createSecondaryWindows();
    void connectToolButtons();
    QToolButton *addToolButton(QToolBar *bar, const QString &name, const QString &hint,
                               const QIcon &icon);
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    // conf.ini from the bookmarks bar and the skin in force, at close and
    // right after each of them changes.
    bool writeMainSettings(QString *error);
    void mainSettingsChanged();
    void setSidePanelCaption();
    // The page the first tab opens with: the last session's first tab or the home page.
    QString firstPage() const;
    TChromium *startFirstPage(const QString &address);
    void loadTemplatePage();
    void runAfterTemplatePage(std::function<void()> action);
    void startupLoadDone();
    void addBrowserExtras();
    void showDownloadStatus();
    void fillClosedTabsMenu(QMenu *menu);
    void saveSession();
    bool confirmCloseWithDownloads();

    Options m_options;
    MainSettings m_settings;
    // Read before the window is built: the first page is asked for first.
    StartSettings m_start;
    SessionFile m_session;
    bool m_cacheCleanRequested = false;
    bool m_shown = false;
    bool m_templatePageStarted = false;
    bool m_templatePageDone = false;
    bool m_firstPageLoaded = false;
    // A failed write of conf.ini during use was reported; no more until one succeeds.
    bool m_mainSettingsFailureShown = false;
    std::vector<std::function<void()>> m_afterTemplatePage;

    // Layout
    QWidget *m_sTitleBar1 = nullptr;
    QWidget *m_pnlfrb = nullptr;
    QWidget *m_sPanel2 = nullptr;
    QVBoxLayout *m_sidePanelLayout = nullptr;
    QToolButton *m_BarSpeedButton = nullptr;
    QWidget *m_pnlbrowser = nullptr;
    QHBoxLayout *m_browserAreaLayout = nullptr;
    QWidget *m_pnlnavigation = nullptr;
    QToolBar *m_sToolBar1 = nullptr;
    QToolBar *m_sToolBar2 = nullptr;
    QToolBar *m_tlbFastUrl = nullptr;
    // The navigation buttons, by their names.
    QToolButton *m_ToolButton4 = nullptr;  // Назад
    QToolButton *m_ToolButton8 = nullptr;  // Вперед
    QToolButton *m_ToolButton9 = nullptr;  // Создать вкладку
    QToolButton *m_ToolButton15 = nullptr; // Перейти по адресу
    QToolButton *m_ToolButton16 = nullptr; // Обновить страницу
    QToolButton *m_ToolButton17 = nullptr; // Перейти на Домашнюю страницу
    QToolButton *m_ToolButton3 = nullptr;  // Написать письмо разработчику
    QToolButton *m_ToolButton2 = nullptr;  // Открыть в браузере
    QMenu *m_ppconfigmenu = nullptr;
    QMenu *m_viewMenu = nullptr;  // "Вид"
    QMenu *m_cleanMenu = nullptr; // "Почистить"
    QLineEdit *m_edtAddress = nullptr;
    TPageControl *m_pgctabs = nullptr;
    TStartPicture *m_imglogo = nullptr;
    QLabel *m_statusPanel = nullptr;
    TChromium *m_crmKDbrowser = nullptr;

    // Subsystems
    SkinManager *m_sSkinManager1 = nullptr;
    TfrmConfig *m_frmConfig = nullptr;
    UpdateCheck *m_updateCheck = nullptr;
    QPushButton *m_btnCheck = nullptr;
    TfrmAbout *m_frmAbout = nullptr;
    TfrmLicense *m_frmLicense = nullptr;
    TFrmUpdate *m_FrmUpdate = nullptr;
    TabManager *m_tabs = nullptr;
    PageEvents *m_pageEvents = nullptr;
    PageContextMenu *m_contextMenu = nullptr;
    Navigation *m_navigation = nullptr;
    QuickSiteBar *m_quickSites = nullptr;
    BookmarksBar *m_bookmarks = nullptr;
    Catalog *m_catalog = nullptr;
    PrivacyCleaning *m_privacy = nullptr;
    Notes *m_notes = nullptr;

    // What other browsers have too: page downloads, closed tabs, the last session.
    PageDownloads *m_downloads = nullptr;
    TfrmDownloads *m_frmDownloads = nullptr;
    QLabel *m_downloadStatus = nullptr;
    QAction *m_restoreTabs = nullptr;
    QTimer m_sessionSave;
    bool m_sessionFailureShown = false;
    History *m_history = nullptr;
};
