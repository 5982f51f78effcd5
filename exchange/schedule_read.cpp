/*
 * Reads a pile schedule, given as a table of rows from a CSV or XLSX file, into project piles,
 * each checked and computed before it is kept. ReadSchedule carries over the table reader's faults
 * and notes, and only when there are no faults does it hand the table to ScheduleReader.
 * ScheduleReader finds the header row, maps each header to a ScheduleField, then reads every
 * non-blank row below it. Free functions turn cell text into a section, process, rock condition or
 * precision, taking either a numeric code or one of several names after folding. Faults gather in
 * the ScheduleReading shared by reference, and any fault empties the pile list, so a schedule is
 * imported whole or not at all.
 */
#include "exchange/exchange.h"

#include "core/input_items.h"
#include "core/numbers.h"
#include "project/projectfile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace exchange {

namespace {

using core::PileProcess;
using core::SectionType;

// Blanks anywhere, full-width brackets, Latin case: none of them tells two names apart.
QString folded(const QString& text)
{
    // The output can only be as long as the input or shorter, so reserving its size avoids
    // regrowth.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // Full-width brackets become ASCII so that "d（mm）" and "d(mm)" fold alike. Only characters
        // below 0x80 are lowered, so CJK text passes through unchanged: " D (MM)" folds to
        // "d(mm)".
        if (c == u'（')
            out += QLatin1Char('(');
        else if (c == u'）')
            out += QLatin1Char(')');
        else if (c == u'［')
            out += QLatin1Char('[');
        else if (c == u'］')
            out += QLatin1Char(']');
        else
            out += c.unicode() < 0x80 ? c.toLower() : c;
    }
    return out;
}

// A header without the unit it ends with: "d(mm)" and "R [MPa]" name d and R.
QString headerName(const QString& header)
{
    // Units are written in folded form (lowercase, no blanks), because they are compared with
    // folded text.
    static const QStringList units
        = {QStringLiteral("mm"), QStringLiteral("m"), QStringLiteral("mpa"), QStringLiteral("kpa"),
            QStringLiteral("kn"), QStringLiteral("%"), QStringLiteral("d|b"), QStringLiteral("d/b"),
            QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("倍"), QStringLiteral("m^2")};
    QString name = folded(header);
    // Round brackets are tried first, then square ones. Example "R [MPa]": folded to "r[mpa]",
    // which does not end in ")"; it ends in "]", the "[" is at 1, mid(2, 3) is "mpa", a listed
    // unit, so the name becomes "r".
    for (const auto& [open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
        if (!name.endsWith(QChar(close)))
            continue;
        const qsizetype start = name.lastIndexOf(QChar(open));
        // A header that is only a bracketed part (start 0), or has no opening bracket (-1), is
        // kept whole, so stripping never leaves an empty name.
        if (start <= 0)
            continue;
        // Only listed units are stripped: "hr(x)" stays as it is and then matches no field name.
        if (units.contains(name.mid(start + 1, name.size() - start - 2)))
            name.truncate(start);
    }
    return name;
}

// Columns this program writes beside the inputs (its own numbering and results): a
// schedule exported and read again ignores them without a word.
bool isResultColumn(const QString& name)
{
    // Compared with the output of headerName, so the entries are lowercase and have no blanks.
    static const QStringList names
        = {QStringLiteral("桩号"), QStringLiteral("[p]"), QStringLiteral("n/[p]"),
            QStringLiteral("结论"), QStringLiteral("所需hr"), QStringLiteral("所需hr倍数")};
    return names.contains(name);
}

// A whole number from 1 up, as a code: "2", and "2.0" from a number cell with decimals.
std::optional<int> codeOf(const QString& text)
{
    // Longer than six characters can't be a code; "2.0000" still fits.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Accepts whole values from 0 to 99, so "2.5", "-1" and "100" give no code and callers go on
    // to match names.
    if (!ok || value != std::floor(value) || value < 0 || value > 99)
        return std::nullopt;
    return int(value);
}

// Fixes the order in which ScheduleFieldOfHeader tries fields, so the first match wins. Its size
// also sizes ScheduleReader's column array, which is indexed by the field's enum value.
constexpr std::array AllFields = {ScheduleField::Label, ScheduleField::Section,
    ScheduleField::FirstDimension, ScheduleField::SecondDimension, ScheduleField::Embedment,
    ScheduleField::EmbedmentMultiple, ScheduleField::Strength, ScheduleField::Process,
    ScheduleField::Condition, ScheduleField::Precision, ScheduleField::DesignLoad};

// The name of a field in the messages, when the file has no column for it.
QString fieldTitle(ScheduleField field)
{
    // Short labels used in messages about missing or duplicated columns, where there may be no
    // header text to quote.
    switch (field) {
    case ScheduleField::Label:
        return QStringLiteral("桩位");
    case ScheduleField::Section:
        return QStringLiteral("截面");
    case ScheduleField::FirstDimension:
        return QStringLiteral("d");
    case ScheduleField::SecondDimension:
        return QStringLiteral("c");
    case ScheduleField::Embedment:
        return QStringLiteral("hr");
    case ScheduleField::EmbedmentMultiple:
        return QStringLiteral("hr 倍数");
    case ScheduleField::Strength:
        return QStringLiteral("R");
    case ScheduleField::Process:
        return QStringLiteral("工艺");
    case ScheduleField::Condition:
        return QStringLiteral("岩石状况");
    case ScheduleField::Precision:
        return QStringLiteral("精度");
    case ScheduleField::DesignLoad:
        return QStringLiteral("N");
    }
    return QString();
}

QString quotedText(const QString& text)
{
    // Long cell text is cut so that a message stays readable: a 30-character text shows its first
    // 24 characters and then "…".
    constexpr int Shown = 24;
    return QStringLiteral("“")
        + (text.size() > Shown ? text.left(Shown) + QStringLiteral("…") : text)
        + QStringLiteral("”");
}

QString notANumber(const QString& text)
{
    return quotedText(text) + QStringLiteral("不是有效的数值");
}

} // namespace

