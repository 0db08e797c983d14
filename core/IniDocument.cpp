#include "IniDocument.h"

#include <QStringDecoder>

namespace {

QString decodeLine(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the line counts as invalid, not as pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

bool isSectionHeader(const QString& text) {
    return text.startsWith(u'[');
}

QString sectionName(const QString& header) {
    const qsizetype close = header.indexOf(u']');
    return header.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isComment(const QString& text) {
    return text.startsWith(u';');
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniDocument::IniDocument(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.bytes = bytes.mid(start);
            start = bytes.size();
        } else {
            qsizetype contentEnd = newline;
            if (contentEnd > start && bytes.at(contentEnd - 1) == '\r')
                --contentEnd;
            line.bytes = bytes.mid(start, contentEnd - start);
            line.lineEnd = bytes.mid(contentEnd, newline + 1 - contentEnd);
            start = newline + 1;
        }
        line.text = decodeLine(line.bytes).trimmed();
        m_lines.push_back(std::move(line));
    }
}

std::optional<IniDocument::Range> IniDocument::findSection(const QString& section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (!isSectionHeader(m_lines[i].text) || !sameName(sectionName(m_lines[i].text), section.trimmed()))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && !isSectionHeader(m_lines[end].text))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Range& range, const QString& key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const QString& text = m_lines[i].text;
        const qsizetype equals = text.indexOf(u'=');
        if (isComment(text) || equals < 0)
            continue;
        if (sameName(text.left(equals).trimmed(), key.trimmed()))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto index = findKey(*range, key);
    if (!index)
        return std::nullopt;
    const QString& text = m_lines[*index].text;
    return unquoted(text.mid(text.indexOf(u'=') + 1).trimmed());
}

QByteArray IniDocument::preferredLineEnd() const {
    for (const Line& line : m_lines)
        if (!line.lineEnd.isEmpty())
            return line.lineEnd;
    return "\n";
}

IniDocument::Line IniDocument::makeLine(const QString& text, const QByteArray& lineEnd) {
    return Line{text.toUtf8(), lineEnd, text.trimmed()};
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray lineEnd = preferredLineEnd();
    const QString keyLine = key.trimmed() + u'=' + flat;

    // The last line may lack its line end; anything put after it needs one.
    auto terminate = [&](std::size_t index) {
        if (m_lines[index].lineEnd.isEmpty())
            m_lines[index].lineEnd = lineEnd;
    };

    const auto range = findSection(section);
    if (!range) {
        if (!m_lines.empty())
            terminate(m_lines.size() - 1);
        m_lines.push_back(makeLine(u'[' + section.trimmed() + u']', lineEnd));
        m_lines.push_back(makeLine(keyLine, lineEnd));
        return;
    }
    if (const auto index = findKey(*range, key)) {
        // Keep the key as the file spells it and the line's own line end.
        const QString& old = m_lines[*index].text;
        m_lines[*index] =
            makeLine(old.left(old.indexOf(u'=')).trimmed() + u'=' + flat, m_lines[*index].lineEnd);
        return;
    }
    std::size_t last = range->end - 1;
    while (last > range->header && m_lines[last].text.isEmpty())
        --last;
    terminate(last);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last + 1), makeLine(keyLine, lineEnd));
}

QByteArray IniDocument::toBytes() const {
    QByteArray bytes;
    for (const Line& line : m_lines)
        bytes += line.bytes + line.lineEnd;
    return bytes;
}
