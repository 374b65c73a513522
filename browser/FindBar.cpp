#include "FindBar.h"

#include "FindStatus.h"

#include <QKeyEvent>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

FindBar::FindBar(QWebEngineView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_page(view->page())
{
    setupUi(this);
    m_statusName = status->accessibleName();
    setAttribute(Qt::WA_StyledBackground); // for the skin's colours in the style sheet
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, &FindBar::search);
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::closeBar);
    connect(m_page, &QWebEnginePage::findTextFinished, this, &FindBar::showResult);
}

void FindBar::open()
{
    if (const QString selected = m_page->selectedText().simplified(); !selected.isEmpty()) {
        field->setText(selected);
        search(selected);
    }
    show();
    field->selectAll();
    field->setFocus(Qt::ShortcutFocusReason);
}

// F3 with the bar closed opens it, as in desktop browsers.
void FindBar::findNext()
{
    if (isHidden())
        return open();
    m_page->findText(field->text());
}

void FindBar::findPrevious()
{
    if (isHidden())
        return open();
    m_page->findText(field->text(), QWebEnginePage::FindBackward);
}

// The page's matches lose their marks.
void FindBar::closeBar()
{
    m_page->findText(QString());
    hide();
    m_view->setFocus(Qt::OtherFocusReason);
}

void FindBar::search(const QString &text)
{
    m_page->findText(text);
    if (text.isEmpty())
        tell({});
}

void FindBar::showResult(const QWebEngineFindTextResult &result)
{
    tell(FindStatus(field->text(), result.activeMatch(), result.numberOfMatches()));
}

// A screen reader hears the result as it changes: it is in the status's
// name, after what the status is, and it is the description of the field
// that keeps the focus while the reader types.
void FindBar::tell(const QString &result)
{
    status->setText(result);
    status->setAccessibleName(result.isEmpty() ? m_statusName : m_statusName + u' ' + result);
    field->setAccessibleDescription(result);
}

// Enter and Shift+Enter in the field go through the matches.
bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->modifiers() & Qt::ShiftModifier ? findPrevious() : findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return closeBar();
    QWidget::keyPressEvent(event);
}
