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

    TSavePictureDialog *saveDialog() const { return m_SaveDialog; }

    void crmKDbrowserBeforeContextMenu(TChromium *browser, const ContextMenuParams &params,
                                       ContextMenuModel &model);

signals:
    // "О Программе" was chosen.
    void aboutRequested();

public slots:
    void crmKDbrowserContextMenuCommand(TChromium *browser, const ContextMenuParams &params,
                                        int commandId);

private:
    TabManager &m_tabs;
    TSavePictureDialog *m_SaveDialog;
};
