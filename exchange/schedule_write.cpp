/*
 * Writes a project's piles to sheet files: a schedule of each pile's inputs, capacity and load
 * check, a summary of the calculation's terms, and a two-row template with notes. writeSchedule
 * and writeSummary first fill an array of texts for one pile and then turn each text into a cell:
 * a word, a number carrying the format that shows the same text, or nothing. Because of this, a
 * CSV and an XLSX file of the same project agree. Each public Write function only opens a CSV or
 * XLSX SheetWriter and passes it on. The writer is called in a fixed order: writeHeader once,
 * writeRow once per pile, and commit last.
 */
#include "exchange/exchange.h"

#include "core/numbers.h"
#include "project/design_load.h"
#include "project/render.h"

#include <array>

namespace exchange {

namespace {

using core::PileProcess;
using core::SectionType;

// A number the program shows as `text`: its value, under the format that shows the same
// decimals. A text that is no number (it cannot be, after the calculation) stays text.
SheetCell numberCell(const QString& text, QChar sep, std::optional<NumberFormat> format = {})
{
    // An empty text gives an empty cell, not a text cell, so a blank input stays blank in both
    // file kinds.
    if (text.isEmpty())
        return SheetCell::empty();
    // The text is parsed with the caller's decimal separator. A text that does not parse, such as
    // a note in place of a figure, is written as text.
    const auto value = core::TryParseStrict(text, sep);
    if (!value)
        return SheetCell::textCell(text);
    // Unless the caller gives a format, it comes from the text itself: "35.50" keeps two decimals,
    // so the spreadsheet shows 35.50 rather than 35.5.
    return SheetCell::number(text, *value, format.value_or(NumberFormat::of(text, sep)));
}

QString sectionName(const project::Pile& pile)
{
    // isSquare is asked before the switch, so it wins over the section value.
    if (pile.design.isSquare())
        return QStringLiteral("方桩");
    // Rectangular and Square sections that isSquare did not take both fall through to the
    // rectangular name.
    switch (pile.design.section) {
    case SectionType::Circular:
        return QStringLiteral("圆桩");
    case SectionType::Elliptical:
        return QStringLiteral("椭圆桩");
    case SectionType::Rectangular:
    case SectionType::Square:
        break;
    }
    return QStringLiteral("矩形桩");
}

QString processName(PileProcess process)
{
    // Every process other than Driven gets the bored name.
    return process == PileProcess::Driven ? QStringLiteral("打入震沉") : QStringLiteral("钻(挖)孔");
}

// hr as the pile has it, in millimetres and, where it was typed as one, as the multiple
// of d or b: "1.5d" gives 2250 and 1.5, "1200" gives 1200 and nothing.
struct EmbedmentTexts {
    QString millimetres;
    QString multiple;
};

EmbedmentTexts embedmentTexts(const project::Pile& pile, QChar sep)
{
    const core::PileDesignCase& design = pile.design;
    // When hr was typed as a multiple, the millimetre text is formatted from the computed
    // design.h, and the multiple is the typed text before the section's marker: "1.5d" gives
    // "1.5".
    if (design.embedmentForm == core::EmbedmentForm::Multiple) {
        const qsizetype marker = design.hText.indexOf(core::EmbedmentMarker(design.section));
        return {core::FormatGeneral(design.h, sep), design.hText.left(marker).trimmed()};
    }
    // When hr was typed in millimetres, that text is kept as typed (trimmed) and the multiple
    // column stays blank.
    return {design.hText.trimmed(), QString()};
}

// The share of a force: the text the program shows, which carries its "%" in the format.
constexpr NumberFormat percentOf(const NumberFormat& format)
{
    // Only the decimals of the given format are kept; the prefix is dropped, and "%" becomes a
    // literal suffix. A literal "%" does not scale the value, so a share of 62.5 is shown as 62.5%
    // and not 6250%.
    return {format.decimals, 1, {}, u"%"};
}

// The order here must match scheduleColumns entry for entry, because these values index the
// header, the texts and the cells. writeSchedule assigns every column on every row in one of its
// two loops or by hand, so a new column must join one of them; otherwise it keeps the previous
// pile's cell.
enum ScheduleExportColumn {
    XNumber,
    XLabel,
    XSection,
    XFirst,
    XSecond,
    XEmbedment,
    XMultiple,
    XStrength,
    XProcess,
    XCondition,
    XPrecision,
    XCapacity,
    XLoad,
    XUtilisation,
    XVerdict,
    XRequired,
    XRequiredMultiple,
    XColumnCount
};

// Widths are in characters. The array has XColumnCount slots, so an extra entry fails to compile,
// while a missing one leaves a column with an empty header.
std::array<SheetColumn, XColumnCount> scheduleColumns()
{
    return {{
        {QStringLiteral("桩号"), 7},
        {QStringLiteral("桩位"), 12},
        {QStringLiteral("截面"), 8},
        {QStringLiteral("d|a (mm)"), 10},
        {QStringLiteral("c|b (mm)"), 10},
        {QStringLiteral("hr (mm)"), 10},
        {QStringLiteral("hr 倍数 (d|b)"), 13},
        {QStringLiteral("R (MPa)"), 9},
        {QStringLiteral("工艺"), 10},
        {QStringLiteral("岩石状况"), 24},
        {QStringLiteral("精度"), 10},
        {QStringLiteral("[P] (kN)"), 11},
        {QStringLiteral("N (kN)"), 11},
        {QStringLiteral("N/[P] (%)"), 10},
        {QStringLiteral("结论"), 8},
        {QStringLiteral("所需hr (mm)"), 12},
        {QStringLiteral("所需hr 倍数 (d|b)"), 16},
    }};
}

// texts and cells are reused for every pile. Each cell holds a QStringView into texts, so an entry
// of texts must not change between building its cell and the writeRow call that reads it.
void writeSchedule(const project::Project& project, SheetWriter& writer, QChar sep)
{
    const auto columns = scheduleColumns();
    writer.writeHeader(columns);
    std::array<QString, XColumnCount> texts;
    std::array<SheetCell, XColumnCount> cells;
    for (int i = 0; i < project.pileCount(); ++i) {
        const project::Pile& pile = project.pile(i);
        const core::PileDesignCase& design = pile.design;
        // The load check and the required socket are computed once per pile and used by several
        // columns below.
        const project::DesignLoadCheck check = project::CheckDesignLoad(pile);
        const project::RequiredSocket socket = project::RequiredEmbedment(pile);
        const EmbedmentTexts hr = embedmentTexts(pile, sep);

        texts[XNumber] = project::PileNumber(i);
        texts[XLabel] = pile.label;
        texts[XSection] = sectionName(pile);
        texts[XFirst] = pile.inputs.d;
        // A circular pile has no second dimension, so c is left blank even when the inputs hold
        // one.
        texts[XSecond] = design.section == SectionType::Circular ? QString() : pile.inputs.c;
        texts[XEmbedment] = hr.millimetres;
        texts[XMultiple] = hr.multiple;
        texts[XStrength] = pile.inputs.R;
        texts[XProcess] = processName(design.process);
        texts[XCondition] = design.conditionText;
        texts[XPrecision] = PrecisionName(pile.inputs.precision);
        texts[XCapacity] = core::ForceText(pile.result.P, pile.inputs.precision, sep);
        texts[XLoad] = project::DesignLoadText(pile.N, sep);
        texts[XUtilisation] = project::UtilisationText(check, sep);
        texts[XVerdict] = project::VerdictText(check);
        // Both required-hr texts are cleared because they survive from the previous pile, and only
        // some socket kinds below refill them.
        texts[XRequired].clear();
        texts[XRequiredMultiple].clear();

        // These columns hold words, so they are written as text, or as empty cells when blank.
        for (const int c : {XNumber, XLabel, XSection, XProcess, XCondition, XPrecision, XVerdict})
            cells[size_t(c)] = texts[size_t(c)].isEmpty() ? SheetCell::empty()
                                                          : SheetCell::textCell(texts[size_t(c)]);
        // These columns hold figures as the program shows them. numberCell makes a parseable
        // figure a number with the same decimals; a blank N, for example, gives an empty cell.
        for (const int c :
            {XFirst, XSecond, XEmbedment, XMultiple, XStrength, XCapacity, XLoad, XUtilisation})
            cells[size_t(c)] = numberCell(texts[size_t(c)], sep);
        cells[XRequired] = SheetCell::empty();
        cells[XRequiredMultiple] = SheetCell::empty();
        // NoDesignLoad leaves both required columns empty. NotApplicable and NoSolution put an
        // explanation in the hr column only. Found fills both columns with numbers whose formats
        // come from their texts.
        switch (socket.kind) {
        case project::RequiredSocket::Kind::NoDesignLoad:
            break;
        case project::RequiredSocket::Kind::NotApplicable:
        case project::RequiredSocket::Kind::NoSolution:
            texts[XRequired] = project::RequiredSocketText(socket, sep);
            cells[XRequired] = SheetCell::textCell(texts[XRequired]);
            break;
        case project::RequiredSocket::Kind::Found:
            texts[XRequired] = core::FormatGeneral(socket.hr, sep);
            texts[XRequiredMultiple] = core::FormatFixed(socket.multiple, 10, 1, sep);
            cells[XRequired] = numberCell(texts[XRequired], sep);
            cells[XRequiredMultiple] = numberCell(texts[XRequiredMultiple], sep);
            break;
        }
        writer.writeRow(cells);
    }
    // commit comes after the last row, because a writer destroyed before commit leaves no file.
    writer.commit();
}

// The condition is an index: 0–1 for driven piles and 0–2 for bored ones. Any other index gives an
// empty string, which writeSummary then writes as a text cell.
QString conditionLabel(PileProcess process, int condition)
{
    static const QString driven[] = {QStringLiteral("匀质完整"), QStringLiteral("裂缝风化")};
    static const QString bored[]
        = {QStringLiteral("良好"), QStringLiteral("一般"), QStringLiteral("较差")};
    if (process == PileProcess::Driven)
        return condition >= 0 && condition < 2 ? driven[condition] : QString();
    return condition >= 0 && condition < 3 ? bored[condition] : QString();
}

// The order here must match summaryColumns. writeSummary's loop assigns every column on every row,
// so any column not named in its word or share branches is written through numberCell.
enum SummaryColumn {
    SNumber,
    SSection,
    SD,
    SC,
    SA,
    SB,
    SArea,
    SPerimeter,
    SProcess,
    SEmbedment,
    SMultiple,
    SStrength,
    SCondition,
    SC1,
    SPp,
    SPpShare,
    SC2,
    SPs,
    SPsShare,
    SP,
    SColumnCount
};

std::array<SheetColumn, SColumnCount> summaryColumns()
{
    return {{
        {QStringLiteral("基桩编号"), 9},
        {QStringLiteral("桩身截面类型"), 12},
        {QStringLiteral("桩身直径 d (mm)"), 10},
        {QStringLiteral("椭圆直段 c (mm)"), 10},
        {QStringLiteral("矩形长边 a (mm)"), 10},
        {QStringLiteral("矩形短边 b (mm)"), 10},
        {QStringLiteral("桩身面积 A (m^2)"), 10},
        {QStringLiteral("桩身周长 U (m)"), 10},
        {QStringLiteral("成桩工艺"), 10},
        {QStringLiteral("嵌岩深度 hr (mm)"), 10},
        {QStringLiteral("嵌岩深度倍数 (d|b)"), 10},
        {QStringLiteral("岩石强度 R (MPa)"), 10},
        {QStringLiteral("岩石层及清底情况"), 10},
        {QStringLiteral("端阻系数 C1 (C)"), 10},
        {QStringLiteral("端阻力 Pp (kN)"), 11},
        {QStringLiteral("端阻力占比 (%)"), 10},
        {QStringLiteral("侧阻系数 C2"), 10},
        {QStringLiteral("侧阻力 Ps (kN)"), 11},
        {QStringLiteral("侧阻力占比 (%)"), 10},
        {QStringLiteral("容许承载力 [P] (kN)"), 12},
    }};
}

// The summary is written from the computed design and result, not from the raw inputs, and a
// pile's precision mode sets how its forces and shares are printed.
void writeSummary(const project::Project& project, SheetWriter& writer, QChar sep)
{
    const auto columns = summaryColumns();
    writer.writeHeader(columns);
    std::array<QString, SColumnCount> texts;
    std::array<SheetCell, SColumnCount> cells;
    for (int i = 0; i < project.pileCount(); ++i) {
        const project::Pile& pile = project.pile(i);
        const core::PileDesignCase& design = pile.design;
        const core::CapacityResult& r = pile.result;
        const core::PrecisionMode mode = pile.inputs.precision;
        // Square counts as rectangular here, so its sides go to the a and b columns rather than d
        // and c.
        const bool rectangular
            = design.section == SectionType::Rectangular || design.section == SectionType::Square;
        const bool driven = design.process == PileProcess::Driven;
        // The figures of the text table, each as its cell writes it.
        const EmbedmentTexts hr
            = driven ? EmbedmentTexts{QStringLiteral("0"), QString()} : embedmentTexts(pile, sep);
        texts[SNumber] = project::PileNumber(i);
        texts[SSection] = sectionName(pile);
        // A non-rectangular pile's dText goes to the d column, and cText goes to c only for an
        // elliptical pile. A circular pile therefore fills d alone, and a rectangular one fills a
        // and b.
        texts[SD] = rectangular ? QString() : design.dText;
        texts[SC] = design.section == SectionType::Elliptical ? design.cText : QString();
        texts[SA] = rectangular ? design.dText : QString();
        texts[SB] = rectangular ? design.cText : QString();
        // r.A is divided by 1,000,000 for the m^2 header, so 1,767,146 becomes 1.767146 before it
        // is formatted. r.U, below, is divided by 1000 for metres.
        texts[SArea] = core::FormatFixed(r.A / 1000000, 6, 2, sep);
        texts[SPerimeter] = core::FormatFixed(r.U / 1000, 6, 2, sep);
        texts[SProcess] = processName(design.process);
        texts[SEmbedment] = hr.millimetres;
        texts[SMultiple] = hr.multiple;
        texts[SStrength] = core::FormatFixed(design.R, 6, 2, sep);
        texts[SCondition] = conditionLabel(design.process, design.condition);
        texts[SC1] = core::FormatFixed(r.C1, 6, 2, sep);
        texts[SPp] = core::ForceText(r.Pp, mode, sep);
        texts[SPpShare] = core::ReportShareText(r.share, mode, sep);
        texts[SC2] = core::FormatFixed(r.C2, 6, 2, sep);
        texts[SPs] = core::ForceText(r.Ps, mode, sep);
        // The side share is taken as 100 minus the end share, so the two always sum to 100 before
        // rounding: an end share of 62.5 gives 37.5.
        texts[SPsShare] = core::ReportShareText(100 - r.share, mode, sep);
        texts[SP] = core::ForceText(r.P, mode, sep);
        for (int c = 0; c < SColumnCount; ++c) {
            const QString& text = texts[size_t(c)];
            // The four word columns become text cells even when blank, and an empty condition
            // label is no exception.
            if (c == SNumber || c == SSection || c == SProcess || c == SCondition)
                cells[size_t(c)] = SheetCell::textCell(text);
            else if (c == SPpShare || c == SPsShare)
                cells[size_t(c)] = numberCell(text, sep, percentOf(NumberFormat::of(text, sep)));
            else
                cells[size_t(c)] = numberCell(text, sep);
        }
        writer.writeRow(cells);
    }
    writer.commit();
}

XlsxExtras projectExtras(const project::Project& project, const QString& title)
{
    XlsxExtras extras;
    // The title is prefixed by the project name and a space only when a name exists.
    extras.title
        = project.header.name.isEmpty() ? title : project.header.name + QLatin1Char(' ') + title;
    // An empty stamp leaves the document comments empty rather than writing a bare label.
    if (!project.stamp.isEmpty())
        extras.comments = QStringLiteral("计算时间：") + project.stamp;
    return extras;
}

} // namespace

void WriteScheduleXlsx(const project::Project& project, const QString& path, QChar sep)
{
    // rowCount is pileCount because writeSchedule writes exactly one row per pile, and the XLSX
    // filter covers that many rows.
    const auto writer = OpenXlsxWriter(path, QStringLiteral("桩表"), project.pileCount(),
        projectExtras(project, QStringLiteral("桩表")));
    writeSchedule(project, *writer, sep);
}

void WriteScheduleCsv(
    const project::Project& project, const QString& path, CsvEncoding encoding, QChar sep)
{
    // CSV files carry no title or comments, so no extras are built.
    const auto writer = OpenCsvWriter(path, encoding);
    writeSchedule(project, *writer, sep);
}

void WriteSummaryXlsx(const project::Project& project, const QString& path, QChar sep)
{
    // The sheet name stays short while the document title is longer.
    const auto writer = OpenXlsxWriter(path, QStringLiteral("汇总表"), project.pileCount(),
        projectExtras(project, QStringLiteral("嵌岩桩计算书 汇总表")));
    writeSummary(project, *writer, sep);
}

void WriteSummaryCsv(
    const project::Project& project, const QString& path, CsvEncoding encoding, QChar sep)
{
    const auto writer = OpenCsvWriter(path, encoding);
    writeSummary(project, *writer, sep);
}

// The template sheet has two example rows and a second sheet of notes, one row per column with its
// header and what to fill in.
void WriteScheduleTemplate(const QString& path)
{
    XlsxExtras extras;
    extras.title = QStringLiteral("桩表模板");
    extras.notesSheetName = QStringLiteral("说明");
    extras.notes = {
        {QStringLiteral("列"), QStringLiteral("填写")},
        {QStringLiteral("桩位"), QStringLiteral("墩台号或桩位，可空")},
        {QStringLiteral("截面"), QStringLiteral("圆桩、椭圆桩、矩形桩、方桩，或 1、2、3、4")},
        {QStringLiteral("d|a (mm)"), QStringLiteral("圆桩、椭圆桩的直径 d；矩形桩、方桩的边长 a")},
        {QStringLiteral("c|b (mm)"),
            QStringLiteral("椭圆桩的直段 c；矩形桩的另一边 b；圆桩不填，方桩可不填")},
        {QStringLiteral("hr"),
            QStringLiteral(
                "嵌岩深度：毫米数（如 1200），或 d、b 的倍数（如 1.5d、2.0b）；打入桩可不填")},
        {QStringLiteral("R (MPa)"), QStringLiteral("岩石单轴抗压强度")},
        {QStringLiteral("工艺"),
            QStringLiteral(
                "打入桩、震动下沉桩(管柱)，或 钻(挖)孔灌注桩、管柱；也可填 1 打入、2 钻孔")},
        {QStringLiteral("岩石状况"),
            QStringLiteral("打入桩：1 匀质无裂缝的岩石、2 有严重裂缝的风(易)化岩石；"
                           "钻(挖)孔桩：1 良好、2 一般、3 较差（填名称或编号）")},
        {QStringLiteral("精度"),
            QStringLiteral("两位小数、一位小数、个位取整、十位取整、百位取整，或 0–4；可空")},
        {QStringLiteral("N (kN)"), QStringLiteral("设计轴向荷载，可空")},
        {QString(), QStringLiteral("列的次序不限；只读第一张工作表；空行跳过。")},
    };
    // rowCount is 2, matching the two example rows written below.
    const auto writer = OpenXlsxWriter(path, QStringLiteral("桩表"), 2, extras);
    const SheetColumn columns[] = {
        {QStringLiteral("桩位"), 12},
        {QStringLiteral("截面"), 8},
        {QStringLiteral("d|a (mm)"), 10},
        {QStringLiteral("c|b (mm)"), 10},
        {QStringLiteral("hr"), 8},
        {QStringLiteral("R (MPa)"), 9},
        {QStringLiteral("工艺"), 22},
        {QStringLiteral("岩石状况"), 24},
        {QStringLiteral("精度"), 10},
        {QStringLiteral("N (kN)"), 10},
    };
    writer->writeHeader(columns);
    // A format with no decimals, so 1500 is shown as 1500.
    const NumberFormat whole = NumberFormat::fixed(0);
    // The first example row gives hr as a multiple, "1.5d", which is text and not a number. c is
    // empty because the pile is circular.
    const SheetCell first[] = {SheetCell::textCell(u"1#墩-1"), SheetCell::textCell(u"圆桩"),
        SheetCell::number(u"1500", 1500, whole), SheetCell::empty(), SheetCell::textCell(u"1.5d"),
        SheetCell::number(u"35", 35, whole), SheetCell::textCell(u"钻(挖)孔灌注桩、管柱"),
        SheetCell::textCell(u"一般"), SheetCell::textCell(u"个位取整"),
        SheetCell::number(u"9800", 9800, whole)};
    // The second example gives hr in millimetres as a number and leaves N empty.
    const SheetCell second[] = {SheetCell::textCell(u"1#墩-2"), SheetCell::textCell(u"矩形桩"),
        SheetCell::number(u"2000", 2000, whole), SheetCell::number(u"1500", 1500, whole),
        SheetCell::number(u"1200", 1200, whole), SheetCell::number(u"30", 30, whole),
        SheetCell::textCell(u"钻(挖)孔灌注桩、管柱"), SheetCell::textCell(u"良好"),
        SheetCell::textCell(u"两位小数"), SheetCell::empty()};
    writer->writeRow(first);
    writer->writeRow(second);
    writer->commit();
}

} // namespace exchange