// The section comes from code 1–4 or a name; code 4 and the square names give Rectangular with the
// square flag set.
std::optional<SectionChoice> SectionFromText(const QString& text)
{
    const QString t = folded(text);
    // Text that reads as a whole number is decided by its code alone, so "2.0" gives Elliptical
    // while "0" or "5" give no section and are never tried as names.
    if (const auto code = codeOf(t)) {
        switch (*code) {
        case 1:
            return SectionChoice{SectionType::Circular, false};
        case 2:
            return SectionChoice{SectionType::Elliptical, false};
        case 3:
            return SectionChoice{SectionType::Rectangular, false};
        case 4:
            return SectionChoice{SectionType::Rectangular, true};
        default:
            return std::nullopt;
        }
    }
    if (t == u"圆桩" || t == u"圆形" || t == u"圆" || t == u"circular")
        return SectionChoice{SectionType::Circular, false};
    if (t == u"椭圆桩" || t == u"椭圆形" || t == u"椭圆" || t == u"elliptical")
        return SectionChoice{SectionType::Elliptical, false};
    if (t == u"矩形桩" || t == u"矩形" || t == u"rectangular")
        return SectionChoice{SectionType::Rectangular, false};
    if (t == u"方桩" || t == u"方形" || t == u"正方形" || t == u"square")
        return SectionChoice{SectionType::Rectangular, true};
    return std::nullopt;
}

// Code 1 is driven and code 2 is bored; any other code is rejected.
std::optional<core::PileProcess> ProcessFromText(const QString& text)
{
    const QString t = folded(text);
    if (const auto code = codeOf(t)) {
        if (*code == 1)
            return PileProcess::Driven;
        if (*code == 2)
            return PileProcess::Bored;
        return std::nullopt;
    }
    // Built once on the first call. Each list starts with the folded wording of
    // core::ProcessItems, so the panel's own text is accepted. Entries use ASCII brackets, which
    // full-width input also matches after folding.
    static const QStringList driven
        = {folded(core::ProcessItems().at(0)), QStringLiteral("打入震沉"), QStringLiteral("打入"),
            QStringLiteral("打入桩"), QStringLiteral("震动下沉"), QStringLiteral("震动下沉桩"),
            QStringLiteral("打入、震动下沉桩"), QStringLiteral("driven")};
    static const QStringList bored = {folded(core::ProcessItems().at(1)),
        QStringLiteral("钻(挖)孔"), QStringLiteral("钻挖孔"), QStringLiteral("钻孔"),
        QStringLiteral("挖孔"), QStringLiteral("钻孔桩"), QStringLiteral("挖孔桩"),
        QStringLiteral("钻孔灌注桩"), QStringLiteral("钻(挖)孔灌注桩"), QStringLiteral("bored")};
    if (driven.contains(t))
        return PileProcess::Driven;
    if (bored.contains(t))
        return PileProcess::Bored;
    return std::nullopt;
}

