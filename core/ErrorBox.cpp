/*
 * Carries a handler's failure to the user: HandlerError holds its text as UTF-8, and ShowErrorBox
 * finishes the text through ErrorBoxText.
 */
#include "ErrorBox.h"

#include "ApplicationTitle.h"

#include <QMessageBox>

HandlerError::HandlerError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString ErrorBoxText(const QString &message)
{
    // Letters and digits gain a stop; '!' and ')' sort below '.' and do not.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString &message, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Critical, ApplicationTitle,
                                ErrorBoxText(message), QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
