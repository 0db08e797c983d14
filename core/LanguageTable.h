#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The entries of one language file: English text = translated text, one a line. Lookups ignore
// letter case and take the first matching line. A reverted table maps the translations back to
// English, so the texts in effect can be undone before another language is applied.
class LanguageTable {
  public:
    static LanguageTable fromLines(const QStringList& lines, bool revert);

    // The translation of text, or an empty text when no line names it (or its translation is empty).
    QString lookup(const QString& text) const;

  private:
    QList<QPair<QString, QString>> m_entries;
};

// Splits file contents into lines; a line ends at CR, LF or both.
QStringList splitLanguageLines(const QString& contents);

// Language files are 8-bit text in the code page of the chosen character set; files saved as
// UTF-8 are read as such. Throws LottoError for an 8-bit file in a character set whose code page
// the system has no decoder for (JOHAB, 130).
QString decodeLanguageFile(const QByteArray& bytes, int charset);
