/*
 * Answers each connection on loopback from a table of whole responses, keyed by path. serve and
 * redirect only build such a response and pass it to answer, where a later one for the same path
 * replaces the earlier. The table is read when a request arrives, so a response must be set before
 * the page asks for it.
 */
#include "LoopbackSite.h"

#include <QTcpSocket>

LoopbackSite::LoopbackSite()
{
    connect(this, &QTcpServer::newConnection, this, &LoopbackSite::accept);
    // Without a port given, the system picks a free one, which url() reads back.
    listen(QHostAddress::LocalHost);
}

void LoopbackSite::answer(const QByteArray &path, const QByteArray &response)
{
    m_responses.insert(path, response);
}

void LoopbackSite::serve(const QByteArray &path, const QByteArray &type, const QByteArray &body)
{
    answer(path, "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

void LoopbackSite::redirect(const QByteArray &path, const QByteArray &location)
{
    answer(path, "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

QUrl LoopbackSite::url(const QString &path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_qs.arg(serverPort()).arg(path));
}

void LoopbackSite::accept()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            socket->disconnect(this); // the rest of the request is not read
            // "GET /a.html HTTP/1.1" splits into three, and item 1 is the path with its query, if
            // it has one.
            const QByteArrayList request = socket->readLine().split(' ');
            socket->readAll();
            const QByteArray path = request.value(1);
            m_requested << path;
            socket->write(m_responses.value(
                path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
            socket->disconnectFromHost();
        });
    }
}
