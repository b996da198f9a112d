#pragma once

#include "common/textcodec.h"

#include <QString>

// Writes a text file atomically in `encoding`. When Windows-1251 cannot hold
// every character, the file becomes UTF-8 with a byte-order mark instead, so
// nothing typed is lost to a code page.
bool writeTextFile(const QString &path, const QString &text, TextEncoding encoding,
                   QString *error = nullptr);
