#include "warmup.h"

#include "history/historystore.h"

#include <QImageReader>

WarmUp::WarmUp()
    : m_thread([] {
          // The skins' SVG glyphs and the tab's close button need both.
          QImageReader icon(QStringLiteral(":/icons/solvirta.svg"));
          icon.setScaledSize(QSize(16, 16));
          icon.read();
          HistoryStore::loadDriver();
      }) {}

WarmUp::~WarmUp() {
    m_thread.join();
}
