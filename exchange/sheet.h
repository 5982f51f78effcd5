#pragma once

// The one shape every export has: a sheet of named columns and rows of cells, each cell
// a text, a number, or nothing. A number carries the text the program shows for it (what
// a CSV file holds) beside its value and the number format under which a spreadsheet
// shows that same text (what an XLSX file holds), so both files say the same thing.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <span>

namespace exchange {

// How a spreadsheet shows a number: the general form, or a fixed count of decimals, with
// an optional literal before and after ("ZH-" before a pile number, "%" after a share).
struct NumberFormat {
    static constexpr int General = -1;
    int decimals = General;
    int wholeDigits = 1; // zero-filled to this many digits ("ZH-007")
    QStringView prefix;
    QStringView suffix;

    static constexpr NumberFormat fixed(int decimals) { return {decimals, 1, {}, {}}; }
    // The decimals a number text shows, "35.50" 2, "1000" 0; General for an exponent.
    static NumberFormat of(QStringView numberText, QChar decimalSeparator);
    // The format code of a spreadsheet: "General", "0.00", "\"ZH-\"000", "0\"%\"".
    QString code() const;
};

struct SheetCell {
    enum class Kind : quint8 { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QStringView text; // a number's text as the program shows it, without its suffix
    double value = 0;
    NumberFormat format;

    static SheetCell empty() { return {}; }
    static SheetCell textCell(QStringView text) { return {Kind::Text, text, 0, {}}; }
    static SheetCell number(QStringView text, double value, NumberFormat format)
    {
        return {Kind::Number, text, value, format};
    }
};

struct SheetColumn {
    QString header; // with its unit: "d (mm)", "[P] (kN)"
    double width = 10; // in characters of the spreadsheet's default font
};

// Writes one sheet into a file, whole or not at all: until commit() has returned, an
// earlier file of that name stays as it was. Every failure throws core::FileError (the
// file's name and what went wrong); a writer destroyed without commit() leaves nothing.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    // The header row; called once, first.
    virtual void writeHeader(std::span<const SheetColumn> columns) = 0;
    virtual void writeRow(std::span<const SheetCell> cells) = 0;
    virtual void commit() = 0;
};

enum class CsvEncoding {
    Utf8, // with a byte-order mark, by which spreadsheet programs know it
    Gbk, // what Chinese spreadsheet programs write themselves
};

// The two kinds of sheet file. `rowCount` is the number of rows after the header (the
// XLSX sheet's filter covers them); `sheetName` names the XLSX sheet.
std::unique_ptr<SheetWriter> OpenCsvWriter(const QString& path, CsvEncoding encoding);
// What an XLSX file may hold besides its sheet: the document's title and comments (the
// work and the time of its calculation), and a second sheet of plain texts (a
// template's notes), which a reader of the first sheet never sees.
struct XlsxExtras {
    QString title;
    QString comments;
    QString notesSheetName;
    QList<QStringList> notes;
};

// The XLSX sheet is written row by row in the library's constant-memory mode, so a list of
// a million rows takes no more memory than one of ten. Its header row is bold and frozen,
// with a filter over every row.
std::unique_ptr<SheetWriter> OpenXlsxWriter(
    const QString& path, const QString& sheetName, qint64 rowCount, const XlsxExtras& extras = {});

} // namespace exchange
