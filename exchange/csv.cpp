#include "exchange/sheet.h"
#include "exchange/table.h"

#include "core/errors.h"
#include "report/resultfile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace exchange {

namespace {

constexpr char16_t ByteOrderMark = 0xFEFF;

#ifdef Q_OS_WIN
// Qt on Windows is built without ICU: GBK through the system's own code page 936.
std::optional<QString> decodeGbk(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    const int units = MultiByteToWideChar(
        936, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (units <= 0)
        return std::nullopt;
    QString text(units, Qt::Uninitialized);
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
        reinterpret_cast<wchar_t*>(text.data()), units);
    return text;
}
#else
std::optional<QString> decodeGbk(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
#endif

std::optional<QString> decodeStrict(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct Decoded {
    QString text;
    QString error;
};

// The encodings spreadsheet programs save CSV in: UTF-8 with or without a byte-order mark
// (the mark also tells UTF-16), and GBK, which is what Chinese Excel and WPS write and has
// no mark. Text that is valid UTF-8 is taken as UTF-8: GBK text of any length is almost
// never valid UTF-8 as well.
Decoded decodeText(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        if (auto text = decodeStrict(QStringConverter::Utf8, view.sliced(3)))
            return {*text, {}};
        return {{}, QStringLiteral("文件以 UTF-8 的字节顺序标记开头，内容却不是有效的 UTF-8 文本")};
    }
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        const auto encoding
            = view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        if (auto text = decodeStrict(encoding, view.sliced(2)))
            return {*text, {}};
        return {
            {}, QStringLiteral("文件以 UTF-16 的字节顺序标记开头，内容却不是有效的 UTF-16 文本")};
    }
    if (view.contains('\0'))
        return {{}, QStringLiteral("文件含有二进制内容，不是 CSV 文本")};
    if (auto text = decodeStrict(QStringConverter::Utf8, view))
        return {*text, {}};
    if (auto text = decodeGbk(view))
        return {*text, {}};
    return {{}, QStringLiteral("文件既不是有效的 UTF-8 文本，也不是有效的 GBK 文本")};
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The separator the header line uses: a comma unless the line has none and has
// semicolons (European spreadsheets) or tabs (a sheet saved as text) instead.
QChar detectDelimiter(QStringView text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && isLineBreak(c))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
    }
    if (commas > 0)
        return QLatin1Char(',');
    if (tabs > 0 && tabs >= semicolons)
        return QLatin1Char('\t');
    if (semicolons > 0)
        return QLatin1Char(';');
    return QLatin1Char(',');
}

// A field this program wrote with a leading apostrophe, so that a spreadsheet program
// takes it as text and not as a formula, reads back without it.
bool startsLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-')
        || c == QLatin1Char('@') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

class CsvParser {
public:
    CsvParser(QStringView text, TableReading& out)
        : m_text(text)
        , m_out(out)
        , m_delimiter(detectDelimiter(text))
    {
        // Excel's own hint line, "sep=;", names the delimiter and is no row of the sheet.
        if (text.size() >= 5 && text.startsWith(u"sep=", Qt::CaseInsensitive)
            && (text.size() == 5 || isLineBreak(text[5]))) {
            m_delimiter = text[4];
            m_pos = 5;
            atRecordEnd();
            if (m_delimiter == QLatin1Char('"') || isLineBreak(m_delimiter))
                m_delimiter = QLatin1Char(',');
        }
    }

