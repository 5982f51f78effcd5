#pragma once

// A sheet as read from a file: its non-empty rows, each under the number a spreadsheet
// program gives it, with the cells as texts the input panel would take. A CSV file gives
// its fields as they stand; an XLSX sheet gives a text cell's text, a number in the
// program's general form (or with the decimals its number format shows, where that is the
// same value), a formula's saved result. A cell that holds nothing usable (a formula
// without a saved result, an error value, a text too long for a cell) carries a fault
// instead, which matters only where its column is read.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace exchange {

// Larger files are no pile schedule: refused before they are read.
inline constexpr qint64 MaximumTableFileSize = 32 * 1024 * 1024;
// A spreadsheet cell holds at most this many characters.
inline constexpr int MaximumCellLength = 32767;
// Rows with content beyond this are not read: no schedule has them.
inline constexpr int MaximumTableRows = 100000;
// Columns beyond this are not read.
inline constexpr int MaximumTableColumns = 1024;

struct TableCell {
    QString text;
    QString fault; // why the cell holds nothing usable; empty when it does
    bool number = false; // an XLSX number (the text is its reading)
    double value = 0; // the number
    QString numberFormat; // the number's format code in the sheet, "General", "0.00"
    bool isEmpty() const { return fault.isEmpty() && text.trimmed().isEmpty(); }
};

struct TableRow {
    int number = 0; // counted from 1, as the spreadsheet numbers it
    std::vector<TableCell> cells;
};

// A fault of the file's structure, at a row.
struct TableFault {
    int row = 0;
    QString message;
};

struct Table {
    std::vector<TableRow> rows;
    bool delimited = false; // a CSV file: a row with more fields than the header is wrong
    QStringList notes; // what the reader did that the user should know
};

struct TableReading {
    std::optional<Table> table; // none when the file could not be read at all
    QString error; // why not
    std::vector<TableFault> faults; // rows the reader could not take apart
};

// CSV (comma, semicolon or tab separated; UTF-8 with or without a byte-order mark,
// UTF-16 with one, or GBK) or XLSX (the first worksheet), told apart by their content.
TableReading ReadTableFile(const QString& path, QChar decimalSeparator);

// The same from bytes already read.
TableReading ReadCsvBytes(const QByteArray& bytes);
TableReading ReadXlsxBytes(const QByteArray& bytes, QChar decimalSeparator);

// "A", "Z", "AA": the spreadsheet's name of a column counted from 0.
QString ColumnLetters(int column);

} // namespace exchange
