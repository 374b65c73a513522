// On a desktop set to English, every text on screen is still Chinese: the
// print dialog's and its file chooser's, the web engine's own pages and
// messages, and the languages a page reads; and Chinese is typed into a
// page's field through an input method.
#include "ContentPane.h"
#include "DiskCaches.h"
#include "DisplayLanguage.h"
#include "PageProbe.h"
#include "PaneWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

namespace {

const QString FormPage = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>报名表</title></head>
<body><form>
<input id="name" required>
<input id="mail" type="email" value="考生">
<input id="agree" type="checkbox" required>
</form></body></html>)html"_qs;

// Has a Han character and no Latin letter but a button's mnemonic ("打印(&P)").
bool isChinese(QString text)
{
    text.remove(QRegularExpression(u"\\(&.\\)|&"_qs));
    bool han = false;
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return false;
        han = han || c.script() == QChar::Script_Han;
    }
    return han;
}

// Every file below a folder, hidden ones too.
QStringList FilesIn(const QString &folder)
{
    QStringList files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext())
        files << entries.next();
    return files;
}

} // namespace

class TestChineseTexts final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void printDialog_buttonsAreChinese();
    void printToFileChooser_isChineseAndWritesNothing();
    void navigator_languagesStartWithChinese_data();
    void navigator_languagesStartWithChinese();
    void validationMessage_isChinese_data();
    void validationMessage_isChinese();
    void inputMethod_typesChineseInAField();
    void missingFile_engineSaysItInChinese();

private:
    static QStringList buttonTexts(const QWidget *dialog);
    QPrintDialog *openPrintDialog();
    void closeDialog(QWidget *dialog);

    PaneWindow m_window;
    QWebEngineView *m_view = nullptr;
};

void TestChineseTexts::initTestCase()
{
    // The desktop's languages, as Qt reads them.
    QVERIFY(QLocale::system().uiLanguages().contains(u"en-US"_qs));
    QVERIFY(m_window.open({{u"报名.htm"_qs, FormPage.toUtf8()}}, u"报名.htm"_qs));
    QVERIFY(m_window.activate());
    m_view = m_window.view();
}

void TestChineseTexts::cleanupTestCase()
{
    m_window.close();
}

// The texts of the dialog's visible push buttons.
QStringList TestChineseTexts::buttonTexts(const QWidget *dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

QPrintDialog *TestChineseTexts::openPrintDialog()
{
    m_window.press(Qt::CTRL | Qt::Key_P);
    QPrintDialog *dialog = nullptr;
    (void)QTest::qWaitFor([&] {
        dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    }, 10'000);
    return dialog;
}

void TestChineseTexts::closeDialog(QWidget *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_window.activate());
}

void TestChineseTexts::printDialog_buttonsAreChinese()
{
    QPrintDialog *dialog = openPrintDialog();
    QVERIFY(dialog);
    const QStringList texts = buttonTexts(dialog);
    closeDialog(dialog);

    QVERIFY2(texts.size() >= 3, qPrintable(texts.join(u", ")));
    for (const QString &text : texts)
        QVERIFY2(isChinese(text), qPrintable(text));
}

// The chooser behind the "..." of the print dialog's file field is Qt's own,
// also where the desktop has a chooser of its own (GTK's, in its language).
void TestChineseTexts::printToFileChooser_isChineseAndWritesNothing()
{
    QPrintDialog *dialog = openPrintDialog();
    QVERIFY(dialog);
    const QList<QToolButton *> tools = dialog->findChildren<QToolButton *>();
    const auto browse = std::find_if(tools.begin(), tools.end(), [](const QToolButton *button) {
        return button->isVisible() && button->text() == u"..."_qs;
    });
    QVERIFY(browse != tools.end());

    // The chooser runs its own event loop: it is read, and closed, from there
    // (a desktop's chooser too, once the wait for Qt's is over).
    QStringList texts;
    bool shown = false;
    QDeadlineTimer deadline(10'000);
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, dialog, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        shown = chooser && chooser->isVisible();
        if (!shown && !deadline.hasExpired())
            return;
        if (shown)
            texts = buttonTexts(chooser);
        poll.stop();
        for (QFileDialog *open : dialog->findChildren<QFileDialog *>())
            open->reject();
    });
    const QStringList kept = FilesIn(QDir::homePath());
    poll.start();
    (*browse)->click();
    closeDialog(dialog);

    // A chooser keeps its last folder in a settings file when it closes;
    // the program writes no file.
    QCOMPARE(FilesIn(QDir::homePath()), kept);
    QVERIFY(shown);
    // Behind GTK's chooser the widget shows none of its own buttons.
    QVERIFY2(texts.size() >= 2, qPrintable(texts.join(u", ")));
    for (const QString &text : std::as_const(texts))
        QVERIFY2(isChinese(text), qPrintable(text));
}

