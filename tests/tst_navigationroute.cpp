// Where a navigation or a download of the content pane goes, decided
// without a window.
#include "HandedFile.h"
#include "NavigationRoute.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Tables of addresses and files check four free functions: RouteNavigation, HandOverAddress,
// IsMadeByPage and JudgeHandedFile. Each table names its columns and fills its rows, and the slot
// of the same name fetches one row by those column names, makes a single call and compares the
// answer. The first three work on values alone, while the files for JudgeHandedFile are written to
// a temporary folder that all its rows share. Rows are grouped so that neighbours often differ in
// one value, which shows what decides the answer.
class TestNavigationRoute final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: route_data() runs first and fills the table, then route()
    // runs once for each row. Renaming one of a pair without the other leaves the test without its
    // data.
    void route_data();
    void route();
    void handOverAddress_data();
    void handOverAddress();
    void madeByPage_data();
    void madeByPage();
    void handedFile_data();
    void handedFile();

private:
    // Files stay here from row to row until the test object goes, so a row for a file that is not
    // there needs a name that no other row writes.
    QTemporaryDir m_dir;
};

void TestNavigationRoute::route_data()
{
    // Each row must stream its values in the order and with the types of these columns; a mismatch
    // is found only when the test runs.
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QWebEnginePage::NavigationType>("type");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<NavigationRoute>("route");

    const auto engine = NavigationRoute::Engine;
    const auto desktop = NavigationRoute::Desktop;
    const auto link = QWebEnginePage::NavigationTypeLinkClicked;
    const auto form = QWebEnginePage::NavigationTypeFormSubmitted;
    const auto typed = QWebEnginePage::NavigationTypeTyped;
    const auto redirect = QWebEnginePage::NavigationTypeRedirect;
    // A frame's own source, and what a script asks for.
    const auto other = QWebEnginePage::NavigationTypeOther;
    const QUrl local = QUrl::fromLocalFile(u"/opt/课件/data/报考指南.htm"_qs);
    const QUrl web(u"http://www.merovista.example/课程?id=1#top"_qs);
    const QUrl secure(u"https://www.merovista.example/"_qs);

    QTest::newRow("local page") << local << typed << true << engine;
    QTest::newRow("local link") << local << link << true << engine;
    QTest::newRow("local page as a frame's source") << local << other << false << engine;
    QTest::newRow("local link in a frame") << local << link << false << engine;
    // Over the whole page a web address goes to the desktop whatever the type: a link, a script's
    // request and a redirect all give Desktop.
    QTest::newRow("web link") << web << link << true << desktop;
    QTest::newRow("web address by a script") << web << other << true << desktop;
    QTest::newRow("web redirect") << web << redirect << true << desktop;
    QTest::newRow("secure web address") << secure << link << true << desktop;
    // QUrl turns the scheme into lower case as it parses, so this row arrives as http.
    QTest::newRow("web address, scheme in capitals") << QUrl(u"HTTP://127.0.0.1:8080/a"_qs) << link << true
                                                     << desktop;
    // In a frame the type decides as well: a followed link and a sent form give Desktop, while the
    // same address as Other or Redirect stays with Engine.
    QTest::newRow("web link in a frame") << web << link << false << desktop;
    QTest::newRow("secure web link in a frame") << secure << link << false << desktop;
    QTest::newRow("web form in a frame") << web << form << false << desktop;
    // Not loaded (local pages load nothing from the web), and no reader asked.
    QTest::newRow("web address as a frame's source") << web << other << false << engine;
    QTest::newRow("web redirect in a frame") << web << redirect << false << engine;
    // A PDF in a frame would show as a placeholder only; over the whole page,
    // and any other document anywhere, the engine offers it as a download.
    const QUrl pdf = QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.PDF"_qs);
    // Desktop needs three things together here: a PDF name in any letter case, a followed link,
    // and a frame. Each of the next rows changes one of them and falls back to Engine.
    QTest::newRow("local PDF followed in a frame") << pdf << link << false << desktop;
    QTest::newRow("local PDF as a frame's source") << pdf << other << false << engine;
    QTest::newRow("local PDF link") << pdf << link << true << engine;
    QTest::newRow("local Word document followed in a frame")
        << QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.doc"_qs) << link << false << engine;
    // The last suffix counts, so this name is a page and not a PDF.
    QTest::newRow("page named .pdf.htm in a frame")
        << QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.pdf.htm"_qs) << link << false << engine;
    // Schemes the engine does not show go to their handlers, where the
    // reader followed them or they replace the page; a frame's own source or
    // script reaches none.
    const auto nowhere = NavigationRoute::Nowhere;
    const QUrl mail(u"mailto:reader@merovista.example"_qs);
    QTest::newRow("mail") << mail << link << true << desktop;
    QTest::newRow("mail by a script") << mail << other << true << desktop;
    QTest::newRow("mail in a frame") << mail << link << false << desktop;
    // A web address with these same two values gives Engine; a scheme that the engine does not
    // show gives Nowhere instead.
    QTest::newRow("mail as a frame's source") << mail << other << false << nowhere;
    QTest::newRow("instant messenger") << QUrl(u"tencent://message/?uin=10000"_qs) << link << true << desktop;
    QTest::newRow("ftp") << QUrl(u"ftp://ftp.merovista.example/a.zip"_qs) << link << true << desktop;
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << other << true << engine;
    QTest::newRow("data") << QUrl(u"data:text/html,<p>1</p>"_qs) << other << true << engine;
    QTest::newRow("empty") << QUrl() << other << true << engine;
}

