#pragma once

// Things that stand where a file is expected: a named pipe, a socket, a
// device, a folder. Made inside the test folder, never in /dev.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Makes one of "pipe", "socket", "device" (a null device: only root may) or
// "folder" at `path`; false when this process may not.
inline bool makeSpecialFile(const QByteArray &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "pipe")
        return ::mkfifo(name.constData(), 0666) == 0;
    if (kind == "device")
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == "folder")
        return ::mkdir(name.constData(), 0777) == 0;
    if (kind == "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0
                           && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket's file stays
        return bound;
    }
    return false;
}

// What stands at `path`, in the words makeSpecialFile() takes, or "file".
inline QByteArray specialFileKind(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    if (S_ISFIFO(info.st_mode))
        return "pipe";
    if (S_ISSOCK(info.st_mode))
        return "socket";
    if (S_ISCHR(info.st_mode))
        return "device";
    if (S_ISDIR(info.st_mode))
        return "folder";
    return "file";
}

// A command that waits on a named pipe would hold the test for ever. After a
// few seconds this opens the other end, so that the command comes back and
// the test fails, saying so, instead of hanging.
class PipeUnblocker
{
public:
    explicit PipeUnblocker(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_stopped; }))
                return;
            m_neededHelp = true;
            // Either end lets a waiting open() of the other one through; both
            // stay open until stop(), so a writer gets no broken pipe.
            m_reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
            m_writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        });
    }
    ~PipeUnblocker() { stop(); }
    PipeUnblocker(const PipeUnblocker &) = delete;
    PipeUnblocker &operator=(const PipeUnblocker &) = delete;

    // True when the command had to be let through.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : {m_reader, m_writer}) {
            if (fd >= 0)
                ::close(fd);
        }
        m_reader = m_writer = -1;
        return m_neededHelp;
    }

private:
    QByteArray m_path;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopped = false;
    bool m_neededHelp = false;
    int m_reader = -1;
    int m_writer = -1;
};