// Codes are 1-based positions in the condition list for the given process, and the result is
// 0-based: "2" gives 1 when the list has at least two items. Names are matched against the folded
// items, then against aliases kept only for driven piles.
std::optional<int> ConditionFromText(core::PileProcess process, const QString& text)
{
    const QString t = folded(text);
    const QStringList items = core::ConditionItems(process);
    if (const auto code = codeOf(t)) {
        if (*code >= 1 && *code <= items.size())
            return *code - 1;
        return std::nullopt;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (folded(items[i]) == t)
            return int(i);
    }
    if (process == PileProcess::Driven) {
        if (t == u"匀质完整" || t == u"匀质无裂缝" || t == u"完整")
            return 0;
        if (t == u"裂缝风化" || t == u"严重裂缝" || t == u"有严重裂缝")
            return 1;
    }
    return std::nullopt;
}

// Unlike the other fields, a precision code is the enum value itself (0–4), checked by
// IsPrecisionMode. The names from PrecisionName have no blanks, brackets or Latin letters, so
// folded input compares directly with them.
std::optional<core::PrecisionMode> PrecisionFromText(const QString& text)
{
    const QString t = folded(text);
    if (const auto code = codeOf(t)) {
        if (core::IsPrecisionMode(*code))
            return static_cast<core::PrecisionMode>(*code);
        return std::nullopt;
    }
    for (int i = 0; i <= 4; ++i) {
        if (PrecisionName(static_cast<core::PrecisionMode>(i)) == t)
            return static_cast<core::PrecisionMode>(i);
    }
    return std::nullopt;
}

// Also the display form matched by PrecisionFromText, so a name changed here changes what
// schedules are accepted.
QString PrecisionName(core::PrecisionMode mode)
{
    switch (mode) {
    case core::PrecisionMode::TwoDecimals:
        return QStringLiteral("两位小数");
    case core::PrecisionMode::OneDecimal:
        return QStringLiteral("一位小数");
    case core::PrecisionMode::WholeUnits:
        return QStringLiteral("个位取整");
    case core::PrecisionMode::WholeTens:
        return QStringLiteral("十位取整");
    case core::PrecisionMode::WholeHundreds:
        return QStringLiteral("百位取整");
    }
    return QString();
}

// Every alias is written in folded form, because ScheduleFieldOfHeader compares the folded header,
// with its unit stripped, against these lists. "hr 倍数" in a file therefore matches "hr倍数".
QStringList ScheduleFieldNames(ScheduleField field)
{
    switch (field) {
    case ScheduleField::Label:
        return {QStringLiteral("桩位"), QStringLiteral("桩位号"), QStringLiteral("墩台号"),
            QStringLiteral("墩台号/桩位"), QStringLiteral("墩号"), QStringLiteral("桩名"),
            QStringLiteral("label"), QStringLiteral("name")};
    case ScheduleField::Section:
        return {QStringLiteral("截面"), QStringLiteral("截面类型"), QStringLiteral("桩身截面"),
            QStringLiteral("桩身截面类型"), QStringLiteral("截面形式"), QStringLiteral("section")};
    case ScheduleField::FirstDimension:
        return {QStringLiteral("d"), QStringLiteral("d|a"), QStringLiteral("d/a"),
            QStringLiteral("a"), QStringLiteral("桩径"), QStringLiteral("直径"),
            QStringLiteral("桩身直径"), QStringLiteral("长边"), QStringLiteral("矩形长边"),
            QStringLiteral("边长"), QStringLiteral("diameter")};
    case ScheduleField::SecondDimension:
        return {QStringLiteral("c"), QStringLiteral("c|b"), QStringLiteral("c/b"),
            QStringLiteral("b"), QStringLiteral("椭圆直段"), QStringLiteral("直段"),
            QStringLiteral("直段长度"), QStringLiteral("椭圆直段长度"), QStringLiteral("短边"),
            QStringLiteral("矩形短边")};
    case ScheduleField::Embedment:
        return {QStringLiteral("hr"), QStringLiteral("h"), QStringLiteral("嵌岩深度"),
            QStringLiteral("桩身嵌岩深度"), QStringLiteral("嵌岩长度"),
            QStringLiteral("embedment")};
    case ScheduleField::EmbedmentMultiple:
        return {QStringLiteral("hr倍数"), QStringLiteral("嵌岩深度倍数"), QStringLiteral("hr/d")};
    case ScheduleField::Strength:
        return {QStringLiteral("r"), QStringLiteral("frk"), QStringLiteral("岩石强度"),
            QStringLiteral("单轴抗压强度"), QStringLiteral("岩石单轴抗压强度"),
            QStringLiteral("饱和单轴抗压强度"), QStringLiteral("岩石饱和单轴抗压强度"),
            QStringLiteral("strength")};
    case ScheduleField::Process:
        return {QStringLiteral("工艺"), QStringLiteral("成桩工艺"), QStringLiteral("施工工艺"),
            QStringLiteral("process")};
    case ScheduleField::Condition:
        return {QStringLiteral("岩石状况"), QStringLiteral("岩石情况"), QStringLiteral("岩层情况"),
            QStringLiteral("清底情况"), QStringLiteral("岩石层及清底情况"),
            QStringLiteral("岩石层破碎程度和清底情况"), QStringLiteral("rock"),
            QStringLiteral("condition")};
    case ScheduleField::Precision:
        return {QStringLiteral("精度"), QStringLiteral("计算精度"), QStringLiteral("显示精度"),
            QStringLiteral("precision")};
    case ScheduleField::DesignLoad:
        return {QStringLiteral("n"), QStringLiteral("设计荷载"), QStringLiteral("设计轴力"),
            QStringLiteral("轴力"), QStringLiteral("桩顶轴力"), QStringLiteral("竖向力"),
            QStringLiteral("load")};
    }
    return {};
}

