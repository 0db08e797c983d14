#include "DrawListPage.h"

#include <algorithm>

QString drawListHtml(const DrawTable& table, const QString& lottoName, int k) {
    const int columns = std::min(1 + k, std::max(0, table.columnCount() - 1));
    QString html;
    html.reserve(64 + table.rowCount() * columns * 16);
    html += QStringLiteral("<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n");
    html += QStringLiteral("<table bgcolor=\"white\" border=\"1\" cellspacing=\"1\" cellpadding=\"5\">\n");
    html += QStringLiteral("<caption><b>Lotto: ") + lottoName.toHtmlEscaped() +
            QStringLiteral("</b></caption>\n");

    html += QStringLiteral("<tr>");
    html += QStringLiteral("<th>Date</th>");
    for (int p = 1; p <= k; ++p)
        html += QStringLiteral("<th>N") + QString::number(p) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");

    for (int row = 0; row < table.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < 1 + k; ++c) {
            // Column 1 of the draw table is Date, column p + 1 is position p.
            const QString text = c < columns ? table.displayText(row, 1 + c) : QString();
            html += QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}
