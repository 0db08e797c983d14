#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The text of an initialisation file, held as its original lines so that an edit rewrites only the
// line of the key it sets; every other byte of the file (comments, blank lines, unknown keys, their
// order, line ends) is written back as it was read. Section and key names match in any letter case.
// A file that starts with a UTF-16 byte-order mark (as Windows editors save "Unicode" files) is
// UTF-16 throughout and stays UTF-16 when a key is written. Any other file is 8-bit: its lines are
// decoded one by one, as UTF-8 or, where that is invalid, as Windows-1252, so files saved by older
// 8-bit editors still read, and they are never re-encoded unless edited. A UTF-8 byte-order mark is
// kept but is no part of the first line.
class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    // The value of the first matching key in the first matching section, trimmed, with one pair of
    // surrounding quotes removed; nullopt when the section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the key's line, or adds the key after the last non-blank line of its section, or adds
    // the section with the key at the end. Line breaks in the value become blanks: they would start
    // new lines, that is new keys or sections.
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray toBytes() const;

  private:
    struct Line {
        QByteArray bytes;   // without the line end
        QByteArray lineEnd; // "\n", "\r\n" or empty for a last line without one
        QString text;       // decoded and trimmed
    };

    // A section's header line and the index one past its last line.
    struct Range {
        std::size_t header;
        std::size_t end;
    };

    std::optional<Range> findSection(const QString& section) const;
    std::optional<std::size_t> findKey(const Range& range, const QString& key) const;
    QByteArray preferredLineEnd() const;

    enum class Encoding { EightBit, Utf16LE, Utf16BE };
    void splitEightBit(const QByteArray& bytes);
    void splitUtf16(const QByteArray& bytes);
    QByteArray encoded(const QString& text) const;
    Line makeLine(const QString& text, const QByteArray& lineEnd) const;

    Encoding m_encoding = Encoding::EightBit;
    QByteArray m_byteOrderMark; // as the file had it, written back in front of the first line
    std::vector<Line> m_lines;
};
