#include "warmup.h"

#include "history/historystore.h"
#include "ui/icons.h"

WarmUp::WarmUp()
    : m_thread([] {
          // Rendering the program's icon loads the picture plugins and the SVG
          // renderer, which the skins' glyphs and the tabs' close button need too.
          Icons::prepareApp();
          HistoryStore::loadDriver();
      }) {}

WarmUp::~WarmUp() {
    m_thread.join();
}
