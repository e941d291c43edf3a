#pragma once

#include "core/DataFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

// A program folder of the target's own, in memory where the machine has it,
// also made the working folder once; a fresh run's view of it for each input.
inline DataFolder &enterFuzzFolder()
{
    static QTemporaryDir *dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/lumbrook-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lumbrook-fuzz-XXXXXX");
        auto *d = new QTemporaryDir(base);
        QDir::setCurrent(d->path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return d;
    }();
    static std::unique_ptr<DataFolder> data;
    data = std::make_unique<DataFolder>(dir->path());
    return *data;
}

inline void writeBytes(const QString &path, const char *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(data, qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A broken promise of the code under test: libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                       \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__,    \
                         #condition);                                                 \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
