#include "DrawListPage.h"

#include "LottoError.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// Gathers the page's bytes and hands them to the device in large pieces.
class ChunkedWriter {
  public:
    explicit ChunkedWriter(QIODevice& device) : m_device(device) { m_buffer.reserve(chunkSize + 4096); }

    void add(std::string_view text) {
        m_buffer.append(text);
        if (m_buffer.size() >= chunkSize)
            flush();
    }
    void add(const char* text) { add(std::string_view(text)); }
    void add(int number) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void add(const QByteArray& bytes) {
        add(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    bool flush() {
        if (!m_buffer.empty() && m_ok)
            m_ok = m_device.write(m_buffer.data(), static_cast<qint64>(m_buffer.size())) ==
                   static_cast<qint64>(m_buffer.size());
        m_buffer.clear();
        return m_ok;
    }
    bool ok() const { return m_ok; }

  private:
    static constexpr std::size_t chunkSize = 256 * 1024;
    QIODevice& m_device;
    std::string m_buffer;
    bool m_ok = true;
};

QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

bool writePage(QIODevice& device, const DrawTable& table, const QString& lottoName, int k) {
    const int columns = std::min(1 + k, std::max(0, table.columnCount() - 1));
    ChunkedWriter out(device);
    out.add("<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n");
    out.add("<table bgcolor=\"white\" border=\"1\" cellspacing=\"1\" cellpadding=\"5\">\n");
    out.add("<caption><b>Lotto: ");
    out.add(escaped(lottoName));
    out.add("</b></caption>\n");

    out.add("<tr><th>Date</th>");
    for (int p = 1; p <= k; ++p) {
        out.add("<th>N");
        out.add(p);
        out.add("</th>");
    }
    out.add("</tr>\n");

    // Dates come in order, so draws of one day follow each other: their text is made once.
    QDate lastDate;
    bool haveDate = false;
    QByteArray dateCell;
    for (int row = 0; row < table.rowCount() && out.ok(); ++row) {
        out.add("<tr>");
        for (int c = 0; c < 1 + k; ++c) {
            out.add("<td>");
            if (c == 0 && c < columns) {
                const QDate date = table.date(row);
                if (!haveDate || date != lastDate) {
                    dateCell = escaped(table.displayText(row, 1));
                    lastDate = date;
                    haveDate = true;
                }
                out.add(dateCell);
            } else if (c < columns) {
                if (const auto number = table.number(row, c))
                    out.add(*number);
            }
            out.add("</td>");
        }
        out.add("</tr>\n");
    }
    out.add("</table>\n</body>\n</html>\n");
    return out.flush();
}

} // namespace

void writeDrawListHtml(const QString& path, const DrawTable& table, const QString& lottoName, int k) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || !writePage(file, table, lottoName, k) ||
        !file.commit())
        throw LottoError(QStringLiteral("Cannot write the file \"%1\": %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
}
