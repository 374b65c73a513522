/*
 * Changes the process's environment while remembering what it held, so that HandOverEnvironment
 * can undo the changes in a copy for other programs.
 */
#include "OwnEnvironment.h"

#include <QMap>

#include <optional>

namespace {

// Each variable the program set, with its value before; nothing where it had none.
QMap<QByteArray, std::optional<QByteArray>> &before()
{
    static QMap<QByteArray, std::optional<QByteArray>> variables;
    return variables;
}

} // namespace

void SetOwnVariable(const char *name, const QByteArray &value)
{
    // Only the first call records: setting a variable to "1" and then "2" still keeps its value
    // from before "1".
    if (!before().contains(name))
        before().insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv(name, value);
}

QProcessEnvironment HandOverEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto variable = before().cbegin(); variable != before().cend(); ++variable) {
        const QString name = QString::fromLocal8Bit(variable.key());
        // No value means the variable was unset, so it is removed, not left empty.
        if (variable.value())
            environment.insert(name, QString::fromLocal8Bit(*variable.value()));
        else
            environment.remove(name);
    }
    return environment;
}
