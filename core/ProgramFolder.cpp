#include "ProgramFolder.h"

#include <QCoreApplication>

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString settingsFilePath(const QString& programFolder) {
    return programFolder + QStringLiteral("/lotto.ini");
}
