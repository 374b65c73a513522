/*
 * Turns a finished LinkFileCheck into one plain-text report: the path, the encoding and the table
 * of looked-up captions, then problems, notes and a verdict. Each finding becomes a row, with its
 * place from Where and its sentence from Describe, and Table lines the rows up. Text taken from
 * the checked file passes through Brief, and so through Shown, before it is printed. Widths are
 * counted in terminal columns, not in QString units, because a Chinese character takes two
 * columns.
 */
#include "LinkFileReport.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<std::pair<QString, QString>>;

// Keys and values longer than this many columns are shown cut, so that a
// row stays readable.
constexpr int kShownColumns = 72;

// Takes a whole code point, not a UTF-16 unit: the ranges from 0x1F300 on lie beyond what one
// QChar can hold.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

int CharWidth(char32_t c)
{
    // Marks are tested before the wide ranges because some lie inside them: the combining U+3099
    // falls in 0x3041 to 0x33FF, yet adds no column.
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    return IsWide(c) ? 2 : 1;
}

// Control and format characters shown as escapes: a value must not move the
// cursor, change colours or turn the text around in the maker's terminal.
QString Shown(QStringView text)
{
    QString shown;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (c == u'\t')
            shown += u"\\t"_s;
        else if (category == QChar::Other_Control || category == QChar::Other_Format)
            shown += u"\\u"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

// Shown, and cut to kShownColumns with an ellipsis.
QString Brief(QStringView text)
{
    // Escaped before it is measured, so that an escape counts with the six or more columns it
    // really takes.
    const QString shown = Shown(text);
    QString brief;
    int width = 0;
    for (const char32_t c : shown.toUcs4()) {
        width += CharWidth(c);
        // One column is kept for the ellipsis, so the result never exceeds 72. With 36 Chinese
        // characters the last one brings the width to 72, over 71, and 35 characters and the
        // ellipsis remain, 71 columns.
        if (width > kShownColumns - 1)
            return brief + u'…';
        brief += QString::fromUcs4(&c, 1);
    }
    return brief;
}

QString Quoted(QStringView text)
{
    return u'“' + Brief(text) + u'”';
}

// Rows of two columns, the first padded to the widest.
QString Table(const Rows &rows)
{
    // Padding is worked out by hand because QString's own justifying counts UTF-16 units. If the
    // widest left cell takes 10 columns, "栏目" takes 4 and gets 10 - 4 + 2 = 8 blanks; the widest
    // itself gets 2.
    int width = 0;
    for (const auto &row : rows)
        width = std::max(width, TerminalWidth(row.first));
    QString table;
    for (const auto &[left, right] : rows)
        table += u"  "_s + left + QString(width - TerminalWidth(left) + 2, u' ') + right + u'\n';
    return table;
}

QString EncodingLine(const LinkFileEncodingSniffer &encoding)
{
    using Reason = LinkFileEncodingSniffer::Reason;
    switch (encoding.reason()) {
    case Reason::ByteOrderMark:
        return u"UTF-8（文件以 UTF-8 的字节顺序标记 BOM 开头）"_s;
    case Reason::ValidUtf8:
        return u"UTF-8（没有 BOM，但全文都是有效的 UTF-8，且有中文等非 ASCII 字符）"_s;
    case Reason::AsciiOnly:
        return u"GBK（全文只有 ASCII 字符，按 GBK 和 UTF-8 读都一样）"_s;
    case Reason::NotUtf8:
        return u"GBK（第 %1 行有不是 UTF-8 的字节）"_s.arg(encoding.notUtf8Line());
    case Reason::Utf16LittleEndian:
        return u"UTF-16 小端（文件以字节顺序标记 FF FE 开头，记事本存为“Unicode”的就是这样）"_s;
    case Reason::Utf16BigEndian:
        return u"UTF-16 大端（文件以字节顺序标记 FE FF 开头，记事本存为“Unicode big endian”的就是这样）"_s;
    }
    return {};
}

QString SlipsText(CaptionSlips slips)
{
    const std::pair<CaptionSlip, QString> names[] = {
        {CaptionSlip::Width, u"全角、半角不同"_s},
        {CaptionSlip::Blanks, u"多了空白"_s},
        {CaptionSlip::Traditional, u"用了繁体字"_s},
        {CaptionSlip::Typo, u"有错字、多字或漏字"_s},
    };
    // Slips can be combined, and their texts come in the order of `names`, not of the flag values.
    // No slips give an empty string.
    QStringList texts;
    for (const auto &[slip, name] : names) {
        if (slips & slip)
            texts << name;
    }
    return texts.join(u'、');
}

// Reads just the fields that CheckLinkFile fills in for the finding's kind, so a new kind needs a
// case here and its fields set there. `encoding` matters only for the unit in which a cut value is
// measured.
QString Describe(const LinkFileFinding &f, LinkFileEncoding encoding)
{
    using Kind = LinkFileFinding::Kind;
    switch (f.kind) {
    case Kind::Missing:
        return u"找不到这个文件：没有它，点这些栏目都没有反应"_s;
    case Kind::NotAFile:
        return u"这不是普通文件（是文件夹或设备），程序不读它"_s;
    case Kind::CannotRead:
        return u"读不了这个文件：%1"_s.arg(f.detail);
    case Kind::BeyondLimit:
        return u"文件超过 8 MiB：程序只读前 8 MiB（到其中最后一个换行为止），后面的条目都找不到"_s;
    case Kind::NothingRead:
        return u"程序从这个文件里读不出 [kc] 节，点这些栏目都没有反应：编辑器里看得到条目的话，"
               "它就是存成了程序不读的编码，例如没有 BOM 的 UTF-16（记事本存“Unicode”时带 BOM）"_s;
    case Kind::NoKcSection: {
        // Stays empty when the file has entries but no section line; the message then tells the
        // maker to add one.
        QStringList sections;
        for (const QString &section : f.sections)
            sections << u'[' + Brief(section) + u']';
        const QString there = sections.isEmpty() ? u"条目前面要有一行 [kc]"_s
                                                 : u"文件里的节：%1"_s.arg(sections.join(u'、'));
        return u"文件里没有 [kc] 节（%1）：程序只读 [kc] 节里的条目，点这些栏目都没有反应"_s.arg(there);
    }
    case Kind::UnknownKey: {
        QString text = u"键%1不对应任何栏目"_s.arg(Quoted(f.key));
        // Comes before the test of `meant`, which is also set for a fixed item, but without slips
        // to describe.
        if (f.fixedAction)
            return text + u"：栏目%1有固定的动作，点它不查 kc.dll"_s.arg(Quoted(f.meant));
        if (f.meant.isEmpty())
            return text + u"，也没有相近的栏目"_s;
        return text + u"，可能想写%1（%2）"_s.arg(Quoted(f.meant), SlipsText(f.slips));
    }
    case Kind::CutValue:
        if (encoding == LinkFileEncoding::Utf16)
            return u"键%1的值有 %2 个 UTF-16 单元，程序只取前 2047 个"_s.arg(Quoted(f.key)).arg(f.size);
        return u"键%1的值有 %2 字节，程序只取前 2047 字节"_s.arg(Quoted(f.key)).arg(f.size);
    case Kind::RepeatedKey:
        return u"键%1重复：程序用第 %2 行的值，这一行不起作用"_s.arg(Quoted(f.key)).arg(f.winningLine);
    case Kind::OutsideSection: {
        // `laterKc` goes first because such a finding has its section name set too, and "在 [kc]
        // 节里" would contradict the rest of the sentence.
        const QString where = f.laterKc ? u"在第二个 [kc] 节里"_s
            : f.section                 ? u"在 [%1] 节里"_s.arg(Brief(*f.section))
                                        : u"在所有节之前"_s;
        return u"%1=%2 %3，不在 [kc] 节里，程序不读"_s.arg(Quoted(f.key), Quoted(f.value), where);
    }
    case Kind::NoFileBeside:
        return u"键%1的值%2是程序旁边的文件 %3，那里没有这个文件（网址要写上 http:// 这样的协议）"_s.arg(
            Quoted(f.key), Quoted(f.value), Brief(f.target));
    case Kind::WindowsPath:
        return u"键%1的值%2是 Windows 的路径（有盘符或以 \\ 开头），这里打不开："
               "请写成程序旁边的相对路径，如 data\\讲义\\第1章.pdf"_s.arg(Quoted(f.key), Quoted(f.value));
    case Kind::NoTarget:
        return u"键%1的值%2是不存在的文件"_s.arg(Quoted(f.key), Quoted(f.value));
    }
    return {};
}

QString Where(const LinkFileFinding &f)
{
    return f.line > 0 ? u"第 %1 行"_s.arg(f.line) : u"整个文件"_s;
}

QString Findings(const LinkFileCheck &check, bool problems)
{
    // Keeps the order of `check.findings`, so whole-file findings stay ahead of those with a line.
    // With no rows the heading is dropped as well.
    Rows rows;
    for (const LinkFileFinding &f : check.findings) {
        if (f.isProblem() == problems)
            rows.append({Where(f), Describe(f, check.encoding.encoding())});
    }
    if (rows.isEmpty())
        return {};
    const QString heading = problems ? u"\n问题（%1 处，要改）：\n"_s : u"\n提醒（%1 处，请看一下）：\n"_s;
    return heading.arg(rows.size()) + Table(rows);
}

} // namespace

