#include "PagePrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWebEngineView>

#include <filesystem>
#include <system_error>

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
    m_chosen = m_printer->outputFileName();
    if (!m_chosen.isEmpty()) {
        m_partial = std::make_unique<QTemporaryFile>(m_chosen + u".XXXXXX"_qs);
        if (!m_partial->open()) {
            m_partial.reset();
            m_printer.reset();
            return;
        }
        m_partial->close();
        m_printer->setOutputFileName(m_partial->fileName());
    }
    m_keepRunning.emplace();
    m_view->print(m_printer.get());
}

void PagePrinter::finishJob(bool success)
{
    if (m_partial && success) {
        // Replaces a file of the chosen name in one step.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_partial->fileName()).toStdString(),
                                QFile::encodeName(m_chosen).toStdString(), error);
    }
    m_partial.reset();
    m_printer.reset();
    m_keepRunning.reset();
}
