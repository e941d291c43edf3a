#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A program folder of the target's own, in memory where the machine has it,
// also made the working folder once; returns its path.
inline QString enterFuzzFolder()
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
    return dir->path();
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
