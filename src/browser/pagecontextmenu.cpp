/*
 * Adds two items to every browser's context menu and carries out the chosen one. bind installs
 * crmKDbrowserBeforeContextMenu as the browser's menu-building callback and connects the browser's
 * command signal to crmKDbrowserContextMenuCommand. The about item is passed on as the
 * aboutRequested signal. The save item asks the save dialog for a path and hands the download to
 * TDownloader.
 */
#include "pagecontextmenu.h"

#include "contextmenurules.h"
#include "downloads/tdownloader.h"
#include "savepicturedialog.h"
#include "tabmanager.h"
#include "tchromium.h"

PageContextMenu::PageContextMenu(TabManager &tabs, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_dialogParent(dialogParent) {}

TSavePictureDialog *PageContextMenu::saveDialog() {
    // Made on the first save and kept, so every later save reuses the same dialog, parented to
    // m_dialogParent.
    if (!m_SaveDialog) m_SaveDialog = new TSavePictureDialog(m_dialogParent);
    return m_SaveDialog;
}

void PageContextMenu::bind(TChromium *browser) {
    browser->setOnBeforeContextMenu(
        [this](TChromium *b, const ContextMenuParams &params, ContextMenuModel &model) {
            crmKDbrowserBeforeContextMenu(b, params, model);
        });
    connect(browser, &TChromium::OnContextMenuCommand, this,
            &PageContextMenu::crmKDbrowserContextMenuCommand);
}

void PageContextMenu::crmKDbrowserBeforeContextMenu(TChromium *, const ContextMenuParams &params,
                                                    ContextMenuModel &model) {
    // The save item appears only when the page reports a media element that is an image; the about
    // item goes on every menu.
    if (params.isMedia && params.isImage)
        model.AddItem(ContextMenuRules::SaveImageCommand, ContextMenuRules::SaveImageLabel);
    model.AddItem(ContextMenuRules::AboutCommand, ContextMenuRules::AboutLabel);
}

void PageContextMenu::crmKDbrowserContextMenuCommand(TChromium *, const ContextMenuParams &params,
                                                     int commandId) {
    if (commandId == ContextMenuRules::AboutCommand) {
        emit aboutRequested();
        return;
    }
    if (commandId == ContextMenuRules::SaveImageCommand) {
        const QString path =
            saveDialog()->choose(ContextMenuRules::suggestedFileName(params.sourceUrl.toString()));
        // An empty path means the user cancelled, so nothing is downloaded.
        if (!path.isEmpty())
            TDownloader::Create(params.sourceUrl.toString(QUrl::FullyEncoded), path);
    }
    // Keyboard focus goes back to the active tab's browser after every command except about,
    // including a cancelled save and unknown command ids.
    if (TChromium *active = m_tabs.activeBrowser()) active->setFocus();
}
