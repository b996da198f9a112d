#pragma once

#include <QString>
#include <QUrl>

// The address a typed or stored text stands for: a text with a scheme keeps
// it ("about:blank", "local:///tmp", "https://…"); a text without one (a host,
// host and path, host:port) is an http address. Nothing is trimmed.
QUrl urlFromAddressText(const QString &text);