// Folds the header and strips its unit first, so "D (mm)" maps to FirstDimension. An empty header
// maps to no field.
std::optional<ScheduleField> ScheduleFieldOfHeader(const QString& header)
{
    const QString name = headerName(header);
    if (name.isEmpty())
        return std::nullopt;
    for (const ScheduleField field : AllFields) {
        if (ScheduleFieldNames(field).contains(name))
            return field;
    }
    return std::nullopt;
}

// A row of 0 or less marks a fault that belongs to no row, such as the pile limit or a bad header.
// Example: row 5, column "d(mm)" gives "第 5 行 d(mm)：" followed by the message.
QString ScheduleFault::text() const
{
    if (row <= 0)
        return column.isEmpty() ? message : column + QStringLiteral("：") + message;
    return QStringLiteral("第 %1 行").arg(row)
        + (column.isEmpty() ? QString() : QStringLiteral(" ") + column) + QStringLiteral("：")
        + message;
}

// A whole-file error takes precedence; with no faults the result is empty. Otherwise a count line
// is followed by up to shownFaults faults: 12 faults with shownFaults 10 list ten and then report
// two more.
QString ScheduleReading::message(const QString& fileName, int shownFaults) const
{
    const QString name = QStringLiteral("“") + fileName + QStringLiteral("”");
    if (!error.isEmpty())
        return QStringLiteral("桩表%1未能导入：%2。").arg(name, error);
    if (faults.empty())
        return QString();
    QStringList lines;
    lines << QStringLiteral("桩表%1有 %2 处错误，未导入任何桩：").arg(name).arg(faults.size());
    const int shown = std::min<int>(shownFaults, int(faults.size()));
    for (int i = 0; i < shown; ++i)
        lines << faults[size_t(i)].text();
    if (int(faults.size()) > shown)
        lines << QStringLiteral("……另有 %1 处错误未列出").arg(int(faults.size()) - shown);
    return lines.join(QLatin1Char('\n'));
}

namespace {

// One-shot reader: it holds references to the table and the output, which must outlive run().
// mapColumns fills m_columns, and readRow depends on it.
class ScheduleReader {
public:
    ScheduleReader(
        const Table& table, QChar sep, core::PrecisionMode defaultPrecision, ScheduleReading& out)
        : m_table(table)
        , m_sep(sep)
        , m_defaultPrecision(defaultPrecision)
        , m_out(out)
    {
    }

