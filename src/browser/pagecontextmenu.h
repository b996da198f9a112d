#pragma once

#include <QObject>

class ContextMenuModel;
class QWidget;
class TabManager;
class TChromium;
class TSavePictureDialog;
struct ContextMenuParams;

// The context-menu handlers shared by every browser: "Сохранить изображение
// как..." on pictures and "О Программе" on every page, after the engine's items.
class PageContextMenu : public QObject {
    Q_OBJECT
public:
    PageContextMenu(TabManager &tabs, QWidget *dialogParent, QObject *parent = nullptr);

    // Connects the handlers to a browser's menu events.
    void bind(TChromium *browser);

    void crmKDbrowserBeforeContextMenu(TChromium *browser, const ContextMenuParams &params,
                                       ContextMenuModel &model);

signals:
    // "О Программе" was chosen.
    void aboutRequested();

public slots:
    void crmKDbrowserContextMenuCommand(TChromium *browser, const ContextMenuParams &params,
                                        int commandId);

private:
    TSavePictureDialog *saveDialog();

    TabManager &m_tabs;
    QWidget *m_dialogParent;
    // Made at its first use: a file dialog costs the start-up time of a window.
    TSavePictureDialog *m_SaveDialog = nullptr;
};
