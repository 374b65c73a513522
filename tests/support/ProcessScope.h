#pragma once

#include <QList>

#include <sys/types.h>

// Every process started while a ProcessScope lives, with every helper those
// start in turn (the web engine's among them, as any user), is ended when
// the scope ends, whether the test passed or failed. Declare it before the
// QProcess objects it is to outlive.
class ProcessScope final
{
    Q_DISABLE_COPY_MOVE(ProcessScope)

public:
    ProcessScope();
    ~ProcessScope();

private:
    // What ran before the scope began, and is not the scope's to end.
    QList<pid_t> m_before;
};
