#pragma once

#include <QString>

// The PDF file a page is printed to, as the reader named it in the print
// dialog. The engine writes it under a temporary name beside the file it
// names (a symbolic link's target, not the link), which takes that name only
// once the whole job has succeeded, with the mode and owner of a file it
// replaces or, when new, the mode any new file gets: a job that fails, or
// ends with the program, never leaves a part of a file that looks whole, nor
// spoils a file that was there. Where no temporary file can be made beside
// it (a folder closed to new files, a name too long for another beside it),
// the engine writes the file itself, if it can.
class PrintedFile final
{
    Q_DISABLE_COPY_MOVE(PrintedFile)

public:
    explicit PrintedFile(const QString &chosen);
    // Unless committed, the file the job wrote goes; a file that was there
    // before and was written directly stays as the job left it.
    ~PrintedFile();

    // Where the engine is to write; empty when no file can be written.
    QString writtenName() const { return m_written; }
    // The job has succeeded: the file takes its name.
    void commit();

private:
    // The chosen name, its links followed.
    QString m_target;
    QString m_written;
    // Written directly, and made for this job.
    bool m_direct = false;
    bool m_madeForJob = false;
    bool m_committed = false;
};
