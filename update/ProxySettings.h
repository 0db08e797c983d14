#pragma once

#include <QNetworkProxy>
#include <QString>

class IniFile;
class PasswordVault;

// The proxy of the update centers, kept in section [update] of lotto.ini. The password is stored
// only in the protected form of PasswordVault.
struct ProxySettings {
    bool checked = false; // "Use special Proxy seting"
    QString host;
    int port = 0;
    QString user;
    QString password; // as typed
    int type = 0;     // the proxy type shown by the main program's dialog; the downloads ignore it

    // A stored password that is still in the earlier form is read all the same; needsRewrite then
    // tells that the next save should store it protected.
    static ProxySettings read(const IniFile& ini, const PasswordVault& vault, bool* needsRewrite = nullptr);
    // Writes Checked, Host, Port, User and Pass, and type when withType (the main program's dialog).
    void write(IniFile& ini, const PasswordVault& vault, bool withType) const;

    // The client's proxy: an HTTP proxy when the box is ticked and a host is given, none otherwise.
    QNetworkProxy networkProxy() const;
};
