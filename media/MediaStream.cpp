#include "MediaStream.h"

#include "ProcessHold.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

#include <chrono>

namespace {

// What one answer carries at most, and how much made and not yet asked for
// lets FFmpeg go on: a few seconds of a lecture's film.
constexpr qsizetype kAnswerBytes = 512 * 1024;
constexpr qsizetype kHeldBytes = 2 * 1024 * 1024;
// A page asks at least this often while its film plays or waits to.
constexpr std::chrono::seconds kUnaskedLimit{60};

} // namespace

MediaStream::MediaStream(const QString &program, const QStringList &arguments, QObject *parent)
    : QObject(parent)
{
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &MediaStream::readOutput);
    connect(&m_process, &QProcess::finished, this, [this] {
        readOutput();
        m_ended = true;
        replyWaiting();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            m_ended = true;
            replyWaiting();
        }
    });
    m_unasked.setSingleShot(true);
    m_unasked.setInterval(kUnaskedLimit);
    connect(&m_unasked, &QTimer::timeout, this, &MediaStream::abandoned);
    m_unasked.start();
    m_process.setChildProcessModifier(PrepareFilmProcess);
    m_process.start(program, arguments, QIODevice::ReadOnly);
}

MediaStream::~MediaStream()
{
    // The page's player makes the film anew where its request fails.
    if (m_waiting)
        m_waiting->fail(QWebEngineUrlRequestJob::RequestAborted);
    setHeld(false);
    m_process.kill();
    m_process.waitForFinished(1000);
}

void MediaStream::answer(QWebEngineUrlRequestJob *job)
{
    m_unasked.start();
    if (m_waiting)
        m_waiting->fail(QWebEngineUrlRequestJob::RequestAborted);
    m_waiting = job;
    replyWaiting();
}

void MediaStream::readOutput()
{
    m_made += m_process.readAllStandardOutput();
    if (m_made.size() >= kHeldBytes)
        setHeld(true);
    replyWaiting();
}

void MediaStream::replyWaiting()
{
    if (!m_waiting || (m_made.isEmpty() && !m_ended))
        return;
    auto *bytes = new QBuffer(m_waiting);
    bytes->setData(m_made.left(kAnswerBytes));
    m_made.remove(0, bytes->size());
    bytes->open(QIODevice::ReadOnly);
    std::exchange(m_waiting, nullptr)->reply("application/octet-stream", bytes);
    if (m_made.size() < kHeldBytes / 2)
        setHeld(false);
}

void MediaStream::setHeld(bool held)
{
    if (held == m_held || m_process.state() != QProcess::Running)
        return;
    m_held = held;
    HoldProcess(m_process.processId(), held);
}
