/*
 * Turns the checker's command line into an exit status and the text to print. Help and usage
 * errors return before a file is looked at. Otherwise one path is settled on, CheckLinkFile
 * collects the findings for it, and the same check gives both the status and the report.
 */
#include "LinkCheckCommand.h"

#include "CourseLinkFile.h"
#include "LinkFileCheck.h"
#include "LinkFileReport.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString Help(const QString &programName)
{
    return uR"(用法：%1 [课件文件夹或文件]

检查课件文件夹里的课程链接文件 kc.dll：用课件程序自己的读法读它，列出目录树中
点击时查 kc.dll 的栏目各自打开什么，并指出写错的地方。
不给参数时检查当前文件夹里的 kc.dll；给的是文件夹，检查其中的 kc.dll；给的是
文件，检查这个文件。文件名的大小写不论（KC.DLL 也算），和课件程序找它一样。

kc.dll 可以存成 GBK、UTF-8（有没有 BOM 都行）或带 BOM 的 UTF-16（记事本的
“Unicode”）；每个值最多 2047 字节（UTF-16 里是 2047 个单元），程序只读文件的
前 8 MiB。

退出状态：
  0  没有问题（没有链接的栏目不算问题）
  1  有问题：键不对应任何栏目、值超过 2047 字节被截断、键重复、相对路径指向不存在
     的文件、Windows 路径、没有 [kc] 节、文件读不了或超过 8 MiB
  2  参数不对

选项：
  -h, --help  显示这段说明
)"_s.arg(programName);
}

LinkCheckRun UsageError(const QString &programName, const QString &what)
{
    return {LinkCheckRun::Usage, u"%1：%2\n用“%1 --help”查看用法。\n"_s.arg(programName, what)};
}

} // namespace

LinkCheckRun RunLinkCheck(const QString &programName, const QStringList &arguments,
                          const QStringList &treeCaptions)
{
    QStringList paths;
    bool options = true;
    // Once "--" has been seen, an argument that starts with a dash is a path, so "-- -h" names a
    // file called "-h". A lone "-" is a path as well.
    for (const QString &argument : arguments) {
        if (options && (argument == u"-h" || argument == u"--help"))
            return {LinkCheckRun::Fine, Help(programName)};
        if (options && argument == u"--")
            options = false;
        else if (options && argument.startsWith(u'-') && argument != u"-")
            return UsageError(programName, u"不认识的选项“%1”"_s.arg(argument));
        else
            paths << argument;
    }
    // Counted only after the loop, so "a b --help" still shows the help.
    if (paths.size() > 1)
        return UsageError(programName, u"只能检查一个文件夹或文件"_s);

    const QFileInfo given(paths.value(0, u"."_s));
    const QString file = given.isDir() ? CourseLinkFileIn(given.absoluteFilePath() + u'/')
                                       : given.absoluteFilePath();
    const LinkFileCheck check = CheckLinkFile(QDir::cleanPath(file), treeCaptions);
    return {check.hasProblems() ? LinkCheckRun::Problems : LinkCheckRun::Fine, LinkFileReport(check)};
}