void TestChineseTexts::navigator_languagesStartWithChinese_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("language") << u"navigator.language"_qs;
    QTest::newRow("languages[0]") << u"navigator.languages[0]"_qs;
}

void TestChineseTexts::navigator_languagesStartWithChinese()
{
    QFETCH(QString, script);
    QCOMPARE(Evaluate(m_view->page(), script).toString(), u"zh-CN"_qs);
}

void TestChineseTexts::validationMessage_isChinese_data()
{
    QTest::addColumn<QString>("id");

    QTest::newRow("required text field") << u"name"_qs;
    QTest::newRow("address without @") << u"mail"_qs;
    QTest::newRow("required checkbox") << u"agree"_qs;
}

void TestChineseTexts::validationMessage_isChinese()
{
    QFETCH(QString, id);
    const QString message =
        Evaluate(m_view->page(), u"document.getElementById('%1').validationMessage"_qs.arg(id)).toString();
    QVERIFY2(isChinese(message), qPrintable(message));
}

// What IBus's and Fcitx's modules do: they serve the focused object that
// takes input methods, with a composition and then the text chosen.
void TestChineseTexts::inputMethod_typesChineseInAField()
{
    ClickElement(m_view, u"name"_qs);
    QTRY_COMPARE(Evaluate(m_view->page(), u"document.activeElement.id"_qs).toString(), u"name"_qs);
    QObject *focus = QGuiApplication::focusObject();
    QVERIFY(focus);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());

    QInputMethodEvent composing(u"zhengquan"_qs, {});
    QCoreApplication::sendEvent(focus, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(u"证券"_qs);
    QCoreApplication::sendEvent(focus, &committed);
    QTRY_COMPARE(Evaluate(m_view->page(), u"document.getElementById('name').value"_qs).toString(), u"证券"_qs);
}

// The engine's own page for a study page that is not there.
void TestChineseTexts::missingFile_engineSaysItInChinese()
{
    QSignalSpy loaded(m_view, &QWebEngineView::loadFinished);
    m_window.pane()->Navigate(m_window.path(u"data/报考指南.htm"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20'000);
    QString text;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(text = Evaluate(m_view->page(), u"document.body ? document.body.innerText : ''"_qs).toString()).isEmpty(),
        20'000);
    QVERIFY2(text.contains(u"无法访问您的文件"), qPrintable(text));
}

// The test starts as the program does, on a desktop whose language is English
// whatever the machine's: the application object, then the texts' language.
// The desktop is a GNOME one as Debian's Qt meets it, with the GTK theme
// that Qt's GUI library recommends, which brings GTK's file chooser.
int main(int argc, char *argv[])
{
    // A home of the test's own, where what the program writes would show.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qunsetenv(variable);
    KeepCachesOffDisk();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(variable);
    qputenv("LANG", "en_US.UTF-8");
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    // A user's own engine switches, which make the engine drop a program's.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-component-update");
    QApplication app(argc, argv);
    UseChineseTexts();
    TestChineseTexts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chinesetexts.moc"
