/*
 * Lets a second start reach the running copy through a local socket whose name both sides derive
 * alike. The listening side emits comeForward when the request arrives; the asking side is static
 * and needs no object. Call listen only while holding the program's lock, since it removes
 * whatever socket bears the name.
 */
#include "RunningCopy.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray Request = "come forward\n";

// One name per user and program folder.
QString serverName(const QString &programFolder)
{
    // Sixteen hex digits keep the name short and free of slashes. The path is hashed as given, so
    // "/a/b" and "/a/b/" would yield different names.
    const QByteArray hash =
        QCryptographicHash::hash(programFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("lumbrook-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}
} // namespace

RunningCopy::RunningCopy(const QString &programFolder, QObject *parent)
    : QObject(parent), m_name(serverName(programFolder))
{
}

bool RunningCopy::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(Request.trimmed()))
                    emit comeForward();
            });
        }
    });
    // This copy holds the program's lock: a socket left by a killed copy is stale.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool RunningCopy::askToComeForward(const QString &programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(programFolder));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(Request);
    // The write is only buffered until this wait pushes it out, as no event loop is needed here.
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}
