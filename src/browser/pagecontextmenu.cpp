#include "pagecontextmenu.h"

#include "contextmenurules.h"
#include "downloads/tdownloader.h"
#include "savepicturedialog.h"
#include "shell/mainwindowapi.h"
#include "tchromium.h"

PageContextMenu::PageContextMenu(MainWindowApi &main, QObject *parent)
    : QObject(parent), m_main(main), m_SaveDialog(new TSavePictureDialog(main.mainWidget())) {}

void PageContextMenu::bind(TChromium *browser) {
    connect(browser, &TChromium::OnBeforeContextMenu, this,
            &PageContextMenu::crmKDbrowserBeforeContextMenu);
    connect(browser, &TChromium::OnContextMenuCommand, this,
            &PageContextMenu::crmKDbrowserContextMenuCommand);
}

void PageContextMenu::crmKDbrowserBeforeContextMenu(TChromium *, const ContextMenuParams &params,
                                                    ContextMenuModel &model) {
    if (params.isMedia && params.isImage)
        model.AddItem(ContextMenuRules::SaveImageCommand, ContextMenuRules::SaveImageLabel);
    model.AddItem(ContextMenuRules::AboutCommand, ContextMenuRules::AboutLabel);
}

void PageContextMenu::crmKDbrowserContextMenuCommand(TChromium *, const ContextMenuParams &params,
                                                     int commandId) {
    if (commandId == ContextMenuRules::AboutCommand) {
        m_main.showAbout();
        return;
    }
    if (commandId == ContextMenuRules::SaveImageCommand) {
        const QString path =
            m_SaveDialog->choose(ContextMenuRules::suggestedFileName(params.sourceUrl.toString()));
        if (!path.isEmpty())
            TDownloader::Create(params.sourceUrl.toString(QUrl::FullyEncoded), path);
    }
    if (TChromium *active = m_main.activeBrowser()) active->setFocus();
}
