#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The program list update.dat: lines "name=value". A line named exactly "date" sets the reference
// date for the file lines after it; every other line names a file on the server (name) and its
// place below the program folder (value, with '\' or '/' between folders).
struct ProgramListEntry {
    enum class Kind { Date, File };
    Kind kind = Kind::File;
    QString name;
    QString value;
    std::optional<QDate> date; // Date lines: the value as a date, nullopt when it is not one
};

// Blank lines carry nothing and are left out.
std::vector<ProgramListEntry> parseProgramList(const QString& text);

// The value of a file line as a path relative to the program folder with '/' separators, or nullopt
// when it would leave the folder: empty, absolute, naming a drive, or holding a ".." part.
std::optional<QString> safeRelativePath(const QString& value);