    void run()
    {
        // An empty file is a whole-file error, not a row fault.
        if (m_table.rows.empty()) {
            m_out.error = QStringLiteral("文件中没有内容");
            return;
        }
        // A title above the header ("某某大桥桩位表") is passed over: the header is the
        // first row that names at least three of the columns.
        size_t headerIndex = 0;
        // Only the first 20 rows are searched. If none names three fields, headerIndex stays 0,
        // and the first row is taken as the header; mapColumns then reports the missing columns.
        for (size_t i = 0; i < std::min<size_t>(m_table.rows.size(), 20); ++i) {
            int named = 0;
            for (const TableCell& cell : m_table.rows[i].cells)
                named += ScheduleFieldOfHeader(cell.text.trimmed()).has_value() ? 1 : 0;
            if (named >= 3) {
                headerIndex = i;
                break;
            }
        }
        // Reports the table's own row number, which need not equal the index into rows.
        if (headerIndex > 0)
            m_out.notes << QStringLiteral("列名在第 %1 行，其上的 %2 行未导入")
                               .arg(m_table.rows[headerIndex].number)
                               .arg(headerIndex);
        // Must be set before mapColumns, because the widest-row scan and columnHasContent start at
        // m_first.
        m_first = headerIndex + 1;
        const TableRow& header = m_table.rows[headerIndex];
        // Any header fault (a duplicate or missing column) stops before any data row is read.
        if (!mapColumns(header))
            return;
        // Counts every non-blank row, including rows that fault, against the pile limit.
        int piles = 0;
        for (size_t i = m_first; i < m_table.rows.size(); ++i) {
            const TableRow& row = m_table.rows[i];
            if (!hasContent(row))
                continue;
            // Going over the limit adds a fault with no row and stops reading; that fault then
            // empties the pile list below.
            if (++piles > project::MaximumPileCount) {
                fault(0, QString(),
                    QStringLiteral("桩表超过 %1 根桩，请分成几个文件导入")
                        .arg(project::MaximumPileCount));
                break;
            }
            readRow(row);
        }
        // "No piles" is an error only when no content rows and no faults were found.
        if (piles == 0 && m_out.faults.empty())
            m_out.error = QStringLiteral("列名下没有桩");
        // A single bad row discards all the good ones, so the import is all or nothing.
        if (!m_out.faults.empty())
            m_out.piles.clear();
    }

private:
    // An index of -1 marks a field with no column. header keeps the trimmed header text for use in
    // messages.
    struct Column {
        int index = -1;
        QString header;
    };

    void fault(int row, const QString& column, const QString& message)
    {
        m_out.faults.push_back({row, column, message});
    }

    // Indexed by the field's enum value, in the same slots as AllFields.
    const Column& column(ScheduleField field) const { return m_columns[size_t(field)]; }
    bool has(ScheduleField field) const { return column(field).index >= 0; }

    // A missing column or a row shorter than the column gives an empty string, which callers treat
    // as a blank cell.
    QString cellText(const TableRow& row, ScheduleField field) const
    {
        const int index = column(field).index;
        if (index < 0 || size_t(index) >= row.cells.size())
            return QString();
        return row.cells[size_t(index)].text.trimmed();
    }

    // The cell's fault, reported once; true when the cell may be read.
    bool usable(const TableRow& row, ScheduleField field)
    {
        // A missing column or cell has no fault of its own, so it counts as readable and then
        // reads as blank.
        const int index = column(field).index;
        if (index < 0 || size_t(index) >= row.cells.size())
            return true;
        // The fault set on the cell by the table reader is reported under this column's header,
        // and the caller skips the value.
        const QString& problem = row.cells[size_t(index)].fault;
        if (problem.isEmpty())
            return true;
        fault(row.number, column(field).header, problem);
        return false;
    }

    // Checks every position up to the widest data row, so data sitting under a blank header is
    // noticed. Columns the program writes itself are skipped silently, and other unmatched columns
    // are listed in a note. In delimited files a blank header beyond the header's width is left
    // out of the note; readRow reports such extra fields instead.
    bool mapColumns(const TableRow& header)
    {
        QStringList unknown;
        size_t widest = header.cells.size();
        for (size_t i = m_first; i < m_table.rows.size(); ++i)
            widest = std::max(widest, m_table.rows[i].cells.size());
        for (size_t i = 0; i < widest; ++i) {
            const QString text
                = i < header.cells.size() ? header.cells[i].text.trimmed() : QString();
            const auto field = ScheduleFieldOfHeader(text);
            if (!field) {
                if (!text.isEmpty() && isResultColumn(headerName(text)))
                    continue;
                if (!text.isEmpty())
                    unknown << QStringLiteral("“") + text + QStringLiteral("”");
                else if (columnHasContent(int(i))
                    && (!m_table.delimited || i < header.cells.size()))
                    unknown << QStringLiteral("%1 列（无列名）").arg(ColumnLetters(int(i)));
                continue;
            }
            Column& known = m_columns[size_t(*field)];
            // The first column for a field is kept, and each later one adds a fault.
            if (known.index >= 0) {
                fault(header.number, QString(),
                    QStringLiteral("列“%1”与列“%2”都是%3，只能有一列")
                        .arg(known.header, text, fieldTitle(*field)));
                continue;
            }
            known = {int(i), text};
        }
        // These fields are required, and hr can come from either of its two columns.
        for (const ScheduleField field : {ScheduleField::Section, ScheduleField::FirstDimension,
                 ScheduleField::Strength, ScheduleField::Process, ScheduleField::Condition}) {
            if (!has(field))
                fault(header.number, QString(),
                    QStringLiteral("缺少必需的列“%1”").arg(fieldTitle(field)));
        }
        if (!has(ScheduleField::Embedment) && !has(ScheduleField::EmbedmentMultiple))
            fault(header.number, QString(), QStringLiteral("缺少必需的列“hr”"));
        // Used by readRow to find delimited rows with more fields than the header.
        m_headerCount = int(header.cells.size());
        if (!unknown.isEmpty())
            m_out.notes << QStringLiteral("未导入的列：") + unknown.join(QStringLiteral("、"));
        // Only header faults can be present here, because ReadSchedule runs the reader only when
        // the table itself had no faults.
        return m_out.faults.empty();
    }

