// The first worksheet of an XLSX workbook: the ZIP container through minizip, reading
// from the bytes in memory; the package's relationships to find the workbook, its first
// worksheet, the shared strings and the styles; and each of those parts with Qt's
// streaming XML reader, which expands no external entity and limits internal ones.

#include "exchange/table.h"

#include "core/numbers.h"

#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace exchange {

namespace {

// No part of a pile schedule comes near this unpacked; a larger one is refused before it
// fills the memory (a ZIP can pack a gigabyte of zeros into a kilobyte).
constexpr qint64 MaximumPartSize = 256 * 1024 * 1024;

// ---- minizip over bytes in memory

struct MemoryFile {
    // The bytes are not owned. The QByteArray passed to Package must outlive it.
    const QByteArray* bytes = nullptr;
    // The offset of the next byte to read, kept within 0 to the size by memorySeek.
    qint64 position = 0;
};

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int mode)
{
    // Only read-only opening is accepted. The file name is ignored.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    // The opaque pointer, the MemoryFile, becomes the stream handle that every other callback
    // casts back.
    return opaque;
}

uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<MemoryFile*>(stream);
    const qint64 left = file->bytes->size() - file->position;
    // The count is clamped to what is left. With 100 bytes, position 90 and a request for 64, ten
    // bytes are copied and 10 is returned. At the end, 0 is returned.
    const qint64 count = std::clamp<qint64>(left, 0, qint64(size));
    std::memcpy(buffer, file->bytes->constData() + file->position, size_t(count));
    file->position += count;
    return uLong(count);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf, const void*, uLong)
{
    // Writing is never supported, so zero bytes are written.
    return 0;
}

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<MemoryFile*>(stream)->position);
}

long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(stream);
    const qint64 size = file->bytes->size();
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = file->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // Offsets come unsigned; a seek back from the end arrives as a huge number.
    const qint64 target = base + qint64(offset);
    // Positions outside 0 to the size are refused. The end itself is allowed.
    if (target < 0 || target > size)
        return -1;
    file->position = target;
    return 0;
}

