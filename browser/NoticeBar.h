#pragma once

#include "ui_NoticeBar.h"

#include <QWidget>

// A line at the top of the content pane that tells the reader what the
// program kept a page from doing, where the old browser showed its
// information bar. The reader closes it, or the next page does.
class NoticeBar final : public QWidget, private Ui::NoticeBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeBar)

public:
    explicit NoticeBar(QWidget *parent);

    // That a page tried to start the program `name`, a file of the course.
    void tellProgramWithheld(const QString &name);
    QString text() const { return message->text(); }
};
