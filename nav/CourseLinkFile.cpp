#include "CourseLinkFile.h"

#include "AppPath.h"
#include "LineReader.h"
#include "LinkFileEncoding.h"
#include "LinkFileSyntax.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The value of one key in the first "kc" section, as the text reads in one
// encoding. The lines go to a search for each encoding the text may turn out
// to have, so the file is read once.
class KeySearch final
{
public:
    KeySearch(QStringView caption, LinkFileEncoding encoding)
        : m_key(LinkFileKey(caption, encoding)), m_encoding(encoding),
          m_keyName(m_key ? QByteArrayView(*m_key) : QByteArrayView(), encoding), m_sectionName("kc", encoding),
          m_done(!m_key)
    {
    }
    Q_DISABLE_COPY_MOVE(KeySearch)

    bool isDone() const { return m_done; }
    QString value() const { return m_value; }

    void take(QByteArrayView text)
    {
        const LinkFileLine line = ParseLinkFileLine(text, m_encoding);
        if (line.kind == LinkFileLine::Kind::Section) {
            // Only the first "kc" section counts.
            m_done = m_inSection;
            m_inSection = m_sectionName.matches(line.name);
        } else if (m_inSection && line.kind == LinkFileLine::Kind::Entry && m_keyName.matches(line.name)) {
            m_value = DecodeLinkFileText(CutToValueLimit(line.value, m_encoding), m_encoding);
            m_done = true;
        }
    }

private:
    const std::optional<QByteArray> m_key;
    const LinkFileEncoding m_encoding;
    // Views of m_key and of a literal.
    const LinkFileName m_keyName;
    const LinkFileName m_sectionName;
    bool m_done;
    bool m_inSection = false;
    QString m_value;
};

} // namespace

QString ReadCourseLink(const QString &filePath, const QString &caption)
{
    // A FIFO or device could block or never end, and a folder holds no text.
    if (!QFileInfo(filePath).isFile())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    LineReader lines(file, CourseLinkFileLimit);
    return ReadCourseLink(lines, caption);
}

QString ReadCourseLink(LineReader &lines, const QString &caption)
{
    LinkFileEncodingSniffer sniffer;
    KeySearch gbk(caption, LinkFileEncoding::Gbk);
    KeySearch utf8(caption, LinkFileEncoding::Utf8);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        const QByteArrayView text = sniffer.take(*line);
        if (!gbk.isDone() && sniffer.mayBeGbk())
            gbk.take(text);
        if (!utf8.isDone() && sniffer.mayBeUtf8())
            utf8.take(text);
        // A GBK file, told by its first non-UTF-8 line, is read no further
        // than the original read it; a UTF-8 one to its end (or the limit).
        if (sniffer.isSettled() && (sniffer.encoding() == LinkFileEncoding::Gbk ? gbk : utf8).isDone())
            break;
    }
    return (sniffer.encoding() == LinkFileEncoding::Gbk ? gbk : utf8).value();
}

QString LookupCourseLink(const QString &caption)
{
    return ReadCourseLink(GetAppPath() + QStringLiteral("kc.dll"), caption);
}
