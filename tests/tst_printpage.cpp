// Printing the pane's page: Ctrl+P and a page's window.print() open the
// desktop's print dialog on the window; cancelled it changes nothing,
// accepted the page is printed.
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "Unit1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

using Trigger = std::function<void()>;

const QString Page = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>打印页</title></head>
<body style="height: 3000px">
<button id="print" onclick="window.print()" style="position: fixed; top: 10px; left: 10px">打印</button>
<p style="margin-top: 60px">第一章 证券市场概述</p>
</body></html>)html"_qs;

} // namespace

class TestPrintPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cancelled_changesNothing_data();
    void cancelled_changesNothing();
    void accepted_printsThePage();

private:
    QPrintDialog *waitForDialog() const;

    PaneWindow m_window;
    QWebEngineView *m_view = nullptr;
};

void TestPrintPage::initTestCase()
{
    QVERIFY(m_window.open({{u"打印.htm"_qs, Page.toUtf8()}}, u"打印.htm"_qs));
    QVERIFY(m_window.activate());
    m_view = m_window.view();
}

void TestPrintPage::cleanupTestCase()
{
    m_window.close();
}

// The dialog, modal to the main window.
QPrintDialog *TestPrintPage::waitForDialog() const
{
    QPrintDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    }, 10'000);
    if (!shown || dialog->parentWidget() != m_window.form())
        return nullptr;
    return dialog;
}

void TestPrintPage::cancelled_changesNothing_data()
{
    QTest::addColumn<Trigger>("trigger");

    QTest::newRow("Ctrl+P") << Trigger([this] { m_window.press(Qt::CTRL | Qt::Key_P); });
    QTest::newRow("window.print()") << Trigger([this] { ClickElement(m_view, u"print"_qs); });
}

void TestPrintPage::cancelled_changesNothing()
{
    QFETCH(Trigger, trigger);
    Evaluate(m_view->page(), u"window.scrollTo(0, 500); mark = 'here'"_qs);
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);

    // Twice: a cancelled dialog leaves nothing behind that keeps the next away.
    for (int round = 1; round <= 2; ++round) {
        trigger();
        const QPointer<QPrintDialog> dialog = waitForDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QVERIFY(m_window.activate()); // as a window manager gives the focus back
    }
    QCOMPARE(printed.count(), 0);
    QCOMPARE(Evaluate(m_view->page(), u"mark + ' ' + window.scrollY"_qs).toString(), u"here 500"_qs);
    QCOMPARE(m_view->title(), u"打印页"_qs);
}

// Printed to a PDF file, through the dialog's print-to-file.
void TestPrintPage::accepted_printsThePage()
{
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);
    m_window.press(Qt::CTRL | Qt::Key_P);
    QPrintDialog *dialog = waitForDialog();
    QVERIFY(dialog);
    // With no printer here, the dialog prints to a file it names in its field.
    const QString output = m_window.path(u"打印.pdf"_qs);
    const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
    const auto file = std::find_if(fields.begin(), fields.end(),
                                   [](const QLineEdit *field) { return field->text().endsWith(u".pdf"); });
    QVERIFY(file != fields.end());
    (*file)->setText(output);
    dialog->accept();
    QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 20'000);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

QTEST_MAIN(TestPrintPage)
#include "tst_printpage.moc"