    void run()
    {
        Table& table = *m_out.table;
        table.delimited = true;
        int record = 0;
        bool droppedColumns = false;
        while (m_pos < m_text.size()) {
            ++record;
            TableRow row;
            row.number = record;
            bool any = false;
            bool endOfRecord = false;
            int field = 0;
            while (!endOfRecord) {
                ++field;
                TableCell cell;
                if (!readField(record, field, cell.text))
                    return; // the quote runs to the end of the file
                if (cell.text.size() > MaximumCellLength) {
                    cell.fault = QStringLiteral("内容过长（一个单元格至多 %1 个字符）")
                                     .arg(MaximumCellLength);
                    cell.text.clear();
                } else if (cell.text.startsWith(QLatin1Char('\''))
                    && startsLikeFormula(QStringView(cell.text).sliced(1))) {
                    cell.text.remove(0, 1);
                }
                if (cell.text.contains(QChar(ByteOrderMark)))
                    fault(record,
                        QStringLiteral("第 %1 列中间有字节顺序标记（U+FEFF），"
                                       "文件可能是由两个文件拼接而成的")
                            .arg(field));
                any = any || !cell.isEmpty();
                if (row.cells.size() < size_t(MaximumTableColumns))
                    row.cells.push_back(std::move(cell));
                else if (!cell.isEmpty())
                    droppedColumns = true;
                endOfRecord = atRecordEnd();
            }
            if (!any)
                continue;
            if (table.rows.size() >= size_t(MaximumTableRows)) {
                m_out.error = QStringLiteral("文件超过 %1 行，不是桩表").arg(MaximumTableRows);
                return;
            }
            table.rows.push_back(std::move(row));
        }
        if (droppedColumns)
            table.notes << QStringLiteral("第 %1 列以后的内容未读取").arg(MaximumTableColumns);
    }

private:
    void fault(int record, const QString& message) { m_out.faults.push_back({record, message}); }

    // After a field: consumes the delimiter, or the line break; true at the end of the
    // record (or of the file).
    bool atRecordEnd()
    {
        if (m_pos >= m_text.size())
            return true;
        const QChar c = m_text[m_pos];
        if (c == m_delimiter) {
            ++m_pos;
            return false;
        }
        // A line break: CR LF, LF or CR alone.
        ++m_pos;
        if (c == QLatin1Char('\r') && m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
            ++m_pos;
        return true;
    }

    // One field, up to (not including) its delimiter or line break. False when a quoted
    // field is never closed.
    bool readField(int record, int field, QString& out)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
            ++m_pos;
            while (true) {
                const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_pos);
                if (quote < 0) {
                    fault(record,
                        QStringLiteral("第 %1 列的引号没有配对，从这里到文件末尾都成了一个字段")
                            .arg(field));
                    m_pos = m_text.size();
                    return false;
                }
                appendLimited(out, m_text.sliced(m_pos, quote - m_pos));
                m_pos = quote + 1;
                if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                    appendLimited(out, u"\"");
                    ++m_pos;
                    continue;
                }
                break;
            }
            // RFC 4180 allows nothing between the closing quote and the delimiter.
            const qsizetype stray = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter
                && !isLineBreak(m_text[m_pos]))
                ++m_pos;
            if (m_pos > stray) {
                fault(record,
                    QStringLiteral("第 %1 列的引号后还有字符“%2”")
                        .arg(field)
                        .arg(m_text.sliced(stray, std::min<qsizetype>(m_pos - stray, 20))
                                 .toString()));
            }
            return true;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !isLineBreak(m_text[m_pos]))
            ++m_pos;
        appendLimited(out, m_text.sliced(start, m_pos - start));
        return true;
    }

    // A field longer than a cell may be is only counted, not kept: it is refused anyway.
    static void appendLimited(QString& out, QStringView part)
    {
        if (out.size() + part.size() <= MaximumCellLength) {
            out += part;
        } else {
            const qsizetype keep = std::max<qsizetype>(0, MaximumCellLength + 1 - out.size());
            out += part.first(std::min(keep, part.size()));
        }
    }

    QStringView m_text;
    TableReading& m_out;
    QChar m_delimiter;
    qsizetype m_pos = 0;
};