int ZCALLBACK memoryClose(voidpf, voidpf)
{
    // There is nothing to release, and no error is ever reported.
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

// Owns a minizip handle that reads from a byte array in memory. Copying is deleted because the
// handle would be closed twice. Moving is also gone, because minizip keeps the address of m_file.
class Package {
public:
    explicit Package(const QByteArray& bytes)
    {
        m_file.bytes = &bytes;
        zlib_filefunc64_def functions{};
        functions.zopen64_file = memoryOpen;
        functions.zread_file = memoryRead;
        functions.zwrite_file = memoryWrite;
        functions.ztell64_file = memoryTell;
        functions.zseek64_file = memorySeek;
        functions.zclose_file = memoryClose;
        functions.zerror_file = memoryError;
        functions.opaque = &m_file;
        // The empty name reaches only memoryOpen, which ignores it. m_zip stays null when the
        // bytes are no ZIP.
        m_zip = unzOpen2_64("", &functions);
    }
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    // A part's bytes; none when the package has no such part. `error` tells a part that
    // is there but cannot be read.
    std::optional<QByteArray> read(const QString& name, QString& error)
    {
        // The two failures are told apart. An absent part returns nullopt and leaves error
        // untouched. A part that is present but unreadable returns an empty array and sets error.
        // error is never cleared, so a caller must pass it empty or refuse once it is set.
        const QByteArray zipName = name.toUtf8();
        // Part names are case-insensitive in a package.
        if (unzLocateFile(m_zip, zipName.constData(), 2) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = QStringLiteral("压缩包中的“%1”无法读取").arg(name);
            return QByteArray();
        }
        // In a ZIP entry, bit 0 of the general-purpose flag marks encryption.
        if (info.flag & 1) {
            error = QStringLiteral("工作簿已加密，请在电子表格程序中去掉密码后另存");
            return QByteArray();
        }
        if (qint64(info.uncompressed_size) > MaximumPartSize) {
            error = QStringLiteral("压缩包中的“%1”解压后过大").arg(name);
            return QByteArray();
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            error = QStringLiteral("压缩包中的“%1”无法解压").arg(name);
            return QByteArray();
        }
        QByteArray bytes;
        // The reservation is capped at 16 MiB, so a false size in the header cannot force a large
        // allocation before any byte arrives.
        bytes.reserve(qsizetype(std::min<ZPOS64_T>(info.uncompressed_size, 1 << 24)));
        char buffer[65536];
        int count = 0;
        // Reads go in 64 KiB chunks until minizip returns 0 (end) or a negative value (error).
        while ((count = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            // The size in the header may lie; the bytes themselves are counted too.
            if (bytes.size() + count > MaximumPartSize) {
                unzCloseCurrentFile(m_zip);
                error = QStringLiteral("压缩包中的“%1”解压后过大").arg(name);
                return QByteArray();
            }
            bytes.append(buffer, count);
        }
        // The entry is closed even after a clean read. minizip checks the CRC on close once an
        // entry has been read whole, so a bad close also marks the part as damaged.
        const int closed = unzCloseCurrentFile(m_zip);
        if (count < 0 || closed != UNZ_OK) {
            error = QStringLiteral("压缩包中的“%1”已损坏").arg(name);
            return QByteArray();
        }
        return bytes;
    }

private:
    MemoryFile m_file;
    unzFile m_zip = nullptr;
};

// ---- package relationships

struct Relationship {
    // Only the last segment is kept, so the full type namespace does not matter.
    QString type; // the last segment of the type: "officeDocument", "worksheet", ...
    QString target; // the part's name in the package
};

// "xl/workbook.xml" and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml"; a target
// with a leading "/" is named from the package's root.
QString resolvePart(const QString& source, const QString& target)
{
    // Relative targets are resolved against the source's folder. A target beginning with "/" is
    // resolved from the root.
    QString base;
    if (!target.startsWith(QLatin1Char('/'))) {
        const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
        base = slash >= 0 ? source.left(slash + 1) : QString();
    }
    QStringList parts;
    // Empty segments from doubled or leading slashes are dropped. Then ".." removes the previous
    // segment and "." is skipped: source "xl/workbook.xml" with target "../docProps/app.xml" gives
    // "docProps/app.xml".
    const QStringList segments = (base + target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        if (segment == QLatin1String(".."))
            parts.removeLast();
        else if (segment != QLatin1String("."))
            parts << segment;
    }
    return parts.join(QLatin1Char('/'));
}

// The relationships of `source` ("" for the package itself), by their id.
QHash<QString, Relationship> relationships(const QByteArray& xml, const QString& source)
{
    // Relationships are keyed by Id, so a repeated Id keeps the last one. A parse error is not
    // reported; whatever was read before it is kept.
    QHash<QString, Relationship> out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")) {
            const auto attributes = reader.attributes();
            // External targets lie outside the package, so they are never looked up as parts.
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            const QString type = attributes.value(QLatin1String("Type")).toString();
            out.insert(attributes.value(QLatin1String("Id")).toString(),
                {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                    resolvePart(source, attributes.value(QLatin1String("Target")).toString())});
        }
    }
    return out;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". A name with no slash gives
// "_rels/<name>.rels".
QString relationsPart(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
        + QStringLiteral(".rels");
}

// ---- styles: the number format of every cell style

// The decimals a fixed number format shows ("0.00" 2, "#,##0" 0), or General for any
// other format (general, percent, scientific, dates, text).
int decimalsOf(const QString& code)
{
    // The first pass keeps only the first section, the one before an unquoted ";". It drops quoted
    // literals, bracketed colours and conditions, and the character after a backslash, "_" or "*".
    // For example, "#,##0.00;[Red]-#,##0.00" leaves "#,##0.00", and "\"kN\"0.0" leaves "0.0".
    QString section;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // an escaped or spacing character
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            // An unclosed bracket ends the scan, keeping what was gathered.
            if (close < 0)
                break;
            i = close;
        } else {
            section += c;
        }
    }
    if (section.isEmpty() || section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return -1;
    // The second pass counts digit placeholders after the point: "#,##0.00" gives 2. Any character
    // not listed (%, E, date letters, @) means no plain fixed format. A section with no
    // placeholder at all gives General too.
    int decimals = 0;
    bool afterPoint = false;
    bool digits = false;
    for (const QChar c : section) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            digits = true;
            if (afterPoint)
                ++decimals;
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('-')
            || c == QLatin1Char('(') || c == QLatin1Char(')')) {
            continue;
        } else {
            return -1; // %, E, a date or time letter, @
        }
    }
    return digits ? decimals : -1;
}

struct CellStyles {
    // Indexed by position in cellXfs, which is what a cell's s attribute counts.
    std::vector<QString> formats; // per cell style (the s attribute): its format code
};

