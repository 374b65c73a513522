#include "PagePrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

PagePrinter::PagePrinter(QWebEngineView *view)
    : QObject(view)
    , m_view(view)
{
    connect(view, &QWebEngineView::printFinished, this, [this] { m_printer.reset(); });
}

PagePrinter::~PagePrinter() = default;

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
            m_view->print(m_printer.get());
        else
            m_printer.reset();
    });
    dialog->open();
}
