/*
 * Wraps one engine view as the browser control. Page signals leave as the control's On* signals
 * through deliver(), which queues them while events are held, until releaseEvents() replays them
 * in their order. Loads go either to the main frame or, through an injected script, to the focused
 * iframe. Context menus extend the engine's own menu through a hook, and detach() cuts every
 * outside receiver.
 */
#include "tchromium.h"

#include "addressfixup.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

namespace {
// Dynamic property set on each action added through ContextMenuModel, holding its command id; the
// menu's triggered handler reads it back.
constexpr const char *kCommandProperty = "svCommandId";
}

void ContextMenuModel::AddItem(int commandId, const QString &label) {
    QAction *action = m_menu->addAction(label);
    action->setProperty(kCommandProperty, commandId);
}

namespace {

// The page's script dialogs, titled in the user's language: the engine's own
// widgets title them in English only.
class TPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Looks the format up in the UIDelegatesManager translation context, so an installed
    // translation retitles the dialog, then fills %1 with the origin.
    static QString title(const char *kind, const QUrl &origin) {
        return QCoreApplication::translate("UIDelegatesManager", kind).arg(origin.toString());
    }
    QWidget *dialogParent() const { return QWebEngineView::forPage(this); }

    void javaScriptAlert(const QUrl &origin, const QString &text) override {
        // The text is escaped because a message box may show a string it takes for rich text as
        // HTML.
        QMessageBox::information(dialogParent(), title("Javascript Alert - %1", origin),
                                 text.toHtmlEscaped());
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override {
        return QMessageBox::information(dialogParent(), title("Javascript Confirm - %1", origin),
                                        text.toHtmlEscaped(),
                                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &defaultValue,
                          QString *result) override {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(dialogParent(), title("Javascript Prompt - %1", origin),
                                  text.toHtmlEscaped(), QLineEdit::Normal, defaultValue, &ok);
        // result is written only when the user accepts; a cancelled prompt leaves it untouched.
        if (ok && result) *result = answer;
        return ok;
    }
};

} // namespace

TChromium::TChromium(QWebEngineProfile *profile, QWidget *parent) : QWebEngineView(parent) {
    // The engine's surface covers the whole view: what lies beneath it need
    // not be painted, nor sent to the screen with the window's first frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPage(new TPage(profile, this));
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);

    QWebEnginePage *p = page();
    // Each forwarded page signal passes this browser as its first argument and goes through
    // deliver(), so it waits while events are held.
    connect(p, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        deliver([this, address = url.toString()] { emit OnAddressChange(this, address); });
    });
    connect(p, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        deliver([this, title] { emit OnTitleChange(this, title); });
    });
    connect(p, &QWebEnginePage::linkHovered, this, [this](const QString &text) {
        deliver([this, text] { emit OnStatusMessage(this, text); });
    });
    connect(p, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        m_loading = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            deliver([this] { emit OnLoadStart(this); });
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            deliver([this] { emit OnLoadEnd(this, 200); });
            break;
        default: {
            // A failure reports its code only in the HTTP status domain; e.g. a 404 page gives
            // 404, a network error or an aborted load gives 0.
            const int status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                   ? info.errorCode()
                                   : 0;
            deliver([this, status] { emit OnLoadEnd(this, status); });
            break;
        }
        }
    });
    // Emitted directly rather than through deliver(), so a pop-up request is never held.
    connect(p, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                // Not calling openIn() refuses the window: nothing opens, nothing is fetched.
                emit OnBeforePopup(this, request.requestedUrl().toString());
            });
}

void TChromium::deliver(std::function<void()> emitEvent) {
    if (m_holding)
        m_held.push_back(std::move(emitEvent));
    else
        emitEvent();
}

void TChromium::releaseEvents() {
    // Holding ends before the replay, so an event a handler raises meanwhile is emitted at once;
    // the queue is swapped out, so a handler that holds again starts an empty one.
    m_holding = false;
    for (auto &emitEvent : std::exchange(m_held, {}))
        emitEvent();
}

void TChromium::loadInMainFrame(const QString &text) {
    load(urlFromAddressText(text));
}

void TChromium::loadInFocusedFrame(const QString &text) {
    const QUrl url = urlFromAddressText(text);
    // An empty address, or a page with nothing loaded yet, has no frame to follow and loads in the
    // main frame.
    if (url.isEmpty() || page()->url().isEmpty()) {
        load(url);
        return;
    }
    // No frame API here: follow the focus down through the iframes in the
    // page and navigate the deepest one reachable (a cross-origin frame is
    // navigated through its element, whose document is out of reach).
    static const QString script =
        QStringLiteral("(function(u){var d=document,f=null;"
                       "try{while(d&&d.activeElement&&/^I?FRAME$/.test(d.activeElement.tagName)){"
                       "f=d.activeElement;d=f.contentDocument;}}catch(e){}"
                       "if(f){f.src=u;return true;}return false;})(%1)");
    const QString arg =
        QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{url.toString(QUrl::FullyEncoded)})
                              .toJson(QJsonDocument::Compact));
    // The answer comes later; the guard skips the fallback if the view is deleted by then.
    QPointer<TChromium> self(this);
    page()->runJavaScript(script.arg(arg.mid(1, arg.size() - 2)),
                          [self, url](const QVariant &done) {
                              // Anything but true, a failed script included, means no iframe was
                              // navigated, so the main frame loads the address.
                              if (self && !done.toBool()) self->load(url);
                          });
}

void TChromium::contextMenuEvent(QContextMenuEvent *event) {
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    // With no request from the engine for this event, the base class handles it.
    if (!request) {
        QWebEngineView::contextMenuEvent(event);
        return;
    }
    ContextMenuParams params;
    params.isMedia = request->mediaType() != QWebEngineContextMenuRequest::MediaTypeNone;
    params.isImage = request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    params.sourceUrl = request->mediaUrl();
    params.linkUrl = request->linkUrl();

    // Starts from the engine's own menu; WA_DeleteOnClose frees it when it closes after popup().
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    ContextMenuModel model(menu);
    if (m_beforeContextMenu) m_beforeContextMenu(this, params, model);
    QPointer<TChromium> self(this);
    // Items added through AddItem report their id, the engine's own report EngineCommand; self
    // guards against a view deleted while the menu is open.
    connect(menu, &QMenu::triggered, this, [self, params](QAction *action) {
        if (!self) return;
        const QVariant id = action->property(kCommandProperty);
        emit self->OnContextMenuCommand(self, params, id.isValid() ? id.toInt() : EngineCommand);
    });
    menu->popup(event->globalPos());
}

// Stops the load, drops held events without replaying them, clears the menu hook and disconnects
// every receiver of each outgoing signal, so the page's later events go nowhere.
void TChromium::detach() {
    stop();
    m_holding = false;
    m_held.clear();
    m_beforeContextMenu = nullptr;
    disconnect(this, &TChromium::OnAddressChange, nullptr, nullptr);
    disconnect(this, &TChromium::OnTitleChange, nullptr, nullptr);
    disconnect(this, &TChromium::OnStatusMessage, nullptr, nullptr);
    disconnect(this, &TChromium::OnLoadStart, nullptr, nullptr);
    disconnect(this, &TChromium::OnLoadEnd, nullptr, nullptr);
    disconnect(this, &TChromium::OnBeforePopup, nullptr, nullptr);
    disconnect(this, &TChromium::OnContextMenuCommand, nullptr, nullptr);
}
