#pragma once

#include <QByteArray>
#include <QStringList>

// The navigation tree's captions in depth-first order, read from the main
// window's form (Qt Designer XML), which holds them for the program.
QStringList TreeCaptionsOfForm(const QByteArray &form);

// The same, from the form compiled into this command.
QStringList TreeCaptions();
