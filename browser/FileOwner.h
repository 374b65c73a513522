#pragma once

class QString;

// Gives the file `onto` the owner and group of the file `from`, as far as
// the program may (a user may give a file away only to a group of theirs).
void CopyOwner(const QString &from, const QString &onto);