int TerminalWidth(QStringView text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4())
        width += CharWidth(c);
    return width;
}

QString LinkFileReport(const LinkFileCheck &check)
{
    using Kind = LinkFileFinding::Kind;
    QString report = u"检查文件：%1\n"_s.arg(Shown(check.path));
    // After any of these three the file was not read to its end, so an encoding or a table of
    // links would tell the maker nothing reliable.
    const bool read = std::none_of(check.findings.begin(), check.findings.end(), [](const LinkFileFinding &f) {
        return f.kind == Kind::Missing || f.kind == Kind::NotAFile || f.kind == Kind::CannotRead;
    });
    if (read) {
        report += u"编码：%1\n"_s.arg(EncodingLine(check.encoding));
        const auto linked = std::count_if(check.targets.begin(), check.targets.end(),
                                          [](const auto &target) { return !target.second.isEmpty(); });
        report += u"\n点击时查 kc.dll 的栏目共 %1 个，其中 %2 个有链接（没有链接的栏目点了没有反应，标题栏目通常如此）：\n"_s
                      .arg(check.targets.size())
                      .arg(linked);
        // The headings are an ordinary row, so their width counts towards the padding too.
        Rows rows{{u"栏目"_s, u"打开"_s}};
        for (const auto &[caption, target] : check.targets)
            rows.append({caption, target.isEmpty() ? u"（无）"_s : Brief(target)});
        report += Table(rows);
    }
    report += Findings(check, true) + Findings(check, false);
    // Notes are left out of the count, so a file with notes alone gets the verdict of no problems,
    // in step with hasProblems() and the exit status.
    const auto problems = std::count_if(check.findings.begin(), check.findings.end(),
                                        [](const LinkFileFinding &f) { return f.isProblem(); });
    report += problems > 0 ? u"\n结论：有 %1 处问题。\n"_s.arg(problems) : u"\n结论：没有问题。\n"_s;
    return report;
}
