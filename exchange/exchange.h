#pragma once

// Pile schedules in and out of spreadsheets. How it fits: a schedule made in a spreadsheet
// program (CSV or XLSX, its first row naming the columns) comes in through ReadSchedule,
// every row read as the input panel reads its fields and computed by project/'s
// ComputePile, which validates exactly as "计算" does; either every row becomes a pile or
// none does, and the faults name row and column. Out go the pile schedule with its
// results, the summary table's fields per pile, and the optimization list (straight from
// the grid's cell store, a million rows in constant memory), each as XLSX (numbers as
// numbers under the format that shows the program's precision) or as CSV (UTF-8 with a
// byte-order mark, or GBK). The form (ui/) and the command line call these; every write
// is whole or not at all and throws core::FileError. QtCore only.

#include "core/capacity.h"
#include "core/cellstore.h"
#include "core/design_case.h"
#include "exchange/sheet.h"
#include "exchange/table.h"
#include "project/project.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace exchange {

// ---- the texts of a schedule's cells, as the panel and the options table name them

// "圆桩", "椭圆桩", "矩形桩", "方桩" or the options table's codes 1-4. A square is a
// rectangle whose sides are equal.
struct SectionChoice {
    core::SectionType section = core::SectionType::Circular; // never Square
    bool square = false;
};
std::optional<SectionChoice> SectionFromText(const QString& text);
// The panel's items, the grids' "打入震沉" and "钻(挖)孔", short forms ("打入", "钻孔"), or
// the options table's codes: 1 driven, 2 bored.
std::optional<core::PileProcess> ProcessFromText(const QString& text);
// The panel's items of the process ("良好", "有严重裂缝的风(易)化岩石"), the tables' short
// labels ("裂缝风化"), or the codes 1-3 (1-2 for driven piles): the item index.
std::optional<int> ConditionFromText(core::PileProcess process, const QString& text);
// The precision popup's items ("个位取整") or their indices 0-4.
std::optional<core::PrecisionMode> PrecisionFromText(const QString& text);
QString PrecisionName(core::PrecisionMode mode);

// ---- reading a schedule

// The columns a schedule may have; the headers that name them are listed in
// ScheduleFieldNames (the schedule's own, their usual variants, English aliases).
enum class ScheduleField {
    Label,
    Section,
    FirstDimension, // d, or side a
    SecondDimension, // c, or side b
    Embedment, // hr: millimetres or "1.5d"
    EmbedmentMultiple, // hr as a bare multiple of d or b, as the exports write it
    Strength,
    Process,
    Condition,
    Precision,
    DesignLoad,
};
// The names by which a header is recognised, after blanks, a unit in brackets and the
// case of Latin letters are set aside.
QStringList ScheduleFieldNames(ScheduleField field);
// The field a header names, if any: "d(mm)", "桩径", "R (MPa)", "Process".
std::optional<ScheduleField> ScheduleFieldOfHeader(const QString& header);

struct ScheduleFault {
    int row = 0; // the spreadsheet's row number; 0 for the file as a whole
    QString column; // the header as the file writes it; empty for the whole row
    QString message;
    // "第 5 行 R(MPa)：“35,5x”不是有效的数值"
    QString text() const;
};

struct ScheduleReading {
    // The piles, computed, in the file's order; empty unless the whole file was read.
    std::vector<project::Pile> piles;
    QString error; // the file could not be read at all
    std::vector<ScheduleFault> faults; // every fault; any one of them and nothing is read
    QStringList notes; // what the user should know of a good file: "未导入的列：备注"
    bool ok() const { return error.isEmpty() && faults.empty(); }
    // One message for the user: what is wrong, with at most `shownFaults` faults listed
    // and the number of the others; empty when ok().
    QString message(const QString& fileName, int shownFaults = 100) const;
};

// Reads the first worksheet of an XLSX file or a CSV file. Numbers are read with the
// user's decimal separator; a schedule without a precision column gives every pile
// `defaultPrecision`, as does an empty precision cell.
ScheduleReading ReadSchedule(const QString& path, QChar decimalSeparator,
    core::PrecisionMode defaultPrecision = core::PrecisionMode::WholeUnits);
ScheduleReading ReadSchedule(const TableReading& table, QChar decimalSeparator,
    core::PrecisionMode defaultPrecision = core::PrecisionMode::WholeUnits);

// ---- writing

enum class SheetFileKind { Csv, Xlsx };
// By the file's suffix: ".csv", ".xlsx"; none for any other.
std::optional<SheetFileKind> SheetFileKindOf(const QString& path);

// The pile schedule with its results: every column of the schedule, hr in millimetres and
// as the multiple typed, the precision, N, N/[P], 结论 and 所需hr. ReadSchedule reads it
// back into the same piles.
void WriteScheduleXlsx(const project::Project& project, const QString& path, QChar sep);
void WriteScheduleCsv(
    const project::Project& project, const QString& path, CsvEncoding encoding, QChar sep);

// The summary table's fields, one column each, one row per pile.
void WriteSummaryXlsx(const project::Project& project, const QString& path, QChar sep);
void WriteSummaryCsv(
    const project::Project& project, const QString& path, CsvEncoding encoding, QChar sep);

// The rows `rows` of an optimization result grid's store, in that order: all 17 fields,
// hr in millimetres and as a multiple. `sheetName` names the XLSX sheet ("优化结果").
void WriteOptimizationListXlsx(const core::CellStore& store, std::span<const quint32> rows,
    const QString& path, const QString& sheetName, QChar sep);
void WriteOptimizationListCsv(const core::CellStore& store, std::span<const quint32> rows,
    const QString& path, CsvEncoding encoding, QChar sep);

// An XLSX schedule to fill in: the headers, two example rows and a sheet of notes on what
// each column takes.
void WriteScheduleTemplate(const QString& path);

} // namespace exchange
