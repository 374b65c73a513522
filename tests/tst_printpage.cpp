// Printing the pane's page: Ctrl+P and a page's window.print() open the
// desktop's print dialog on the window, also while the page's element is on
// the whole screen; cancelled it changes nothing, accepted the page is
// printed at 300 dots per inch. A window closed while a long page prints
// ends once the job has ended, and leaves the whole file.
#include "ContentPane.h"
#include "FullScreenView.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <sys/stat.h>

namespace {

using Trigger = std::function<void()>;

const QString Page = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>打印页</title></head>
<body style="height: 3000px">
<button id="print" onclick="window.print()" style="position: fixed; top: 10px; left: 10px">打印</button>
<button id="full" onclick="document.getElementById('stage').requestFullscreen()"
        style="position: fixed; top: 10px; left: 100px">全屏</button>
<p style="margin-top: 60px">第一章 证券市场概述</p>
<div id="stage" style="width: 320px; height: 180px; background: #2b6cb0">
<button id="printOnStage" onclick="window.print()">打印</button>
</div>
</body></html>)html"_qs;

// Some twenty sheets of text and colour, which the engine takes seconds to
// print to a file.
QByteArray longPage()
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>长页</title></head><body>\n"
                       "<button id=\"full\" style=\"position: fixed; top: 10px; left: 10px\""
                       " onclick=\"window.fullAsked = true; document.documentElement.requestFullscreen()\">全屏</button>\n";
    for (int i = 0; i < 120; ++i) {
        page += "<h2>第" + QByteArray::number(i + 1) + "节 证券市场概述</h2>"
                "<div style=\"height: 120px; background: linear-gradient(90deg, #2b6cb0, #e53e3e)\"></div>"
                "<p>证券市场是股票、债券、证券投资基金等有价证券发行和交易的场所。</p>\n";
    }
    return page + "</body></html>\n";
}

// The names in a folder, and whether one of them holds bytes yet.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// The file's mode, as the system has it.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The mode a new file gets: all may read and write it, less the umask.
int newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~int(mask);
}

bool anyHoldsBytes(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    return std::any_of(files.begin(), files.end(), [](const QFileInfo &file) { return file.size() > 0; });
}

} // namespace

class TestPrintPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cancelled_changesNothing_data();
    void cancelled_changesNothing();
    void accepted_printsThePage();
    void printedFile_takesItsPlace_data();
    void printedFile_takesItsPlace();
    void fullScreen_printsThePanesPage_data();
    void fullScreen_printsThePanesPage();
    void fullScreenDuringJob_isRefused();
    void windowClosedDuringJob_endsWithWholeFile();

private:
    QPrintDialog *waitForDialog() const;
    // Shows the long page in the pane and starts printing it to `output`.
    bool startLongJob(const QString &output);
    // Makes the dialog print to the file `output` and closes it.
    static bool printToFile(QPrintDialog *dialog, const QString &output);

    PaneWindow m_window;
    QWebEngineView *m_view = nullptr;
};

void TestPrintPage::initTestCase()
{
    QVERIFY(m_window.open({{u"打印.htm"_qs, Page.toUtf8()}}, u"打印.htm"_qs));
    QVERIFY(m_window.activate());
    m_view = m_window.view();
}

// Each test starts with the page in the pane and no dialog open.
void TestPrintPage::init()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    if (ShownFullScreenView())
        m_window.pane()->leaveFullScreen();
    QTRY_VERIFY(!QApplication::activeModalWidget() && !ShownFullScreenView());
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

bool TestPrintPage::printToFile(QPrintDialog *dialog, const QString &output)
{
    // With no printer here, the dialog prints to a file it names in its field.
    const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
    const auto file = std::find_if(fields.begin(), fields.end(),
                                   [](const QLineEdit *field) { return field->text().endsWith(u".pdf"); });
    if (file == fields.end())
        return false;
    (*file)->setText(output);
    dialog->accept();
    return true;
}

