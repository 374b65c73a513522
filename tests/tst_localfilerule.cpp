// Which local files a page may read: the answer to each of its requests for
// a file: address, for a program folder with links that lead out of it and
// into it, some of them named in bytes that are not text.
#include "LocalFileRule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LocalFileAnswer::Kind)

class TestLocalFileRule final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answer_data();
    void answer();

private:
    // An address as the engine asks for it: "{P}" stands for the program's
    // folder, "{O}" for a folder outside it, the rest is the encoded path.
    QUrl expanded(const QString &host, QByteArray path) const
    {
        path.replace("{P}", QUrl::toPercentEncoding(m_program, "/"))
            .replace("{O}", QUrl::toPercentEncoding(m_outside, "/"));
        return QUrl::fromEncoded("file://" + host.toUtf8() + path, QUrl::StrictMode);
    }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_outside;
};

void TestLocalFileRule::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString root = QFileInfo(m_dir.path()).canonicalFilePath();
    m_program = root + u"/课件"_qs;
    m_outside = root + u"/home"_qs;
    for (const QString &folder : {m_program + u"/data/images"_qs, m_outside, root + u"/课件-旧"_qs})
        QVERIFY(QDir().mkpath(folder));
    for (const QString &file : {m_program + u"/data/报考指南.htm"_qs, m_program + u"/data/images/logo.gif"_qs,
                                m_outside + u"/secret.txt"_qs, root + u"/课件-旧/page.htm"_qs,
                                m_program + u"/data/a\\b.htm"_qs}) {
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(m_outside, m_program + u"/data/home"_qs));
    QVERIFY(QFile::link(m_outside + u"/secret.txt"_qs, m_program + u"/data/secret.txt"_qs));
    QVERIFY(QFile::link(m_program + u"/data"_qs, m_outside + u"/course-data"_qs));
    QVERIFY(QFile::link(m_outside + u"/not-yet"_qs, m_program + u"/data/dangling"_qs));
    QVERIFY(QFile::link(m_outside + u"/not-yet/"_qs, m_program + u"/data/dangling-folder"_qs));
    // Names that are not text, as archives made elsewhere carry them: one
    // byte that no text decodes, and the same name with a letter in it.
    const QByteArray data = QFile::encodeName(m_program + u"/data/"_qs);
    QVERIFY(::symlink("/", data + "\xff") == 0);
    QVERIFY(::symlink(QFile::encodeName(m_outside), data + "Out\xfe") == 0);
    QVERIFY(::close(::open(data + "page\xfd.htm", O_CREAT | O_WRONLY, 0644)) == 0);
}

// The folder's own removal reads names as text, and cannot name these.
void TestLocalFileRule::cleanupTestCase()
{
    const QByteArray data = QFile::encodeName(m_program + u"/data/"_qs);
    for (const char *name : {"\xff", "Out\xfe", "page\xfd.htm"})
        QVERIFY(::unlink(data + name) == 0);
}

