#pragma once

#include "mainwindowapi.h"
#include "settingsfiles.h"

#include <QMainWindow>
#include <functional>

class Navigation;
class Notes;
class PageEvents;
class PrivacyCleaning;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QUrl;
class QVBoxLayout;
class TabManager;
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
    };

    explicit TMainForm(const Options &options, QWidget *parent = nullptr);
    ~TMainForm() override;

    // MainWindowApi
    const ProgramDir &programDir() const override { return m_options.dir; }
    QWebEngineProfile *profile() const override { return m_options.profile; }
    QWidget *mainWidget() override { return this; }
    TChromium *activeBrowser() const override;
    void openInActiveTab(const QString &address) override;
    void newTab() override;
    TStartPicture *startPicture() const override { return m_imglogo; }
    QString homePage() const override { return m_homePage; }
    QString homeFieldText() const override;
    bool takeKeepStartPicture() override;
    void requestCacheClean() override { m_cacheCleanRequested = true; }
    bool openExternally(const QString &address) override;

    // The settings, about, agreement, update, category editor, note, notes
    // and bookmark windows; main() calls this right after the constructor.
    void createSecondaryWindows();

    bool cacheCleanRequested() const { return m_cacheCleanRequested; }
    TabManager &tabs() { return *m_tabs; }
    TChromium *templateBrowser() const { return m_crmKDbrowser; }
    const MainSettings &mainSettings() const { return m_settings; }

    static inline const QString Caption =
        QStringLiteral("Сольвирта - электронный каталог ресурсов сети Интернет.");
    static QString fallbackWallpaper() { return QStringLiteral("Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg"); }

public slots:
    void BarSpeedButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    QToolButton *addToolButton(QToolBar *bar, const QString &name, const QString &hint,
                               const QIcon &icon);
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void setSidePanelCaption();

    Options m_options;
    MainSettings m_settings;
    QString m_homePage;
    bool m_keepStartPicture = false;
    bool m_cacheCleanRequested = false;
    bool m_shown = false;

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
    QMenu *m_ppconfigmenu = nullptr;
    QMenu *m_viewMenu = nullptr;  // "Вид"
    QMenu *m_cleanMenu = nullptr; // "Почистить"
    QLineEdit *m_edtAddress = nullptr;
    TPageControl *m_pgctabs = nullptr;
    TStartPicture *m_imglogo = nullptr;
    QLabel *m_statusPanel = nullptr;
    TChromium *m_crmKDbrowser = nullptr;

    // Subsystems
    TabManager *m_tabs = nullptr;
    PageEvents *m_pageEvents = nullptr;
    Navigation *m_navigation = nullptr;
    PrivacyCleaning *m_privacy = nullptr;
    Notes *m_notes = nullptr;
};