void TestNavigationRoute::route()
{
    QFETCH(QUrl, url);
    QFETCH(QWebEnginePage::NavigationType, type);
    QFETCH(bool, mainFrame);
    // QFETCH declares a local variable named after the column, which hides the slot of that name
    // in this body.
    QFETCH(NavigationRoute, route);
    QCOMPARE(RouteNavigation(url, type, mainFrame), route);
}

void TestNavigationRoute::handOverAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("handedOver");

    // The name holds a space and a #. fromLocalFile() keeps the # in the path, where a parsed
    // address would end the path there and take "1.pdf" for a fragment; the path must come back
    // whole and not encoded.
    const QString document = u"/opt/课件/data/《证券交易》 讲义 #1.pdf"_qs;
    QTest::newRow("local document") << QUrl::fromLocalFile(document) << document;
    // Anything but a local file is handed over fully encoded, each of these characters as its
    // three UTF-8 bytes: 下 becomes %E4%B8%8B.
    QTest::newRow("web download") << QUrl(u"http://www.merovista.example/下载?f=题库.zip"_qs)
                                  << u"http://www.merovista.example/%E4%B8%8B%E8%BD%BD?f=%E9%A2%98%E5%BA%93.zip"_qs;
    QTest::newRow("secure web download") << QUrl(u"https://www.merovista.example/a.rar"_qs)
                                         << u"https://www.merovista.example/a.rar"_qs;
    QTest::newRow("mail") << QUrl(u"mailto:reader@merovista.example?subject=课程"_qs)
                          << u"mailto:reader@merovista.example?subject=%E8%AF%BE%E7%A8%8B"_qs;
    QTest::newRow("instant messenger") << QUrl(u"tencent://message/?uin=10000"_qs)
                                       << u"tencent://message/?uin=10000"_qs;
    // The byte FF occurs in no UTF-8 text, so the name has no true form as a QString, and the
    // answer is empty.
    QTest::newRow("local document whose name is not text")
        << QUrl::fromEncoded("file:///opt/%E8%AF%BE%E4%BB%B6/data/%FF.pdf") << QString();
    // Decoded, the one name after /opt/data/ would become ../../etc/passwd and lead to
    // /etc/passwd, another file than the address names; the answer is empty.
    QTest::newRow("local document whose name has an encoded slash")
        << QUrl::fromEncoded("file:///opt/data/..%2F..%2Fetc%2Fpasswd") << QString();
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << QString();
    QTest::newRow("data a script made") << QUrl(u"data:text/plain,notes"_qs) << QString();
    QTest::newRow("blob a script made") << QUrl(u"blob:file:///0b5e0bd4-4f4e-4ea5-9d34-0e0a4a9d1bd7"_qs)
                                        << QString();

    // The file rule has found a name's letter case before: the name is
    // handed over as it comes, and no folder is listed for it.
    QTest::newRow("local document, as named") << QUrl::fromLocalFile(u"/nowhere/讲义.pdf"_qs) << u"/nowhere/讲义.pdf"_qs;
}

void TestNavigationRoute::handOverAddress()
{
    QFETCH(QUrl, url);
    QFETCH(QString, handedOver);
    // A null and an empty QString compare equal, so rows that expect QString() accept either.
    QCOMPARE(HandOverAddress(url), handedOver);
}

// A new window on one of these opens in the program, however it came.
void TestNavigationRoute::madeByPage_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("madeByPage");

    QTest::newRow("no address") << QUrl() << true;
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << true;
    QTest::newRow("data") << QUrl(u"data:text/html,<p>1</p>"_qs) << true;
    // The scheme is blob, although a file address follows it.
    QTest::newRow("blob") << QUrl(u"blob:file:///0b5e0bd4-4f4e-4ea5-9d34-0e0a4a9d1bd7"_qs) << true;
    QTest::newRow("web address") << QUrl(u"http://www.merovista.example/课程"_qs) << false;
    QTest::newRow("local page") << QUrl::fromLocalFile(u"/opt/课件/data/报考指南.htm"_qs) << false;
    QTest::newRow("mail") << QUrl(u"mailto:reader@merovista.example"_qs) << false;
}

