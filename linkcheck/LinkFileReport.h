#pragma once

#include "LinkFileCheck.h"

#include <QString>
#include <QStringView>

// The checker's report for course makers, in Chinese, laid out in columns
// for a terminal.
QString LinkFileReport(const LinkFileCheck &check);

// The columns a text takes in a terminal: two for each East Asian wide or
// full-width character, none for a combining mark, one for the others.
int TerminalWidth(QStringView text);
