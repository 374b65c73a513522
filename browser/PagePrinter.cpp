#include "PagePrinter.h"

#include "PrintedFile.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

PagePrinter::PagePrinter(QWebEngineView *view)
    : QObject(view)
    , m_view(view)
{
    connect(view, &QWebEngineView::printFinished, this, &PagePrinter::finishJob);
}

// Only when the view goes while its job runs: the engine's thread may still
// be painting into the printer, so it is left to it rather than deleted, and
// the part of a file written so far goes.
PagePrinter::~PagePrinter()
{
    if (isPrinting())
        (void)m_printer.release();
}

void PagePrinter::print()
{
    if (m_printer)
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(m_printer.get(), m_view->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"打印"_qs);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            startJob();
        else
            m_printer.reset();
    });
    dialog->open();
}

void PagePrinter::startJob()
{
    m_printer->setResolution(Resolution);
    if (const QString chosen = m_printer->outputFileName(); !chosen.isEmpty()) {
        m_file = std::make_unique<PrintedFile>(chosen);
        if (m_file->writtenName().isEmpty()) {
            m_file.reset();
            m_printer.reset();
            return;
        }
        m_printer->setOutputFileName(m_file->writtenName());
    }
    m_keepRunning.emplace();
    m_view->print(m_printer.get());
}

void PagePrinter::finishJob(bool success)
{
    if (m_file && success)
        m_file->commit();
    m_file.reset();
    m_printer.reset();
    m_keepRunning.reset();
}
