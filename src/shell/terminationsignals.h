#pragma once

class QWidget;

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C) close the window
// through its own close path, so its settings are written as on any close.
void closeOnTerminationSignals(QWidget *window);