    bool columnHasContent(int index) const
    {
        for (size_t i = m_first; i < m_table.rows.size(); ++i) {
            const auto& cells = m_table.rows[i].cells;
            if (size_t(index) < cells.size() && !cells[size_t(index)].isEmpty())
                return true;
        }
        return false;
    }

    // Rows with nothing in the columns that are read are the blank lines of the sheet.
    bool hasContent(const TableRow& row) const
    {
        // Only mapped columns count, so a row with text only in unknown or result columns is
        // skipped as blank.
        for (const Column& c : m_columns) {
            if (c.index >= 0 && size_t(c.index) < row.cells.size()
                && !row.cells[size_t(c.index)].isEmpty())
                return true;
        }
        return false;
    }

    // A required number: strict in the user's format; the message names the text.
    std::optional<QString> numberCell(const TableRow& row, ScheduleField field)
    {
        // Returns the text, not a value: the value is parsed later with m_sep by
        // project::ComputePile. Here the text is only checked to parse.
        if (!usable(row, field))
            return std::nullopt;
        const QString text = cellText(row, field);
        const QString& name = column(field).header;
        if (text.isEmpty()) {
            fault(row.number, name, QStringLiteral("不能为空"));
            return std::nullopt;
        }
        if (!core::TryParseStrict(text, m_sep)) {
            fault(row.number, name, notANumber(text));
            return std::nullopt;
        }
        return text;
    }

