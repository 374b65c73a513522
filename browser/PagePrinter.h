#pragma once

#include <QEventLoopLocker>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class PrintedFile;
class QPrinter;
class QWebEngineView;

// Prints the page of a view (the pane's, or a page's window's) through the
// desktop's print dialog (its printers, and printing to a PDF file). The
// dialog is modal to the view's window but does not hold up the caller;
// cancelled, it changes nothing. Made on first use.
//
// The engine prints in the background, after the dialog closes, on a thread
// of its own that paints into the printer until it says it has finished.
// The window may close meanwhile: the program then ends only once the job
// has finished. A PDF file takes its name only when the whole job has
// succeeded (PrintedFile).
class PagePrinter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PagePrinter)

public:
    // Dots per inch the page is printed at: sharp on paper, where a screen's
    // resolution is not, and a sixteenth of the dots of a printer's high
    // resolution (1200) for the engine to draw and write.
    static constexpr int Resolution = 300;

    explicit PagePrinter(QWebEngineView *view);
    ~PagePrinter() override;

    // Opens the print dialog, unless it is open or the page is printing.
    void print();
    bool isPrinting() const { return m_keepRunning.has_value(); }

private:
    void startJob();
    void finishJob(bool success);

    QWebEngineView *m_view;
    std::unique_ptr<QPrinter> m_printer;
    // The file printed to, while printing to a file.
    std::unique_ptr<PrintedFile> m_file;
    // Keeps the program running while a job is being printed.
    std::optional<QEventLoopLocker> m_keepRunning;
};
