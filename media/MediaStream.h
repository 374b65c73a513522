#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

class QWebEngineUrlRequestJob;

// One film being made by FFmpeg for a page, from a point in it: the page
// asks for the next bytes as its player wants them, and FFmpeg waits while
// what it made is not yet asked for, so that a paused film costs nothing.
// A stream that no one has asked for a while (its page gone) ends itself.
class MediaStream final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaStream)

public:
    MediaStream(const QString &program, const QStringList &arguments, QObject *parent);
    ~MediaStream() override;

    // Answers with the next bytes, at once when there are some, as soon as
    // FFmpeg makes some otherwise; with none at the stream's end.
    void answer(QWebEngineUrlRequestJob *job);

signals:
    void abandoned();

private:
    void readOutput();
    void replyWaiting();
    void setHeld(bool held);

    QProcess m_process;
    QByteArray m_made;
    QPointer<QWebEngineUrlRequestJob> m_waiting;
    QTimer m_unasked;
    bool m_ended = false;
    bool m_held = false;
};