    void readRow(const TableRow& row)
    {
        // Every check runs, so one row reports all of its problems. The count taken here then
        // tells whether this row added any fault.
        const size_t faultsBefore = m_out.faults.size();
        // Extra fields are a fault only when one of them holds text, so trailing empty separators
        // pass. Example: an 8-column header and a row whose ninth field is "x" gives a fault, and
        // the row is skipped.
        if (m_table.delimited && int(row.cells.size()) > m_headerCount) {
            for (size_t i = size_t(m_headerCount); i < row.cells.size(); ++i) {
                if (!row.cells[i].isEmpty()) {
                    fault(row.number, QString(),
                        QStringLiteral("有 %1 个字段，多于列名的 %2 个（可能是未加引号的逗号）")
                            .arg(row.cells.size())
                            .arg(m_headerCount));
                    return;
                }
            }
        }

        project::Pile pile;
        project::PileInputs& in = pile.inputs;
        // The label is optional and may stay empty.
        if (usable(row, ScheduleField::Label))
            pile.label = cellText(row, ScheduleField::Label);

        std::optional<SectionChoice> section;
        if (usable(row, ScheduleField::Section)) {
            const QString text = cellText(row, ScheduleField::Section);
            section = SectionFromText(text);
            // A blank cell and unrecognised text get different messages.
            if (text.isEmpty())
                fault(
                    row.number, column(ScheduleField::Section).header, QStringLiteral("不能为空"));
            else if (!section)
                fault(row.number, column(ScheduleField::Section).header,
                    quotedText(text)
                        + QStringLiteral("不是截面类型（圆桩、椭圆桩、矩形桩、方桩或 1–4）"));
        }

        std::optional<PileProcess> process;
        if (usable(row, ScheduleField::Process)) {
            const QString text = cellText(row, ScheduleField::Process);
            process = ProcessFromText(text);
            if (text.isEmpty())
                fault(
                    row.number, column(ScheduleField::Process).header, QStringLiteral("不能为空"));
            else if (!process)
                fault(row.number, column(ScheduleField::Process).header,
                    quotedText(text)
                        + QStringLiteral("不是成桩工艺（打入桩、钻(挖)孔桩，或 1 打入、2 钻孔）"));
        }

        std::optional<int> condition;
        // Condition lists depend on the process, so the condition is checked only once the process
        // is known. A bad process hides a bad condition until the process is corrected.
        if (process && usable(row, ScheduleField::Condition)) {
            const QString text = cellText(row, ScheduleField::Condition);
            condition = ConditionFromText(*process, text);
            if (text.isEmpty()) {
                fault(row.number, column(ScheduleField::Condition).header,
                    QStringLiteral("不能为空"));
            } else if (!condition) {
                // The choices are numbered from 1, matching the codes that ConditionFromText
                // accepts.
                const QStringList items = core::ConditionItems(*process);
                QStringList choices;
                for (qsizetype i = 0; i < items.size(); ++i)
                    choices << QStringLiteral("%1 %2").arg(i + 1).arg(items[i]);
                fault(row.number, column(ScheduleField::Condition).header,
                    quotedText(text)
                        + QStringLiteral("不是%1的岩石状况（%2）")
                              .arg(*process == PileProcess::Driven ? QStringLiteral("打入桩")
                                                                   : QStringLiteral("钻(挖)孔桩"),
                                  choices.join(QStringLiteral("、"))));
            }
        }

        // A blank or missing precision cell keeps the default passed to ReadSchedule.
        in.precision = m_defaultPrecision;
        if (usable(row, ScheduleField::Precision)) {
            const QString text = cellText(row, ScheduleField::Precision);
            if (!text.isEmpty()) {
                if (const auto mode = PrecisionFromText(text))
                    in.precision = *mode;
                else
                    fault(row.number, column(ScheduleField::Precision).header,
                        quotedText(text)
                            + QStringLiteral("不是计算精度（两位小数、一位小数、个位取整、"
                                             "十位取整、百位取整或 0–4）"));
            }
        }

        // The design load is optional. A load that reads as a number but is rejected keeps the
        // load's own error; non-numeric text gets the generic message. A leading "N " is dropped,
        // since the fault already names the column.
        if (usable(row, ScheduleField::DesignLoad)) {
            const QString text = cellText(row, ScheduleField::DesignLoad);
            if (!text.isEmpty()) {
                const project::DesignLoadReading load = project::ReadDesignLoad(text, m_sep);
                if (!load.error.isEmpty()) {
                    QString message
                        = core::TryParseStrict(text, m_sep) ? load.error : notANumber(text);
                    if (message.startsWith(QLatin1String("N ")))
                        message.remove(0, 2);
                    fault(row.number, column(ScheduleField::DesignLoad).header, message);
                } else {
                    pile.N = load.N;
                }
            }
        }

        // d is read for every section, as the single dimension of a circular pile and the first
        // side otherwise.
        const auto d = numberCell(row, ScheduleField::FirstDimension);
        std::optional<QString> c;
        // Elliptical and non-square rectangular piles need a c column. A square pile may leave c
        // out or blank, and then takes d.
        if (section && section->section != SectionType::Circular) {
            if (!has(ScheduleField::SecondDimension) && !section->square) {
                fault(row.number, QString(),
                    QStringLiteral("%1需要 c|b，文件中却没有这一列")
                        .arg(section->section == SectionType::Elliptical
                                ? QStringLiteral("椭圆桩")
                                : QStringLiteral("矩形桩")));
            } else if (section->square && cellText(row, ScheduleField::SecondDimension).isEmpty()) {
                c = d; // a square's second side is its first
            } else {
                c = numberCell(row, ScheduleField::SecondDimension);
                // Square sides are compared as parsed values, so "1500" and "1500.0" agree while
                // "1500" and "1400" fault.
                if (c && d && section->square
                    && core::TryParseStrict(*c, m_sep) != core::TryParseStrict(*d, m_sep))
                    fault(row.number, column(ScheduleField::SecondDimension).header,
                        QStringLiteral("方桩的两边应相等（%1 与 %2）").arg(*d, *c));
            }
        }
        const auto R = numberCell(row, ScheduleField::Strength);
        const auto hr = embedment(row, section, process);

        // The nullopt checks catch the cases that add no fault of their own, such as a condition
        // left unread after a bad process, or an hr multiple with no known section.
        if (m_out.faults.size() != faultsBefore || !section || !process || !condition || !d || !R
            || !hr)
            return;
        if (section->section != SectionType::Circular && !c)
            return;
        in.section = section->section;
        in.d = *d;
        // A circular pile has no second dimension and stores "0".
        in.c = section->section == SectionType::Circular ? QStringLiteral("0") : *c;
        in.hr = *hr;
        in.R = *R;
        in.process = *process;
        in.condition = *condition;
        // The calculation's error names an input field, which headerOf turns into the file's
        // column header for the message.
        if (const auto error = project::ComputePile(pile, m_sep)) {
            fault(row.number, headerOf(error->field), error->message);
            return;
        }
        m_out.piles.push_back(std::move(pile));
    }

