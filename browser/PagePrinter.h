#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QWebEngineView;

// Prints the pane's page through the desktop's print dialog (its printers,
// and printing to a PDF file). The dialog is modal to the window but does
// not hold up the caller; cancelled, it changes nothing. Made on first use.
class PagePrinter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PagePrinter)

public:
    explicit PagePrinter(QWebEngineView *view);
    ~PagePrinter() override;

    // Opens the print dialog, unless it is open or the page is printing.
    void print();

private:
    QWebEngineView *m_view;
    // The engine prints into it in the background, after the dialog closes.
    std::unique_ptr<QPrinter> m_printer;
};
