#include "LinkFileCheck.h"

#include "CourseLinkFile.h"
#include "CourseLinkTarget.h"
#include "LineReader.h"
#include "LinkFileSyntax.h"
#include "NavActions.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Captions as the file's keys, in one encoding.
struct EncodedCaption
{
    QString caption;
    QByteArray key;
};

QList<EncodedCaption> Encoded(const QStringList &captions, LinkFileEncoding encoding)
{
    QList<EncodedCaption> encoded;
    for (const QString &caption : captions) {
        if (std::optional<QByteArray> key = LinkFileKey(caption, encoding))
            encoded.append({caption, *std::move(key)});
    }
    return encoded;
}

const EncodedCaption *Matching(const QList<EncodedCaption> &captions, QByteArrayView key,
                              LinkFileEncoding encoding)
{
    const auto found = std::find_if(captions.begin(), captions.end(), [&](const EncodedCaption &caption) {
        return LinkFileName(caption.key, encoding).matches(key);
    });
    return found == captions.end() ? nullptr : &*found;
}

// Walks the file's lines once its encoding is known, and notes what is amiss
// in each.
class LineCheck final
{
public:
    // `folder`, with its trailing '/', is where the program would lie.
    LineCheck(LinkFileCheck &check, const QStringList &lookedUp, const QStringList &fixed, const QString &folder)
        : m_check(check), m_encoding(check.encoding.encoding()), m_lookedUp(lookedUp),
          m_lookedUpKeys(Encoded(lookedUp, m_encoding)), m_fixedKeys(Encoded(fixed, m_encoding)), m_folder(folder)
    {
    }

    void take(QByteArrayView text)
    {
        ++m_lineNumber;
        const QByteArrayView read = m_lines.take(text);
        m_nul = m_nul || read.contains('\0');
        const LinkFileLine line = ParseLinkFileLine(read, m_encoding);
        if (line.kind == LinkFileLine::Kind::Section)
            enterSection(line.name);
        else if (line.kind == LinkFileLine::Kind::Entry)
            checkEntry(line);
        m_readAny = m_readAny || line.kind != LinkFileLine::Kind::Other;
    }

    // Once every line is taken: what is amiss with the file as a whole, when
    // no click can find anything in it. Text in an encoding the program does
    // not read, such as UTF-16 without its byte-order mark, yields no line
    // at all, or lines with NUL bytes in them, which no text file holds.
    std::optional<LinkFileFinding> wholeFileFinding() const
    {
        if (m_seenKc)
            return std::nullopt;
        if (!m_readAny || m_nul)
            return LinkFileFinding(LinkFileFinding::Kind::NothingRead);
        LinkFileFinding noKc(LinkFileFinding::Kind::NoKcSection);
        noKc.sections = m_sections;
        return noKc;
    }

private:
    enum class Place { BeforeSections, FirstKc, OtherSection, LaterKc };

    void enterSection(QByteArrayView name)
    {
        if (LinkFileName("kc", m_encoding).matches(name)) {
            m_place = m_seenKc ? Place::LaterKc : Place::FirstKc;
            m_seenKc = true;
        } else {
            m_place = Place::OtherSection;
        }
        m_section = DecodeLinkFileText(name, m_encoding);
        m_sections.append(m_section);
    }

    LinkFileFinding finding(LinkFileFinding::Kind kind, const LinkFileLine &line) const
    {
        LinkFileFinding found(kind, m_lineNumber);
        found.key = DecodeLinkFileText(line.name, m_encoding);
        found.value = DecodeLinkFileText(CutToValueLimit(line.value(), m_encoding), m_encoding);
        return found;
    }

    void checkEntry(const LinkFileLine &line)
    {
        using Kind = LinkFileFinding::Kind;
        if (m_place != Place::FirstKc) {
            LinkFileFinding outside = finding(Kind::OutsideSection, line);
            if (m_place != Place::BeforeSections)
                outside.section = m_section;
            outside.laterKc = m_place == Place::LaterKc;
            m_check.findings.append(outside);
            return;
        }

        const auto earlier = std::find_if(m_keys.cbegin(), m_keys.cend(), [&](const auto &seen) {
            return LinkFileName(seen.first, m_encoding).matches(line.name);
        });
        const bool repeated = earlier != m_keys.cend();
        if (repeated) {
            LinkFileFinding again = finding(Kind::RepeatedKey, line);
            again.winningLine = earlier->second;
            m_check.findings.append(again);
        } else {
            m_keys.append({line.name.toByteArray(), m_lineNumber});
        }

        const bool known = Matching(m_lookedUpKeys, line.name, m_encoding) != nullptr;
        if (!known) {
            LinkFileFinding unknown = finding(Kind::UnknownKey, line);
            if (const EncodedCaption *fixed = Matching(m_fixedKeys, line.name, m_encoding)) {
                unknown.meant = fixed->caption;
                unknown.fixedAction = true;
            } else if (const auto likely = LikelyMeantCaption(unknown.key, m_lookedUp)) {
                unknown.meant = likely->caption;
                unknown.slips = likely->slips;
            }
            m_check.findings.append(unknown);
        }

        const QByteArrayView value = line.value();
        if (const qsizetype size = ValueSize(value, m_encoding); size > CourseLinkValueLimit) {
            LinkFileFinding cut = finding(Kind::CutValue, line);
            cut.size = size;
            m_check.findings.append(cut);
        }

        if (!known || repeated)
            return;
        checkTarget(line);
    }