void TestLocalFileRule::answer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<LocalFileAnswer::Kind>("kind");
    QTest::addColumn<QByteArray>("redirect");

    using Kind = LocalFileAnswer::Kind;
    const auto row = [](const char *name, const QByteArray &path, Kind kind, const QByteArray &redirect = {},
                        const QString &host = {}) -> QTestData & {
        return QTest::newRow(name) << host << path << kind << redirect;
    };
    const QByteArray guide = QUrl::toPercentEncoding(u"报考指南.htm"_qs);
    row("a page of the course", "{P}/data/" + guide, Kind::Serve);
    row("a picture in another letter case", "{P}/DATA/Images/LOGO.GIF", Kind::Redirect, "{P}/data/images/logo.gif");
    row("the program's folder itself", "{P}", Kind::Serve);
    row("a missing file inside", "{P}/data/missing.htm", Kind::Serve);
    row("a missing file in a missing folder inside", "{P}/data/nowhere/missing.htm", Kind::Serve);
    row("a file outside", "{O}/secret.txt", Kind::Refuse);
    row("a missing file outside", "{O}/missing.txt", Kind::Refuse);
    row("a folder beside it whose name begins as its own", "{P}-" + QUrl::toPercentEncoding(u"旧"_qs) + "/page.htm",
        Kind::Refuse);
    row("the root", "/", Kind::Refuse);
    row("a link inside to a file outside", "{P}/data/secret.txt", Kind::Refuse);
    row("a link inside to a folder outside", "{P}/data/home/secret.txt", Kind::Refuse);
    // Served to fail as missing: the search lists no folder outside.
    row("a link inside to a folder outside, in another letter case", "{P}/data/HOME/SECRET.TXT", Kind::Serve);
    row("a link inside to a folder outside, a missing file", "{P}/data/home/missing.txt", Kind::Refuse);
    row("dot-dot out of the folder", "{P}/data/../../home/secret.txt", Kind::Refuse);
    row("a link outside that leads in", "{O}/course-data/" + guide, Kind::Serve);
    row("a link that leads nowhere", "{P}/data/dangling", Kind::Refuse);
    row("a link that leads nowhere, a file below it", "{P}/data/dangling-folder/secret.txt", Kind::Refuse);
    row("a name not text, a link to the root", "{P}/data/%FF/etc/passwd", Kind::Refuse);
    row("a name not text, the link itself", "{P}/data/%FF", Kind::Refuse);
    // Served to fail as missing: a name that is not text is not searched for.
    row("a name not text, a link outside in another letter case", "{P}/data/OUT%FE/secret.txt", Kind::Serve);
    row("a name not text, a page inside", "{P}/data/page%FD.htm", Kind::Serve);
    row("a name not text, missing inside", "{P}/data/missing%FC.htm", Kind::Serve);
    // A Flash 5 movie's GBK name of "报考指南.htm", which the player reads
    // as Windows-1252.
    const QByteArray misread = QUrl::toPercentEncoding(u"±¨¿¼Ö¸ÄÏ.htm"_qs);
    row("a Flash 5 movie's GBK name", "{P}/data/" + misread, Kind::Redirect, "{P}/data/" + guide);
    row("a Flash 5 movie's GBK name, in another letter case", "{P}/DATA/" + misread, Kind::Redirect, "{P}/data/" + guide);
    row("a Latin name that is no GBK, missing", "{P}/data/caf%C3%A9.htm", Kind::Serve);
    row("an encoded slash", "{P}/data/..%2F..%2Fhome/secret.txt", Kind::Refuse);
    row("an encoded slash in capitals", "{P}/data%2fimages/logo.gif", Kind::Refuse);
    row("an encoded NUL", "{P}/data/secret.txt%00.htm", Kind::Refuse);
    row("a backslash is part of a name", "{P}/data/a%5Cb.htm", Kind::Serve);
    row("backslashes do not climb", "{P}/data/..%5C..%5Chome%5Csecret.txt", Kind::Serve);
    row("localhost", "{P}/data/" + guide, Kind::Serve, {}, u"localhost"_qs);
    row("localhost, in another letter case", "{P}/data/images/Logo.gif", Kind::Redirect, "{P}/data/images/logo.gif",
        u"localhost"_qs);
    row("another machine", "{P}/data/" + guide, Kind::Refuse, {}, u"fileserver"_qs);
    row("another machine, in another letter case", "{P}/data/images/Logo.gif", Kind::Refuse, {}, u"fileserver"_qs);
}

void TestLocalFileRule::answer()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, path);
    QFETCH(LocalFileAnswer::Kind, kind);
    QFETCH(QByteArray, redirect);

    const QUrl url = expanded(host, path);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    const LocalFileAnswer answer = AnswerLocalFile(url, m_program);
    QCOMPARE(answer.kind, kind);
    QCOMPARE(answer.redirect, redirect.isEmpty() ? QUrl() : expanded(host, redirect));
}

QTEST_GUILESS_MAIN(TestLocalFileRule)
#include "tst_localfilerule.moc"
