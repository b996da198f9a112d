#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class TChromium;
class TPageControl;

// What a tab's icon says about its own page: a turning arc while the page
// loads, then the site's icon once the engine knows it, else the plain page.
class TabIndicator : public QObject {
    Q_OBJECT
public:
    explicit TabIndicator(TPageControl *pgctabs, QObject *parent = nullptr);

    // Follows a tab's browser for as long as it lives.
    void watch(TChromium *browser);

private:
    void loadStarted(TChromium *browser);
    void loadProgress(TChromium *browser, int progress);
    void loadFinished(TChromium *browser);
    void showPageIcon(TChromium *browser);
    void turn();
    int tabOf(TChromium *browser) const;

    TPageControl *m_pgctabs;
    QHash<TChromium *, int> m_progress; // the loading ones
    QTimer m_turn;
    int m_step = 0;
};
