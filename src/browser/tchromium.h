#pragma once

#include <QWebEngineView>
#include <functional>
#include <vector>

class QMenu;
class QWebEngineProfile;

// What the page reported about the spot of a right-click.
struct ContextMenuParams {
    bool isMedia = false;
    bool isImage = false;
    QUrl sourceUrl; // the media's address
    QUrl linkUrl;
};

// The engine's menu for one right-click; the system appends its own items.
class ContextMenuModel {
public:
    explicit ContextMenuModel(QMenu *menu) : m_menu(menu) {}
    void AddItem(int commandId, const QString &label);
    QMenu *menu() const { return m_menu; }

private:
    QMenu *m_menu;
};

// The browser control: one engine view with the operations and events the
// rest of the system uses. Every tab has one; so does the hidden template.
class TChromium : public QWebEngineView {
    Q_OBJECT
public:
    // Command id of the engine's own context-menu items.
    static constexpr int EngineCommand = -1;

    TChromium(QWebEngineProfile *profile, QWidget *parent = nullptr);

    // The engine's browser object always exists with the control here.
    bool browserExists() const { return page() != nullptr; }

    // LoadUrl on the main frame.
    void loadInMainFrame(const QString &text);
    // LoadUrl on the frame that has the input focus: the deepest focused
    // iframe reachable from the page, else the main frame.
    void loadInFocusedFrame(const QString &text);

    // Between the start and the end of a main-frame load.
    bool isLoading() const { return m_loading; }

    // Called before the menu opens, to append the system's items to the model.
    using BeforeContextMenu =
        std::function<void(TChromium *, const ContextMenuParams &, ContextMenuModel &)>;
    void setOnBeforeContextMenu(BeforeContextMenu hook) { m_beforeContextMenu = std::move(hook); }

    // Until releaseEvents(), the page's events wait in their order while the
    // page goes on loading; pop-up requests are answered as they come.
    void holdEvents() { m_holding = true; }
    void releaseEvents();

    // A closing tab's browser: it stops, and its events reach no handler
    // while it waits to be deleted.
    void detach();

    void GoBack() { back(); }
    void GoForward() { forward(); }
    void Reload() { reload(); }

signals:
    void OnAddressChange(TChromium *browser, const QString &url);
    void OnTitleChange(TChromium *browser, const QString &title);
    void OnStatusMessage(TChromium *browser, const QString &text);
    void OnLoadStart(TChromium *browser);
    void OnLoadEnd(TChromium *browser, int httpStatus);
    // The engine opens no window of its own for a pop-up.
    void OnBeforePopup(TChromium *browser, const QString &targetUrl);
    void OnContextMenuCommand(TChromium *browser, const ContextMenuParams &params, int commandId);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Emits now, or later when events are held.
    void deliver(std::function<void()> emitEvent);

    bool m_loading = false;
    bool m_holding = false;
    std::vector<std::function<void()>> m_held;
    BeforeContextMenu m_beforeContextMenu;
};
