#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Movies made for Flash 5 and before hold their strings in the code page
// they were made in, GBK on Chinese Windows, and the player reads them as
// Windows-1252: a file a movie loads, "第1章.swf", is asked for as
// "µÚ1ÕÂ.swf". The path with each name that reads so taken back to its
// GBK reading; none where no name of it does.
std::optional<QString> GbkReadAsWindows1252(QStringView path);