QString builtInFormat(int id)
{
    // Only built-in ids whose decimals matter, or that decimalsOf must reject, are spelled out.
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 49:
        return QStringLiteral("@");
    default:
        break;
    }
    // The other built-in formats are dates, times, fractions and currency.
    return id == 0 ? QStringLiteral("General") : QStringLiteral("[built-in %1]").arg(id);
}

CellStyles readStyles(const QByteArray& xml)
{
    // Custom formats are looked up as each xf is met. They apply because numFmts comes before
    // cellXfs in the schema's element order.
    QHash<int, QString> custom;
    CellStyles styles;
    QXmlStreamReader reader(xml);
    // xf elements outside cellXfs, such as those of cellStyleXfs, are ignored, so indices line up
    // with the cells' s attributes.
    bool inCellXfs = false;
    // A parse error is not reported here; the styles read before it are kept.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            if (name == QLatin1String("numFmt")) {
                custom.insert(reader.attributes().value(QLatin1String("numFmtId")).toInt(),
                    reader.attributes().value(QLatin1String("formatCode")).toString());
            } else if (name == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && name == QLatin1String("xf")) {
                const int id = reader.attributes().value(QLatin1String("numFmtId")).toInt();
                styles.formats.push_back(
                    custom.contains(id) ? custom.value(id) : builtInFormat(id));
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// ---- shared strings

// The text of a string item: its own <t>, or the <t> of its runs; phonetic guides
// (<rPh>) are no part of the text.
QString itemText(QXmlStreamReader& reader, const QString& element)
{
    QString text;
    // A depth counter, so text inside nested phonetic runs is skipped until the outermost rPh
    // closes.
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (reader.name() == QLatin1String("t") && phonetic == 0)
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("rPh"))
                --phonetic;
            else if (reader.name() == element)
                break;
        }
        // Truncating to one character over the limit bounds the memory used while still letting
        // readCell see that the text is too long.
        if (text.size() > MaximumCellLength)
            text.truncate(MaximumCellLength + 1);
    }
    return text;
}

std::optional<std::vector<QString>> readSharedStrings(const QByteArray& xml, QString& error)
{
    std::vector<QString> strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Strings are pushed in document order, so a cell's shared-string index is its position in
        // this vector.
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings.push_back(itemText(reader, QStringLiteral("si")));
    }
    if (reader.hasError()) {
        error = QStringLiteral("共享字符串已损坏（%1）").arg(reader.errorString());
        return std::nullopt;
    }
    return strings;
}

// ---- the worksheet

// "B12" → column 1, row 12. False for anything else.
bool parseReference(QStringView reference, int& column, int& row)
{
    qsizetype i = 0;
    qint64 col = 0;
    // Only ASCII letters are read, as base 26 with A=1: "AB" gives 1×26+2 = 28, which is column
    // 27. More than 16384 columns is refused.
    while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 0x80) {
        col = col * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    // Both letters and digits are required, so "12" and "B" fail.
    if (i == 0 || i == reference.size())
        return false;
    bool ok = false;
    // Trailing junk, as in "B12x", makes toInt fail. A row outside 1 to 1048576 is refused.
    const int number = reference.sliced(i).toInt(&ok);
    if (!ok || number < 1 || number > 1048576)
        return false;
    // column and row are written only on success.
    column = int(col - 1);
    row = number;
    return true;
}

QString numberText(double value, const QString& format, QChar sep)
{
    // The decimals the sheet shows, where they show the value itself ("35.50" for 35.5
    // under "0.00"); a value with more digits than its format shows is read whole.
    const int decimals = decimalsOf(format);
    // Only decimals from 0 to 15 are tried. For example, 1.005 under "0.00" does not round-trip,
    // so it falls to the general form.
    if (decimals >= 0 && decimals <= 15) {
        const QString fixed = core::FormatFixed(value, 15, decimals, sep);
        if (core::TryParseStrict(fixed, sep) == value)
            return fixed;
    }
    return core::FormatGeneral(value, sep);
}

// Reads one worksheet's XML into m_out.table. It holds references to the strings, the styles and
// the output, which must outlive it. run is called once.
class SheetReader {
public:
    SheetReader(
        const std::vector<QString>& strings, const CellStyles& styles, QChar sep, TableReading& out)
        : m_strings(strings)
        , m_styles(styles)
        , m_sep(sep)
        , m_out(out)
    {
    }