// Printed to a PDF file, through the dialog's print-to-file, at 300 dots per
// inch: the picture of each sheet is about as many dots wide as the sheet is
// wide in inches (its points / 72) times 300.
void TestPrintPage::accepted_printsThePage()
{
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);
    m_window.press(Qt::CTRL | Qt::Key_P);
    QPrintDialog *dialog = waitForDialog();
    QVERIFY(dialog);
    const QString output = m_window.path(u"打印.pdf"_qs);
    QVERIFY(printToFile(dialog, output));
    QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 20'000);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    const QRegularExpressionMatch sheet =
        QRegularExpression(u"/MediaBox \\[0 0 ([0-9.]+) [0-9.]+\\]"_qs).match(QString::fromLatin1(bytes));
    const QRegularExpressionMatch picture = QRegularExpression(u"/Width ([0-9]+)"_qs).match(QString::fromLatin1(bytes));
    QVERIFY(sheet.hasMatch() && picture.hasMatch());
    // Within the sheet's margins, a few dots less than the whole width.
    const double dotsPerInch = picture.captured(1).toDouble() / (sheet.captured(1).toDouble() / 72);
    QVERIFY2(dotsPerInch > 280 && dotsPerInch <= 300.5, qPrintable(QString::number(dotsPerInch)));
}

// A new file gets the mode any new file gets; printed through a link to a
// file, the link stays and the file it names is printed, keeping its mode.
// The file is all that is left in its folder.
void TestPrintPage::printedFile_takesItsPlace_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("new file") << u"新.pdf"_qs << u"新.pdf"_qs;
    QTest::newRow("link to a file") << u"链接.pdf"_qs << u"真/讲义.pdf"_qs;
}

void TestPrintPage::printedFile_takesItsPlace()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const QDir folder(m_window.path(u"位置/"_qs + QTest::currentDataTag()));
    QVERIFY(folder.mkpath(u"真"_qs));
    int mode = newFileMode();
    if (chosen != written) {
        QFile file(folder.filePath(written));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("there before") > 0);
        file.close();
        mode = 0640;
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(written, folder.filePath(chosen)));
    }
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);
    QVERIFY(m_window.activate());
    m_window.press(Qt::CTRL | Qt::Key_P);
    QPrintDialog *dialog = waitForDialog();
    QVERIFY(dialog);
    QVERIFY(printToFile(dialog, folder.filePath(chosen)));
    QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 20'000);
    QCOMPARE(printed.at(0).at(0).toBool(), true);

    QFile pdf(folder.filePath(written));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    QCOMPARE(QString::number(modeOf(pdf.fileName()), 8), QString::number(mode, 8));
    QCOMPARE(QFileInfo(folder.filePath(chosen)).isSymLink(), chosen != written);
    QCOMPARE(filesIn(QFileInfo(pdf).path()), QStringList{QFileInfo(pdf).fileName()});
}

// The page's element on the whole screen: Ctrl+P there, or the page's own
// print button there, and the same on the pane once full screen has ended.
// Each opens the dialog on the main window, for the pane's own page, which
// is back in the pane.
void TestPrintPage::fullScreen_printsThePanesPage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("onTheWholeScreen");

    QTest::newRow("Ctrl+P on the whole screen") << u"Ctrl+P"_qs << true;
    QTest::newRow("window.print() on the whole screen") << u"button"_qs << true;
    QTest::newRow("Ctrl+P after full screen") << u"Ctrl+P"_qs << false;
    QTest::newRow("window.print() after full screen") << u"button"_qs << false;
}

