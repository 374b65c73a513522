#pragma once

#include "ui_FindBar.h"

#include <QWidget>

class QWebEngineFindTextResult;
class QWebEnginePage;
class QWebEngineView;

// Find in page: a bar at the foot of the content pane, inside the window.
// It searches as the reader types; Enter and F3 go to the next match,
// Shift+Enter and Shift+F3 to the one before; Esc closes it and gives the
// page the focus back. Made only when first asked for.
class FindBar final : public QWidget, private Ui::FindBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    FindBar(QWebEngineView *view, QWidget *parent);

    // Shows the bar with the page's selection, if any, to find, and puts the
    // focus in its field.
    void open();
    void findNext();
    void findPrevious();
    void closeBar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search(const QString &text);
    void showResult(const QWebEngineFindTextResult &result);
    void tell(const QString &result);

    QWebEngineView *m_view;
    // The pane's page, also while it is on the whole screen.
    QWebEnginePage *m_page;
    QString m_statusName;
};
