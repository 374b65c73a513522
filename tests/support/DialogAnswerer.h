#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

class QWidget;

// What a dialog showed.
struct Seen
{
    QString title;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString message;
    QStringList buttons;
};

// Answers the next modal dialog from inside the dialog's own event loop,
// which the page waits on: notes what it shows, types into it, and clicks
// the button with the given caption.
class DialogAnswerer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogAnswerer)

public:
    DialogAnswerer(const QString &typed, const QString &button);

    std::optional<Seen> seen;

private:
    QTimer m_timer;
};