void TestPrintPage::fullScreen_printsThePanesPage()
{
    QFETCH(QString, how);
    QFETCH(bool, onTheWholeScreen);
    QWebEnginePage *page = m_window.pane()->page();

    QVERIFY(m_window.activate());
    QVERIFY(WaitForInput(m_view, QPoint(600, 400)));
    ClickElement(m_view, u"full"_qs);
    QTRY_VERIFY(ShownFullScreenView());
    FullScreenView *full = ShownFullScreenView();
    QTRY_VERIFY(Evaluate(page, u"document.fullscreenElement !== null"_qs).toBool());
    if (!onTheWholeScreen) {
        QVERIFY(QTest::qWaitForWindowActive(full));
        QTest::keyClick(full->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!ShownFullScreenView());
        QVERIFY(m_window.activate());
    }
    if (how == u"Ctrl+P" && onTheWholeScreen) {
        QVERIFY(QTest::qWaitForWindowActive(full));
        QTest::keyClick(full->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    } else if (how == u"Ctrl+P") {
        m_window.press(Qt::CTRL | Qt::Key_P);
    } else if (onTheWholeScreen) {
        const QPoint button = ElementCentre(page, u"printOnStage"_qs);
        QVERIFY(!button.isNull());
        QTest::mouseClick(full->windowHandle(), Qt::LeftButton, {}, button);
    } else {
        ClickElement(m_view, u"print"_qs);
    }

    const QPointer<QPrintDialog> dialog = waitForDialog();
    QVERIFY(dialog);
    QVERIFY(!ShownFullScreenView());
    QCOMPARE(m_view->page(), page);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog);
    QTRY_VERIFY(Evaluate(page, u"document.fullscreenElement === null"_qs).toBool());
}

bool TestPrintPage::startLongJob(const QString &output)
{
    QFile page(m_window.path(u"长页.htm"_qs));
    if (!page.exists() && (!page.open(QIODevice::WriteOnly) || page.write(longPage()) <= 0))
        return false;
    page.close();
    m_window.pane()->Navigate(page.fileName());
    if (!QTest::qWaitFor([this] {
            return Evaluate(m_view->page(), u"document.readyState + ' ' + document.title"_qs) == u"complete 长页"_qs;
        }) || !m_window.activate())
        return false;
    m_window.press(Qt::CTRL | Qt::Key_P);
    QPrintDialog *dialog = waitForDialog();
    return dialog && printToFile(dialog, output);
}

// While a job prints, the engine hands its result to the view that shows the
// page then: on the whole screen, another view than the one printing, and the
// job would never end. The page's request for the whole screen is refused
// until the job has ended.
void TestPrintPage::fullScreenDuringJob_isRefused()
{
    const QString output = m_window.path(u"全屏时.pdf"_qs);
    QWebEnginePage *page = m_window.pane()->page();
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);
    QVERIFY(startLongJob(output));
    QVERIFY(WaitForInput(m_view, QPoint(600, 400)));
    ClickElement(m_view, u"full"_qs);
    QTRY_VERIFY(Evaluate(page, u"window.fullAsked === true"_qs).toBool());
    // Asked while the job runs: it takes seconds.
    QCOMPARE(printed.count(), 0);
    QVERIFY(!ShownFullScreenView());
    QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60'000);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QVERIFY(QFile::exists(output));
    QCOMPARE(Evaluate(page, u"document.fullscreenElement === null"_qs).toBool(), true);
}

// The reader closes the window while a long page prints to a file. The
// program then runs on, as its main does, until the job has ended; the file
// has its chosen name only once it is whole, and nothing else is left.
// Last: it closes the window.
void TestPrintPage::windowClosedDuringJob_endsWithWholeFile()
{
    const QString folder = m_window.path(u"job"_qs);
    QVERIFY(QDir().mkdir(folder));
    const QString output = folder + u"/长页.pdf"_qs;
    QSignalSpy printed(m_view, &QWebEngineView::printFinished);
    QVERIFY(startLongJob(output));
    // The engine's thread has begun to write the file.
    QTRY_VERIFY_WITH_TIMEOUT(anyHoldsBytes(folder), 30'000);
    QCOMPARE(printed.count(), 0);

    // Closed from within the program's event loop, as the reader closes it.
    QTimer::singleShot(0, m_window.form(), &QWidget::close);
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, qApp, &QCoreApplication::quit);
    bound.start(90'000);
    QApplication::exec();
    QVERIFY(!m_window.form()->isVisible());
    const bool endedByItself = bound.isActive();
    m_window.close();
    QVERIFY2(endedByItself, "the program did not end within 90 s");

    QCOMPARE(filesIn(folder), QStringList{u"长页.pdf"_qs});
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY2(bytes.trimmed().endsWith("%%EOF"), "the file ends before the end of a PDF");
    QCOMPARE(printed.count(), 1);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
}

QTEST_MAIN(TestPrintPage)
#include "tst_printpage.moc"