void TestNavigationRoute::madeByPage()
{
    QFETCH(QUrl, url);
    QFETCH(bool, madeByPage);
    QCOMPARE(IsMadeByPage(url), madeByPage);
}

// What of the course's files a page may hand to the desktop: documents,
// judged by name, by first bytes and by mode.
void TestNavigationRoute::handedFile_data()
{
    QTest::addColumn<QString>("name");
    // The file's bytes; none where it is not there.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<HandedFile>("judged");

    const auto document = HandedFile::Document;
    const auto program = HandedFile::Program;
    // A null array, which handedFile() tells from an empty one: QByteArray("") would make a file
    // of no bytes.
    const QByteArray none;
    QTest::newRow("PDF") << u"讲义 第1讲.pdf"_qs << QByteArray("%PDF-1.4\n") << false << document;
    // The installer below has these same four bytes and is a Program, so here the name decides.
    QTest::newRow("Word document, named in capitals") << u"习题.DOC"_qs << QByteArray("\xD0\xCF\x11\xE0") << false << document;
    QTest::newRow("help file") << u"帮助.chm"_qs << QByteArray("ITSF") << false << document;
    QTest::newRow("archive") << u"资料.rar"_qs << QByteArray("Rar!") << false << document;
    QTest::newRow("film") << u"第1讲.wmv"_qs << QByteArray("\x30\x26\xB2\x75") << false << document;
    QTest::newRow("document not there, by its name") << u"缺.pdf"_qs << none << false << document;
    // The mode does not outweigh a document's name and bytes; it does decide for "start" below,
    // which has no suffix.
    QTest::newRow("document from a disc, which marks every file executable")
        << u"光盘讲义.pdf"_qs << QByteArray("%PDF-1.4\n") << true << document;
    QTest::newRow("desktop launcher") << u"run.desktop"_qs << QByteArray("[Desktop Entry]\n") << false << program;
    QTest::newRow("Windows program") << u"setup.exe"_qs << QByteArray("MZ") << false << program;
    QTest::newRow("installer, in capitals") << u"SETUP.MSI"_qs << QByteArray("\xD0\xCF\x11\xE0") << false << program;
    QTest::newRow("batch file") << u"start.bat"_qs << QByteArray("@echo off") << false << program;
    QTest::newRow("shell script") << u"install.sh"_qs << QByteArray("echo") << false << program;
    QTest::newRow("Python script") << u"tool.py"_qs << QByteArray("print()") << false << program;
    QTest::newRow("Java program") << u"练习.jar"_qs << QByteArray("PK\x03\x04") << false << program;
    // The literal is in two pieces because a hex escape takes every hex digit after it: in one
    // piece, the E would be read as part of \x7f.
    QTest::newRow("AppImage") << u"Viewer.AppImage"_qs << QByteArray("\x7f" "ELF") << false << program;
    QTest::newRow("playlist of Windows Media") << u"直播.asx"_qs << QByteArray("<asx>") << false << program;
    QTest::newRow("playlist of RealPlayer") << u"课程.ram"_qs << QByteArray("rtsp://") << false << program;
    QTest::newRow("playlist") << u"list.m3u"_qs << QByteArray("#EXTM3U") << false << program;
    QTest::newRow("launcher not there, by its name") << u"缺.desktop"_qs << none << false << program;
    // The first bytes outweigh the name: the first row's .pdf, which starts with %PDF, is a
    // Document.
    QTest::newRow("a program named as a document") << u"讲义.pdf"_qs << QByteArray("\x7f" "ELF\x02") << false << program;
    QTest::newRow("a script named as text") << u"说明.txt"_qs << QByteArray("#!/bin/sh\n") << false << program;
    QTest::newRow("executable file of no type") << u"start"_qs << QByteArray("echo") << true << program;
    QTest::newRow("file of no type") << u"readme"_qs << QByteArray("text") << false << HandedFile::Unknown;
    QTest::newRow("file of a type not known") << u"题库.xyz"_qs << QByteArray("data") << false << HandedFile::Unknown;
}

void TestNavigationRoute::handedFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, executable);
    QFETCH(HandedFile, judged);

    const QString path = m_dir.filePath(name);
    // The block ends before the file is judged, so QFile's destructor has flushed the bytes and
    // closed the file by then. Without bytes nothing is created, and the path leads nowhere.
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // The mode is set outright, 0644 or with the execute bits 0755, so that it does not hang
        // on the umask of whoever runs the test.
        const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(file.setPermissions(executable ? readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : readable));
    }
    QCOMPARE(JudgeHandedFile(path), judged);
}

// This main makes a QCoreApplication, which needs no display; QWebEnginePage serves here for its
// enum alone, and no page is made.
QTEST_GUILESS_MAIN(TestNavigationRoute)
#include "tst_navigationroute.moc"
