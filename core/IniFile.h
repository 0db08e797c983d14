#pragma once

#include <QDate>
#include <QString>

// One initialisation file with the semantics of the Windows profile functions. Every call opens the
// file, reads or writes and closes it again: nothing is cached, so two programs sharing the file
// always see each other's last write. A missing file or key reads as the default; the first write
// creates the file. A write changes only the line of its key (see IniDocument).
class IniFile {
  public:
    explicit IniFile(QString path);
    QString path() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key,
                    int defaultValue) const; // non-integer -> default
    bool readBool(const QString& section, const QString& key,
                  bool defaultValue) const; // yes when non-zero integer
    QDate readDate(const QString& section, const QString& key,
                   const QDate& defaultValue) const; // short date format

    // Each throws LottoError naming the file when the file cannot be written; keys written by
    // earlier calls stay written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value); // "1" / "0"
    void writeDate(const QString& section, const QString& key, const QDate& value);

  private:
    QString m_path;
};
