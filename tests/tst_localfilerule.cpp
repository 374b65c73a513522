// Which local files a page may read: the answer to each of its requests for
// a file: address, for a program folder with links that lead out of it and
// into it.
#include "LocalFileRule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(LocalFileAnswer::Kind)

class TestLocalFileRule final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answer_data();
    void answer();

private:
    // "%P" stands for the program's folder, "%O" for a folder outside it.
    QString expanded(QString path) const
    {
        return path.replace(u"%P"_qs, m_program).replace(u"%O"_qs, m_outside);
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
                                m_outside + u"/secret.txt"_qs, root + u"/课件-旧/page.htm"_qs}) {
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(m_outside, m_program + u"/data/home"_qs));
    QVERIFY(QFile::link(m_outside + u"/secret.txt"_qs, m_program + u"/data/secret.txt"_qs));
    QVERIFY(QFile::link(m_program + u"/data"_qs, m_outside + u"/course-data"_qs));
}

void TestLocalFileRule::answer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<LocalFileAnswer::Kind>("kind");
    QTest::addColumn<QString>("redirect");

    using Kind = LocalFileAnswer::Kind;
    const auto row = [](const char *name, const QString &path, Kind kind, const QString &redirect = {},
                        const QString &host = {}) -> QTestData & {
        return QTest::newRow(name) << host << path << kind << redirect;
    };
    row("a page of the course", u"%P/data/报考指南.htm"_qs, Kind::Serve);
    row("a picture in another letter case", u"%P/DATA/Images/LOGO.GIF"_qs, Kind::Redirect,
        u"%P/data/images/logo.gif"_qs);
    row("the program's folder itself", u"%P"_qs, Kind::Serve);
    row("a missing file inside", u"%P/data/没有.htm"_qs, Kind::Serve);
    row("a missing file in a missing folder inside", u"%P/data/nowhere/没有.htm"_qs, Kind::Serve);
    row("a file outside", u"%O/secret.txt"_qs, Kind::Refuse);
    row("a missing file outside", u"%O/missing.txt"_qs, Kind::Refuse);
    row("a folder beside it whose name begins as its own", u"%P-旧/page.htm"_qs, Kind::Refuse);
    row("the root", u"/"_qs, Kind::Refuse);
    row("a link inside to a file outside", u"%P/data/secret.txt"_qs, Kind::Refuse);
    row("a link inside to a folder outside", u"%P/data/home/secret.txt"_qs, Kind::Refuse);
    row("a link inside to a folder outside, in another letter case", u"%P/data/HOME/SECRET.TXT"_qs, Kind::Refuse);
    row("a link inside to a folder outside, a missing file", u"%P/data/home/missing.txt"_qs, Kind::Refuse);
    row("dot-dot out of the folder", u"%P/data/../../home/secret.txt"_qs, Kind::Refuse);
    row("a link outside that leads in", u"%O/course-data/报考指南.htm"_qs, Kind::Serve);
    row("localhost", u"%P/data/报考指南.htm"_qs, Kind::Serve, {}, u"localhost"_qs);
    row("localhost, in another letter case", u"%P/data/images/Logo.gif"_qs, Kind::Redirect,
        u"%P/data/images/logo.gif"_qs, u"localhost"_qs);
    row("another machine", u"%P/data/报考指南.htm"_qs, Kind::Refuse, {}, u"fileserver"_qs);
    row("another machine, in another letter case", u"%P/data/images/Logo.gif"_qs, Kind::Refuse, {},
        u"fileserver"_qs);
}

void TestLocalFileRule::answer()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(LocalFileAnswer::Kind, kind);
    QFETCH(QString, redirect);

    QUrl url = QUrl::fromLocalFile(expanded(path));
    url.setHost(host);
    const LocalFileAnswer answer = AnswerLocalFile(url, m_program);
    QCOMPARE(answer.kind, kind);
    QUrl redirected;
    if (!redirect.isEmpty()) {
        redirected = QUrl::fromLocalFile(expanded(redirect));
        redirected.setHost(host);
    }
    QCOMPARE(answer.redirect, redirected);
}

QTEST_GUILESS_MAIN(TestLocalFileRule)
#include "tst_localfilerule.moc"
