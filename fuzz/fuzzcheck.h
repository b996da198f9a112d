/*
 * Shared helpers for the fuzz targets: FUZZ_CHECK turns a broken property into an abort that
 * prints the failed expression, file and line, and fuzzBytes copies the raw input into a
 * QByteArray.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken property is a finding: report it and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// The bytes are copied, so the result does not depend on the fuzzer's buffer after the call.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
