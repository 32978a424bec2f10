#include "base/workstation.h"

#include <QString>
#include <QSysInfo>
#include <QtGlobal>

std::string WorkstationName() {
    return QSysInfo::machineHostName().toStdString();
}

std::string UserName() {
    // USER on Unix-like systems, USERNAME on Windows; a login shell sets LOGNAME too.
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name.toStdString();
    }
    return {};
}