    void run(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        int rowNumber = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto name = reader.name();
            // Rows are gathered first, and merged ranges are applied only after the whole sheet is
            // read.
            if (name == QLatin1String("row")) {
                const auto r = reader.attributes().value(QLatin1String("r"));
                bool ok = false;
                const int number = r.toInt(&ok);
                // A row's own number is used only when it rises and is in range; otherwise the
                // previous number plus one is used. So "3, 3" becomes 3 and 4, and a row with no r
                // after 5 becomes 6. Keys therefore never repeat.
                rowNumber = ok && number > rowNumber && number <= 1048576 ? number : rowNumber + 1;
                // A false return means the row limit was passed. m_out.error is then set, and the
                // caller discards the table.
                if (!readRow(reader, rowNumber))
                    return;
            } else if (name == QLatin1String("mergeCell")) {
                m_merged << reader.attributes().value(QLatin1String("ref")).toString();
            }
        }
        // On a parse error every row read so far is dropped, and only the error is returned.
        if (reader.hasError()) {
            m_out.error = QStringLiteral("工作表已损坏（%1）").arg(reader.errorString());
            return;
        }
        fillMerged();
        Table& table = *m_out.table;
        // m_rows is ordered by number, so the table lists rows top to bottom. A cell with a fault
        // counts as content, so its fault reaches whoever reads that column.
        for (auto& [number, row] : m_rows) {
            const bool any = std::any_of(row.cells.begin(), row.cells.end(),
                [](const TableCell& cell) { return !cell.isEmpty(); });
            if (any)
                table.rows.push_back(std::move(row));
        }
        // The note appears only when a cell beyond the limit had content, not merely because such
        // columns exist.
        if (m_droppedColumns)
            table.notes << QStringLiteral("第 %1 列以后的内容未读取").arg(MaximumTableColumns);
    }

