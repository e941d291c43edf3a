#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small web server on 127.0.0.1 for the tests: answers every GET with a
// small page titled after its path, and keeps the request lines it was sent.
// A path holding "slow" is answered after `slowMs`; "alert" gets a page that
// raises a script dialog, "popup" one that opens a new window, and
// "download" a file to save, notes.txt.
class LocalServer : public QObject
{
public:
    LocalServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Request lines, such as "GET /a%20b?x=1 HTTP/1.1", without /favicon.ico.
    QList<QByteArray> requests;
    // The request lines for paths that start with `path`.
    QList<QByteArray> requestsFor(const QByteArray &path) const
    {
        QList<QByteArray> found;
        for (const QByteArray &line : requests) {
            if (line.split(' ').value(1).startsWith(path))
                found << line;
        }
        return found;
    }
    int slowMs = 600;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
            buffer->clear();
            const QByteArray path = line.split(' ').value(1);
            if (!path.startsWith("/favicon.ico"))
                requests << line;
            QByteArray body = "<html><head><title>Page " + QString::fromLatin1(path).toHtmlEscaped().toUtf8()
                              + "</title></head><body>results</body></html>";
            if (path.contains("alert"))
                body = "<html><body><script>alert('from the page');</script>alert</body></html>";
            if (path.contains("popup"))
                body = "<html><body><script>window.open('/opened', '_blank');</script>popup</body></html>";
            QByteArray type = "text/html; charset=utf-8";
            if (path.contains("download")) {
                body = "saved by the test\n";
                type = "application/octet-stream\r\nContent-Disposition: attachment; filename=\"notes.txt\"";
            }
            const QByteArray reply = (path.startsWith("/favicon.ico")
                                          ? QByteArray("HTTP/1.1 404 Not Found\r\n")
                                          : QByteArray("HTTP/1.1 200 OK\r\n"))
                                     + "Content-Type: " + type + "\r\nContent-Length: "
                                     + QByteArray::number(body.size())
                                     + "\r\nConnection: close\r\n\r\n" + body;
            auto send = [socket, reply] {
                socket->write(reply);
                socket->disconnectFromHost();
            };
            if (path.contains("slow"))
                QTimer::singleShot(slowMs, socket, send);
            else
                send();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};
