#include "CaptionSlips.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// The traditional forms of the captions' characters, where they differ.
const QHash<QChar, QChar> &SimplifiedOfTraditional()
{
    static const QHash<QChar, QChar> table = [] {
        const QString traditional = QStringLiteral(
            "報導線訂購輔課資選過證場礎識網發與銷講視頻題歷曆擬試詳庫關習冊點載專規會員務詢聯係繫們");
        const QString simplified = QStringLiteral(
            "报导线订购辅课资选过证场础识网发与销讲视频题历历拟试详库关习册点载专规会员务询联系系们");
        QHash<QChar, QChar> pairs;
        for (qsizetype i = 0; i < traditional.size(); ++i)
            pairs.insert(traditional[i], simplified[i]);
        return pairs;
    }();
    return table;
}

QChar HalfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return QChar(char16_t(u - 0xFEE0));
    switch (u) {
    case u'\u3000':
        return u' ';
    case u'《':
    case u'〈':
        return u'<';
    case u'》':
    case u'〉':
        return u'>';
    case u'【':
    case u'〔':
        return u'[';
    case u'】':
    case u'〕':
        return u']';
    case u'“':
    case u'”':
        return u'"';
    case u'‘':
    case u'’':
        return u'\'';
    default:
        return c;
    }
}

constexpr std::array kForgiven{CaptionSlip::Traditional, CaptionSlip::Width, CaptionSlip::Blanks};

// The text with the slips in `forgiven` undone, so that a caption and a key
// that differ only by them come out equal.
QString Forgiving(QStringView text, CaptionSlips forgiven)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (forgiven & CaptionSlip::Traditional)
            c = SimplifiedOfTraditional().value(c, c);
        if (forgiven & CaptionSlip::Width)
            c = HalfWidth(c);
        if (forgiven & CaptionSlip::Blanks && c.isSpace())
            continue;
        // The reader itself ignores the case of ASCII letters.
        result += c.unicode() < 0x80 ? c.toLower() : c;
    }
    return result;
}

// Edit distance, or `bound` + 1 when it is larger than `bound`.
qsizetype Distance(QStringView a, QStringView b, qsizetype bound)
{
    if (std::abs(a.size() - b.size()) > bound)
        return bound + 1;
    QList<qsizetype> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = std::exchange(row[0], i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1,
                                                       diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)}));
    }
    return std::min(row[b.size()], bound + 1);
}

// A typo of one character in five is still taken for a slip.
qsizetype TypoBound(QStringView caption)
{
    return std::max<qsizetype>(1, caption.size() / 5);
}

} // namespace

std::optional<LikelyCaption> LikelyMeantCaption(QStringView key, const QStringList &captions)
{
    const CaptionSlips all = CaptionSlip::Traditional | CaptionSlip::Width | CaptionSlip::Blanks;
    const QString forgivenKey = Forgiving(key, all);
    const QString *best = nullptr;
    qsizetype bestDistance = 0;
    for (const QString &caption : captions) {
        const qsizetype bound = TypoBound(caption);
        const qsizetype distance = Distance(forgivenKey, Forgiving(caption, all), bound);
        if (distance <= bound && (!best || distance < bestDistance)) {
            best = &caption;
            bestDistance = distance;
        }
    }
    if (!best)
        return std::nullopt;

    // A slip was made when not forgiving it leaves the two further apart.
    LikelyCaption likely{*best, bestDistance > 0 ? CaptionSlip::Typo : CaptionSlips()};
    for (const CaptionSlip slip : kForgiven) {
        const CaptionSlips others = all & ~CaptionSlips(slip);
        if (Distance(Forgiving(key, others), Forgiving(*best, others), bestDistance) > bestDistance)
            likely.slips |= slip;
    }
    return likely;
}
