#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The slips that make a key of the course link file miss the caption it was
// written for: the program compares keys byte for byte, but for the case of
// ASCII letters, which is therefore no slip, and blanks at the ends.
enum class CaptionSlip {
    Width = 0x1,       // half-width for full-width forms, as "<" for "《" or "+" for "＋", or back
    Blanks = 0x2,      // blanks inside, or ideographic blanks at the ends
    Traditional = 0x4, // a traditional character for its simplified look-alike
    Typo = 0x8,        // a few characters more, fewer or other
};
Q_DECLARE_FLAGS(CaptionSlips, CaptionSlip)
Q_DECLARE_OPERATORS_FOR_FLAGS(CaptionSlips)

struct LikelyCaption
{
    QString caption;
    CaptionSlips slips;
};

// The caption among `captions` that `key` was most likely written for, and
// what differs; none when no caption is near enough.
std::optional<LikelyCaption> LikelyMeantCaption(QStringView key, const QStringList &captions);
