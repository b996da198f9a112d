#pragma once

#include <QObject>

class ContextMenuModel;
class MainWindowApi;
class TChromium;
class TSavePictureDialog;
struct ContextMenuParams;

// The context-menu handlers shared by every browser: "Сохранить изображение
// как..." on pictures and "О Программе" on every page, after the engine's items.
class PageContextMenu : public QObject {
    Q_OBJECT
public:
    PageContextMenu(MainWindowApi &main, QObject *parent = nullptr);

    // Connects the handlers to a browser's menu events.
    void bind(TChromium *browser);

    TSavePictureDialog *saveDialog() const { return m_SaveDialog; }

public slots:
    void crmKDbrowserBeforeContextMenu(TChromium *browser, const ContextMenuParams &params,
                                       ContextMenuModel &model);
    void crmKDbrowserContextMenuCommand(TChromium *browser, const ContextMenuParams &params,
                                        int commandId);

private:
    MainWindowApi &m_main;
    TSavePictureDialog *m_SaveDialog;
};
