#pragma once

#include <QString>

// Finds a file the way the case-blind file systems that courses are made on
// do: the path itself when it exists; otherwise the entry whose every name
// differs from the path's only in letter case, an exact name preferred at
// each step and the first in name order where several differ; empty when no
// such entry exists. Only names the path gives, in some letter case, are
// ever followed, so the result is never another file than the path names.
// A folder is listed once while it stays as it is, not once for each name
// looked for in it; safe to call from any thread. Where `within` (a real
// path) is given, only folders that lie in it, their links resolved, are
// ever listed: a name that leads elsewhere is not found.
QString FindCaseBlind(const QString &absolutePath, const QString &within = {});
