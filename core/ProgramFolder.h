#pragma once

#include <QString>

// The folder of the running executable: the database, the settings file, templates and output
// pages all live below it.
QString programFolder();

// <folder>/lotto.ini, shared by every program of the installation.
QString settingsFilePath(const QString& programFolder);