private:
    bool readRow(QXmlStreamReader& reader, int rowNumber)
    {
        TableRow row;
        row.number = rowNumber;
        // The last column placed. A cell with no r attribute, or an unreadable one, takes the next
        // column.
        int column = -1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("row"))
                break;
            if (!reader.isStartElement() || reader.name() != QLatin1String("c"))
                continue;
            int col = column + 1;
            int r = rowNumber;
            const auto reference = reader.attributes().value(QLatin1String("r"));
            // The row part of a cell's reference is not used. The cell goes to the row being read.
            if (!reference.isEmpty() && !parseReference(reference, col, r))
                col = column + 1;
            column = col;
            // Cells beyond the column limit are still read, so the XML reader moves past them, and
            // then they are dropped.
            TableCell cell = readCell(reader);
            if (col >= MaximumTableColumns) {
                m_droppedColumns = m_droppedColumns || !cell.isEmpty();
                continue;
            }
            // The vector grows to the highest column seen. Gaps stay as empty cells, and a
            // repeated column overwrites.
            if (row.cells.size() <= size_t(col))
                row.cells.resize(size_t(col) + 1);
            row.cells[size_t(col)] = std::move(cell);
        }
        const bool any = std::any_of(row.cells.begin(), row.cells.end(),
            [](const TableCell& cell) { return !cell.isEmpty(); });
        // Rows with no content are neither stored nor counted against the limit.
        if (!any)
            return true;
        // The count includes this row, so the limit plus one non-empty row fails.
        if (++m_nonEmptyRows > MaximumTableRows) {
            m_out.error = QStringLiteral("工作表超过 %1 行，不是桩表").arg(MaximumTableRows);
            return false;
        }
        m_rows[rowNumber] = std::move(row);
        return true;
    }

    TableCell readCell(QXmlStreamReader& reader)
    {
        const auto attributes = reader.attributes();
        const QString type = attributes.value(QLatin1String("t")).toString();
        // A missing s attribute parses as 0, the first cell style.
        const int style = attributes.value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        bool formula = false;
        QString inlineText;
        bool hasInline = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("c"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("v")) {
                value = reader.readElementText();
                hasValue = true;
            } else if (reader.name() == QLatin1String("f")) {
                formula = true;
                reader.skipCurrentElement();
            } else if (reader.name() == QLatin1String("is")) {
                inlineText = itemText(reader, QStringLiteral("is"));
                hasInline = true;
            } else {
                reader.skipCurrentElement();
            }
        }

        TableCell cell;
        // The checks run in order. An inline string wins first. Then a formula without a saved
        // value is a fault, before the type is looked at. Then come shared strings, stored texts,
        // booleans, error values and numbers. A cell of no other kind with inline text takes that
        // text.
        if (type == QLatin1String("inlineStr")) {
            cell.text = inlineText;
        } else if (formula && !hasValue) {
            cell.fault = QStringLiteral("公式没有保存计算结果（请在电子表格程序中重新计算后保存）");
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            // A negative, unparsable or out-of-range index gives a fault rather than a wrong
            // string.
            const qsizetype index = value.toLongLong(&ok);
            if (ok && index >= 0 && size_t(index) < m_strings.size())
                cell.text = m_strings[size_t(index)];
            else
                cell.fault = QStringLiteral("引用了不存在的共享字符串");
        } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
            cell.text = value;
        } else if (type == QLatin1String("b")) {
            // Any boolean value other than "1" reads as FALSE.
            cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                              : QStringLiteral("FALSE");
        } else if (type == QLatin1String("e")) {
            cell.fault = QStringLiteral("单元格是错误值“%1”").arg(value);
        } else if (hasValue && !value.trimmed().isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            // Infinities and NaN are refused along with unparsable text. The message quotes at
            // most 40 characters of the value.
            if (!ok || !std::isfinite(number)) {
                cell.fault = QStringLiteral("数值“%1”无法读取").arg(value.left(40));
            } else {
                cell.number = true;
                cell.value = number;
                // A style index outside the styles read gives General.
                cell.numberFormat = style >= 0 && size_t(style) < m_styles.formats.size()
                    ? m_styles.formats[size_t(style)]
                    : QStringLiteral("General");
                cell.text = numberText(number, cell.numberFormat, m_sep);
            }
        } else if (hasInline) {
            cell.text = inlineText;
        }
        // The limit applies to every kind of text. The text is cleared so that only the fault
        // remains.
        if (cell.text.size() > MaximumCellLength) {
            cell.fault
                = QStringLiteral("内容过长（一个单元格至多 %1 个字符）").arg(MaximumCellLength);
            cell.text.clear();
        }
        return cell;
    }

    // A merged range shows its top-left cell over the whole range; engineers merge the
    // pier's label over its piles, so every row of the range takes that content.
    void fillMerged()
    {
        QStringList filled;
        for (const QString& range : std::as_const(m_merged)) {
            const QStringList ends = range.split(QLatin1Char(':'));
            int left = 0, top = 0, right = 0, bottom = 0;
            if (ends.size() != 2 || !parseReference(ends[0], left, top)
                || !parseReference(ends[1], right, bottom) || right < left || bottom < top)
                continue;
            // right is clamped to the last column read and bottom to MaximumTableRows below top,
            // so a huge range cannot make huge rows.
            right = std::min(right, MaximumTableColumns - 1);
            bottom = std::min(bottom, top + MaximumTableRows);
            const auto origin = m_rows.find(top);
            // A range whose top-left cell is missing or blank copies nothing and is left out of
            // the note.
            if (left >= MaximumTableColumns || origin == m_rows.end()
                || origin->second.cells.size() <= size_t(left))
                continue;
            const TableCell content = origin->second.cells[size_t(left)];
            if (content.isEmpty())
                continue;
            // Every cell of the range, the top-left included, receives the content. Later ranges
            // overwrite earlier ones where they overlap.
            for (int r = top; r <= bottom; ++r) {
                auto found = m_rows.find(r);
                if (found == m_rows.end()) {
                    // Rows the range covers that hold nothing else are not in the sheet.
                    if (m_nonEmptyRows >= MaximumTableRows)
                        break;
                    ++m_nonEmptyRows;
                    found = m_rows.emplace(r, TableRow{r, {}}).first;
                }
                std::vector<TableCell>& cells = found->second.cells;
                if (cells.size() <= size_t(right))
                    cells.resize(size_t(right) + 1);
                for (int c = left; c <= right; ++c)
                    cells[size_t(c)] = content;
            }
            filled << range;
        }
        if (!filled.isEmpty()) {
            // At most five ranges are named: with seven ranges, five are listed followed by the
            // total of 7.
            const qsizetype shown = std::min<qsizetype>(filled.size(), 5);
            QString list = filled.first(shown).join(QStringLiteral("、"));
            if (filled.size() > shown)
                list += QStringLiteral(" 等 %1 处").arg(filled.size());
            m_out.table->notes
                << QStringLiteral("合并的单元格 %1 按左上角的内容读入其中每一格").arg(list);
        }
    }

    const std::vector<QString>& m_strings;
    const CellStyles& m_styles;
    QChar m_sep;
    TableReading& m_out;
    // Keyed by row number, holding only rows with content.
    std::map<int, TableRow> m_rows;
    QStringList m_merged;
    // Rows stored, whether from readRow or created by fillMerged.
    int m_nonEmptyRows = 0;
    bool m_droppedColumns = false;
};

} // namespace

