/*
 * Runs a page's dialogs in nested event loops, so each call blocks its caller until the reader
 * answers. Alert and confirm share one message box, while prompt uses an input dialog.
 */
#include "PageDialogs.h"

#include "ApplicationTitle.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Ok = u"确定"_qs;
const QString Cancel = u"取消"_qs;

// Answered with OK when `withCancel` is false or OK is chosen.
bool AskBox(QWidget *window, QMessageBox::Icon icon, const QString &message, bool withCancel)
{
    QMessageBox box(icon, ApplicationTitle, message, QMessageBox::NoButton, window);
    // Left to guess the format, the box would render a message such as <b>x</b> as bold.
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(Ok, QMessageBox::AcceptRole);
    if (withCancel)
        box.addButton(Cancel, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // Closing the box by Esc is not OK, so a confirm then gives false.
    return box.clickedButton() == ok;
}

} // namespace

void ShowPageAlert(QWidget *window, const QString &message)
{
    AskBox(window, QMessageBox::Information, message, false);
}

bool AskPageConfirm(QWidget *window, const QString &message)
{
    return AskBox(window, QMessageBox::Question, message, true);
}

std::optional<QString> AskPagePrompt(QWidget *window, const QString &message, const QString &text)
{
    QInputDialog dialog(window);
    dialog.setWindowTitle(ApplicationTitle);
    dialog.setLabelText(message);
    // The input dialog has no text format setting of its own, so its label is sought out, after
    // setLabelText has made it.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(text);
    dialog.setOkButtonText(Ok);
    dialog.setCancelButtonText(Cancel);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty text accepted with OK is still an answer, unlike nullopt.
    return dialog.textValue();
}
