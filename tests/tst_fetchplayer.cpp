// The player's fetch without the network: the package's tarball a build
// kept is taken once its integrity is the pinned one, and npm is never
// asked; another tarball is refused and lays out nothing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestFetchPlayer final : public QObject
{
    Q_OBJECT

private slots:
    void givenTarball_data();
    void givenTarball();
};

void TestFetchPlayer::givenTarball_data()
{
    QTest::addColumn<bool>("altered");

    QTest::newRow("the pinned package") << false;
    QTest::newRow("another package") << true;
}

void TestFetchPlayer::givenTarball()
{
    QFETCH(bool, altered);
    QTemporaryDir work;
    const QDir dir(work.path());
    const QString tarball = dir.filePath(u"下载/ruffle.tgz"_qs);
    QVERIFY(dir.mkpath(u"下载"_qs));
    QVERIFY(QFile::copy(QStringLiteral(PLAYER_TARBALL), tarball));
    if (altered) {
        QFile file(tarball);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("\n"), 1);
    }
    // An npm first on PATH that only says that it was asked.
    QVERIFY(dir.mkpath(u"bin"_qs));
    QFile npm(dir.filePath(u"bin/npm"_qs));
    QVERIFY(npm.open(QIODevice::WriteOnly));
    npm.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/asked\"\nexit 1\n");
    npm.close();
    QVERIFY(npm.setPermissions(npm.permissions() | QFile::ExeOwner));

    QProcess fetch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PATH"_qs, dir.filePath(u"bin"_qs) + u':' + environment.value(u"PATH"_qs));
    fetch.setProcessEnvironment(environment);
    fetch.setProcessChannelMode(QProcess::ForwardedChannels);
    fetch.start(QStringLiteral(FETCH_PLAYER),
                {u"--tarball"_qs, tarball, dir.filePath(u"fetched"_qs), u"ruffle.js"_qs, u"LICENSE_MIT"_qs});
    QVERIFY(fetch.waitForFinished(60'000));
    QCOMPARE(fetch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(fetch.exitCode() == 0, !altered);
    QVERIFY(!QFile::exists(dir.filePath(u"bin/asked"_qs)));
    for (const QString &file : {u"ruffle.js"_qs, u"LICENSE_MIT"_qs, u"player.tgz"_qs})
        QCOMPARE(QFile::exists(dir.filePath(u"fetched/"_qs + file)), !altered);
}

QTEST_GUILESS_MAIN(TestFetchPlayer)
#include "tst_fetchplayer.moc"
