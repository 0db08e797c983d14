#pragma once

#include <QString>
#include <QUrl>

class IniFile;

// Section [update] of lotto.ini as the update centers read it, and the server's address.
namespace UpdateSettings {
// "Last update: " and the date of the last program update, or "unknown".
QString lastUpdateLine(const IniFile& ini);
// The 8-bit code page of the server's files: key CodePage, "windows-1252" when missing.
QString codePage(const IniFile& ini);
// The update server from [Installation] UpdateServer; a bare host name is taken as http://host/.
QUrl server(const IniFile& ini);
} // namespace UpdateSettings
