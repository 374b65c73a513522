/*
 * Polls for a visible modal dialog, records what it shows in `seen`, types into its field if asked
 * and clicks the button with the given text. Working from a timer lets it act while the code under
 * test is blocked in the dialog's own event loop.
 */
#include "DialogAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

DialogAnswerer::DialogAnswerer(const QString &typed, const QString &button)
{
    connect(&m_timer, &QTimer::timeout, this, [this, typed, button] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before any input is sent, so one answerer handles a single dialog.
        m_timer.stop();
        seen = {dialog->windowTitle(), dialog->parentWidget(), dialog->windowModality(), {}, {}};
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->textFormat() == Qt::PlainText && !label->text().isEmpty())
                seen->message = label->text();
        }
        for (const QPushButton *each : dialog->findChildren<QPushButton *>())
            seen->buttons << each->text();
        // Sorted so that the result does not depend on the order in which the dialog creates its
        // buttons.
        seen->buttons.sort();
        // A null text leaves the field alone; any other needs a QLineEdit in the dialog.
        if (!typed.isNull()) {
            auto *field = dialog->findChild<QLineEdit *>();
            field->selectAll();
            for (const QChar character : typed)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        const auto target = std::find_if(buttons.begin(), buttons.end(),
                                         [&](const QPushButton *each) { return each->text() == button; });
        if (target != buttons.end())
            QTest::mouseClick(*target, Qt::LeftButton);
    });
    m_timer.start(10);
}
