/*
 * Shows one message at a time: a newly withheld program's name replaces the last.
 */
#include "NoticeBar.h"

NoticeBar::NoticeBar(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    setAttribute(Qt::WA_StyledBackground); // for the colours in the style sheet
    // Hidden explicitly, the bar stays so when its parent is shown.
    hide();
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);
}

void NoticeBar::tellProgramWithheld(const QString &name)
{
    message->setText(u"为保护您的电脑，已阻止课件启动程序“%1”。"_qs.arg(name));
    message->setToolTip(message->text());
    show();
}