    // hr as the panel takes it: millimetres or a multiple "1.5d"; a bare multiple from the
    // column the exports write takes the section's marker. A driven pile bears on the rock
    // and may leave it empty.
    std::optional<QString> embedment(const TableRow& row,
        const std::optional<SectionChoice>& section, const std::optional<PileProcess>& process)
    {
        // A non-empty multiple takes precedence over hr. Example: multiple "1.5" on an elliptical
        // pile returns "1.5" followed by the elliptical marker. With no known section it returns
        // nothing, because the section fault is already recorded.
        if (!usable(row, ScheduleField::Embedment)
            || !usable(row, ScheduleField::EmbedmentMultiple))
            return std::nullopt;
        const QString multiple = cellText(row, ScheduleField::EmbedmentMultiple);
        if (!multiple.isEmpty()) {
            if (!core::TryParseStrict(multiple, m_sep)) {
                fault(row.number, column(ScheduleField::EmbedmentMultiple).header,
                    notANumber(multiple));
                return std::nullopt;
            }
            if (!section)
                return std::nullopt;
            return multiple + core::EmbedmentMarker(section->section);
        }
        const QString text = cellText(row, ScheduleField::Embedment);
        // A blank hr is accepted only for driven piles, as "0". For a bored pile the fault goes
        // under whichever hr column exists.
        if (text.isEmpty()) {
            if (process == PileProcess::Driven)
                return QStringLiteral("0");
            fault(row.number,
                has(ScheduleField::Embedment) ? column(ScheduleField::Embedment).header
                                              : column(ScheduleField::EmbedmentMultiple).header,
                QStringLiteral("不能为空"));
            return std::nullopt;
        }
        // A multiple whose factor is no number is the conversion error of "计算", which
        // names the text.
        if (section) {
            // Only text containing the section's marker is checked here, by parsing the factor in
            // front of it. Any other text is passed on unchecked for ComputePile to judge.
            const qsizetype marker = text.indexOf(core::EmbedmentMarker(section->section));
            if (marker >= 0 && !core::TryParseStrict(QStringView(text).left(marker), m_sep)) {
                fault(row.number,
                    has(ScheduleField::Embedment) ? column(ScheduleField::Embedment).header
                                                  : column(ScheduleField::EmbedmentMultiple).header,
                    notANumber(text));
                return std::nullopt;
            }
        }
        return text;
    }

    // The column of the field a calculation check names.
    QString headerOf(core::InputField field) const
    {
        // Falls back to another column when the named one is absent: a square pile whose c was
        // copied from d reports under d, and hr reports under the multiple column.
        switch (field) {
        case core::InputField::FirstDimension:
            return column(ScheduleField::FirstDimension).header;
        case core::InputField::SecondDimension:
            return has(ScheduleField::SecondDimension)
                ? column(ScheduleField::SecondDimension).header
                : column(ScheduleField::FirstDimension).header;
        case core::InputField::Embedment:
            return has(ScheduleField::Embedment) ? column(ScheduleField::Embedment).header
                                                 : column(ScheduleField::EmbedmentMultiple).header;
        case core::InputField::RockStrength:
            return column(ScheduleField::Strength).header;
        }
        return QString();
    }

    const Table& m_table;
    QChar m_sep;
    core::PrecisionMode m_defaultPrecision;
    ScheduleReading& m_out;
    // Each slot starts with index -1, meaning no column, until mapColumns fills it.
    std::array<Column, AllFields.size()> m_columns{};
    int m_headerCount = 0;
    size_t m_first = 1; // the first row after the header
};

} // namespace

// When the table could not be read, its error becomes the schedule's error. Table faults are
// copied with no column and stop reading before the header is searched. Table notes are copied
// first, so the reader's notes follow them.
ScheduleReading ReadSchedule(
    const TableReading& table, QChar sep, core::PrecisionMode defaultPrecision)
{
    ScheduleReading reading;
    if (!table.table) {
        reading.error = table.error;
        return reading;
    }
    for (const TableFault& f : table.faults)
        reading.faults.push_back({f.row, QString(), f.message});
    reading.notes = table.table->notes;
    if (!reading.faults.empty())
        return reading;
    ScheduleReader(*table.table, sep, defaultPrecision, reading).run();
    return reading;
}

ScheduleReading ReadSchedule(const QString& path, QChar sep, core::PrecisionMode defaultPrecision)
{
    // The same separator serves for reading the file and for parsing numbers.
    return ReadSchedule(ReadTableFile(path, sep), sep, defaultPrecision);
}

std::optional<SheetFileKind> SheetFileKindOf(const QString& path)
{
    // The suffix is compared in lowercase, so "Data.XLSX" is Xlsx; any other suffix gives no kind.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return SheetFileKind::Csv;
    if (suffix == QLatin1String("xlsx"))
        return SheetFileKind::Xlsx;
    return std::nullopt;
}

} // namespace exchange