// CSV of RFC 4180: every record ends with CR LF, a field is quoted where it holds the
// delimiter, a quote or a line break.
class CsvWriter : public SheetWriter {
public:
    CsvWriter(const QString& path, CsvEncoding encoding)
        : m_file(path)
        , m_encoding(encoding)
    {
        if (encoding == CsvEncoding::Utf8)
            m_file.writeEncoded("\xEF\xBB\xBF");
        m_bytes.reserve(BufferBytes + 4096);
    }

    void writeHeader(std::span<const SheetColumn> columns) override
    {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                m_line += QLatin1Char(',');
            appendField(columns[i].header, false);
        }
        endLine();
    }

    void writeRow(std::span<const SheetCell> cells) override
    {
        ++m_row;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                m_line += QLatin1Char(',');
            const SheetCell& cell = cells[i];
            if (cell.kind != SheetCell::Kind::Empty)
                appendField(cell.text, cell.kind == SheetCell::Kind::Text);
        }
        endLine();
    }

    void commit() override
    {
        flush();
        m_file.commit();
    }

private:
    static constexpr qsizetype BufferBytes = 1 << 20;

    void appendField(QStringView text, bool isText)
    {
        // A text a spreadsheet program would run as a formula ("=1+2", "@SUM(…)") gets a
        // leading apostrophe: the user's label stays a label, and is read back without it.
        const bool guard = isText && startsLikeFormula(text);
        bool quote = false;
        for (const QChar c : text) {
            if (c == QLatin1Char(',') || c == QLatin1Char('"') || isLineBreak(c)) {
                quote = true;
                break;
            }
        }
        if (!quote && !guard) {
            m_line += text;
            return;
        }
        if (quote)
            m_line += QLatin1Char('"');
        if (guard)
            m_line += QLatin1Char('\'');
        for (const QChar c : text) {
            if (c == QLatin1Char('"'))
                m_line += QLatin1Char('"');
            m_line += c;
        }
        if (quote)
            m_line += QLatin1Char('"');
    }

    void endLine()
    {
        m_line += QLatin1String("\r\n");
        if (m_encoding == CsvEncoding::Utf8) {
            const qsizetype used = m_bytes.size();
            m_bytes.resize(used + m_utf8.requiredSpace(m_line.size()));
            char* const end = m_utf8.appendToBuffer(m_bytes.data() + used, m_line);
            m_bytes.truncate(end - m_bytes.constData());
        } else {
            qsizetype unencodable = -1;
            m_bytes += report::EncodeGbk(m_line, &unencodable);
            if (unencodable >= 0) {
                const bool pair = m_line[unencodable].isHighSurrogate()
                    && unencodable + 1 < m_line.size() && m_line[unencodable + 1].isLowSurrogate();
                throw core::FileError(QStringLiteral(
                    "“%1”无法用 GBK 编码（第 %2 行），文件未保存；请改用 UTF-8 编码。")
                                          .arg(m_line.mid(unencodable, pair ? 2 : 1))
                                          .arg(m_row + 1));
            }
        }
        m_line.clear();
        if (m_bytes.size() >= BufferBytes)
            flush();
    }

    void flush()
    {
        m_file.writeEncoded(m_bytes);
        m_bytes.clear();
    }

    report::ResultFileWriter m_file;
    CsvEncoding m_encoding;
    QStringEncoder m_utf8{QStringConverter::Utf8};
    QString m_line;
    QByteArray m_bytes;
    qint64 m_row = 0;
};

} // namespace

TableReading ReadCsvBytes(const QByteArray& bytes)
{
    TableReading reading;
    const Decoded decoded = decodeText(bytes);
    if (!decoded.error.isEmpty()) {
        reading.error = decoded.error;
        return reading;
    }
    reading.table.emplace();
    CsvParser(decoded.text, reading).run();
    if (!reading.error.isEmpty())
        reading.table.reset();
    return reading;
}

std::unique_ptr<SheetWriter> OpenCsvWriter(const QString& path, CsvEncoding encoding)
{
    return std::make_unique<CsvWriter>(path, encoding);
}

} // namespace exchange
