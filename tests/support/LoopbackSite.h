#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

// A web site on loopback: each path answers with the response set for it
// (the whole HTTP message), any other with 404. It records the path of every
// request, so that a test can tell whether the engine asked for a page.
class LoopbackSite final : public QTcpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoopbackSite)

public:
    LoopbackSite();

    void answer(const QByteArray &path, const QByteArray &response);
    // A 200 answer with the content and its type.
    void serve(const QByteArray &path, const QByteArray &type, const QByteArray &body);
    // A 302 answer pointing to `location`.
    void redirect(const QByteArray &path, const QByteArray &location);

    // "http://127.0.0.1:PORT" followed by the path.
    QUrl url(const QString &path) const;
    QByteArrayList requestedPaths() const { return m_requested; }

private:
    void accept();

    QHash<QByteArray, QByteArray> m_responses;
    QByteArrayList m_requested;
};