    // What a click hands over: the program hands a relative path over as the
    // file beside it, which here is the file beside the checked one.
    void checkTarget(const LinkFileLine &line)
    {
        using Kind = LinkFileFinding::Kind;
        const QString value = DecodeLinkFileText(CutToValueLimit(line.value(), m_encoding), m_encoding);
        const QString target = CourseLinkTarget(value, m_folder);
        switch (ClassifyCourseLinkValue(value)) {
        case CourseLinkValue::Empty:
        case CourseLinkValue::Address:
            break;
        case CourseLinkValue::WindowsPath:
            m_check.findings.append(finding(Kind::WindowsPath, line));
            break;
        case CourseLinkValue::AbsolutePath:
            if (!QFileInfo::exists(target))
                m_check.findings.append(finding(Kind::NoTarget, line));
            break;
        case CourseLinkValue::RelativePath:
            if (!QFileInfo::exists(target)) {
                LinkFileFinding missing = finding(Kind::NoFileBeside, line);
                missing.target = target;
                m_check.findings.append(missing);
            }
            break;
        }
    }

    LinkFileCheck &m_check;
    const LinkFileEncoding m_encoding;
    const QStringList &m_lookedUp;
    const QList<EncodedCaption> m_lookedUpKeys;
    const QList<EncodedCaption> m_fixedKeys;
    const QString m_folder;
    // Hands the lines over as the grammar reads them: the first without its
    // byte-order mark, UTF-16 in UTF-8.
    LinkFileEncodingSniffer m_lines;
    qsizetype m_lineNumber = 0;
    Place m_place = Place::BeforeSections;
    bool m_seenKc = false;
    // Whether any line is a section or an entry, and whether one holds a NUL.
    bool m_readAny = false;
    bool m_nul = false;
    QString m_section;
    QStringList m_sections;
    // Each key of the first [kc] section, with the line that gave it first.
    QList<std::pair<QByteArray, qsizetype>> m_keys;
};

} // namespace

bool LinkFileCheck::hasProblems() const
{
    return std::any_of(findings.begin(), findings.end(), [](const LinkFileFinding &f) { return f.isProblem(); });
}

LinkFileCheck CheckLinkFile(const QString &path, const QStringList &treeCaptions)
{
    using Kind = LinkFileFinding::Kind;
    LinkFileCheck check;
    check.path = path;
    QStringList lookedUp;
    QStringList fixed;
    for (const QString &caption : treeCaptions) {
        const bool looksUp = ResolveTreeAction(caption).kind == ActionKind::LookupLink;
        (looksUp ? lookedUp : fixed).append(caption);
        if (looksUp)
            check.targets.append({caption, ReadCourseLink(path, caption)});
    }

    const QFileInfo info(path);
    if (!info.exists()) {
        check.findings.append(LinkFileFinding(Kind::Missing));
        return check;
    }
    if (!info.isFile()) {
        check.findings.append(LinkFileFinding(Kind::NotAFile));
        return check;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        LinkFileFinding unreadable(Kind::CannotRead);
        unreadable.detail = file.errorString();
        check.findings.append(unreadable);
        return check;
    }

    // The encoding takes the whole file; then its lines are read again in it.
    LineReader sniffed(file, CourseLinkFileLimit);
    while (const std::optional<QByteArrayView> line = sniffed.next())
        check.encoding.take(*line);
    if (sniffed.failed() || !file.seek(0)) {
        LinkFileFinding unreadable(Kind::CannotRead);
        unreadable.detail = file.errorString();
        check.findings.append(unreadable);
        return check;
    }
    if (sniffed.stoppedAtLimit())
        check.findings.append(LinkFileFinding(Kind::BeyondLimit));

    LineCheck lineCheck(check, lookedUp, fixed, info.absolutePath() + u'/');
    LineReader lines(file, CourseLinkFileLimit);
    while (const std::optional<QByteArrayView> line = lines.next())
        lineCheck.take(*line);
    if (const std::optional<LinkFileFinding> whole = lineCheck.wholeFileFinding()) {
        const auto lineFindings = std::find_if(check.findings.cbegin(), check.findings.cend(),
                                               [](const LinkFileFinding &f) { return f.line > 0; });
        check.findings.insert(lineFindings, *whole);
    }
    return check;
}