TableReading ReadXlsxBytes(const QByteArray& bytes, QChar sep)
{
    TableReading reading;
    // refuse sets the error, drops any table, and returns a copy, so every failure looks alike to
    // the caller.
    auto refuse = [&reading](const QString& error) {
        reading.error = error;
        reading.table.reset();
        return reading;
    };
    Package package(bytes);
    if (!package.isOpen())
        return refuse(QStringLiteral("不是有效的 XLSX 文件（不是 ZIP 压缩包，或已损坏）"));

    QString error;
    // The root relationships are optional. Without them, the usual workbook path below is used.
    const auto rootRelations = package.read(QStringLiteral("_rels/.rels"), error);
    if (!error.isEmpty())
        return refuse(error);
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (rootRelations) {
        for (const Relationship& r : relationships(*rootRelations, QString())) {
            // Should several officeDocument relations exist, the one iterated last wins.
            if (r.type == QLatin1String("officeDocument"))
                workbookPart = r.target;
        }
    }
    const auto workbook = package.read(workbookPart, error);
    if (!error.isEmpty())
        return refuse(error);
    if (!workbook)
        return refuse(QStringLiteral("压缩包中没有工作簿，不是 XLSX 文件"));

    QHash<QString, Relationship> workbookRelations;
    // The workbook's relationships are optional too. Without them no sheet can be found, and the
    // error below follows.
    if (const auto xml = package.read(relationsPart(workbookPart), error))
        workbookRelations = relationships(*xml, workbookPart);
    if (!error.isEmpty())
        return refuse(error);

    // The first sheet of the workbook's list that is a worksheet (not a chart sheet).
    QString sheetName;
    QString sheetPart;
    {
        QXmlStreamReader reader(*workbook);
        while (!reader.atEnd() && sheetPart.isEmpty()) {
            reader.readNext();
            if (!reader.isStartElement() || reader.name() != QLatin1String("sheet"))
                continue;
            QString id;
            // The relation id is matched by its local name, so the namespace prefix before "id"
            // does not matter.
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            }
            const auto found = workbookRelations.constFind(id);
            if (found != workbookRelations.constEnd()
                && found->type == QLatin1String("worksheet")) {
                sheetName = reader.attributes().value(QLatin1String("name")).toString();
                sheetPart = found->target;
            }
        }
    }
    if (sheetPart.isEmpty())
        return refuse(QStringLiteral("工作簿中没有工作表"));
    const auto sheet = package.read(sheetPart, error);
    if (!error.isEmpty())
        return refuse(error);
    if (!sheet)
        return refuse(QStringLiteral("工作表“%1”不在文件中，文件已损坏").arg(sheetName));

    std::vector<QString> strings;
    CellStyles styles;
    // Shared strings and styles are both optional. Without them, shared-string cells become faults
    // and every number reads as General.
    for (const Relationship& r : std::as_const(workbookRelations)) {
        if (r.type == QLatin1String("sharedStrings")) {
            const auto xml = package.read(r.target, error);
            if (!error.isEmpty())
                return refuse(error);
            if (xml) {
                auto read = readSharedStrings(*xml, error);
                if (!read)
                    return refuse(error);
                strings = std::move(*read);
            }
        } else if (r.type == QLatin1String("styles")) {
            const auto xml = package.read(r.target, error);
            if (!error.isEmpty())
                return refuse(error);
            if (xml)
                styles = readStyles(*xml);
        }
    }

    // The table must exist before run, which writes into it. An error from run discards it again.
    reading.table.emplace();
    SheetReader(strings, styles, sep, reading).run(*sheet);
    if (!reading.error.isEmpty())
        reading.table.reset();
    return reading;
}

QString ColumnLetters(int column)
{
    QString letters;
    // Bijective base 26, the inverse of parseReference's column: 27 gives n = 28, so the last
    // letter is B and n becomes 1, giving "AB". A negative column gives an empty string.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace exchange
