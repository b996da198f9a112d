#include "warmup.h"

#include "history/historystore.h"
#include "ui/icons.h"

#include <QDBusConnection>
#include <fontconfig/fontconfig.h>

WarmUp::WarmUp()
    : m_bus([] {
          // The accessibility bridge opens the session bus from the main
          // thread as the first page view is made, and waits for it; with no
          // bus running (no desktop session, remote X), libdbus first forks
          // and runs dbus-launch. Opened here, the main thread finds it open.
          QDBusConnection::sessionBus();
      }),
      m_thread([] {
          // Rendering the program's icon loads the picture plugins and the SVG
          // renderer, which the skins' glyphs and the tabs' close button need too.
          Icons::prepareApp();
          HistoryStore::loadDriver();
      }) {}

WarmUp::~WarmUp() {
    m_thread.join();
    m_bus.join();
}

FontConfigLoad::FontConfigLoad() : m_thread([] { FcInit(); }) {}

FontConfigLoad::~FontConfigLoad() {
    wait();
}

void FontConfigLoad::wait() {
    if (m_thread.joinable()) m_thread.join();
}
