// XLSX through libxlsxwriter. The library writes to a file name of its own, so the
// workbook goes into a temporary folder first and is then copied into place through the
// result files' save file: the earlier file stays whole until the new one is complete,
// and a failure reads as every other failed save does.

#include "exchange/sheet.h"

#include "core/errors.h"
#include "report/resultfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <vector>

namespace exchange {

namespace {

QString quoted(const QString& path)
{
    // Wraps the path, with the platform's separators, in the curly quotes that the error messages
    // use around file and folder names.
    return QStringLiteral("“") + QDir::toNativeSeparators(path) + QStringLiteral("”");
}

// Every failure in this writer ends here by throwing, so the workbook never reaches copyIntoPlace
// and the file at the path is not replaced.
[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw core::FileError(
        QStringLiteral("文件%1未能保存：%2。原有文件保持不变。").arg(quoted(path), reason));
}

// Texts for the library: UTF-8 with a terminating zero, in one buffer that is reused.
class Utf8Text {
public:
    // The returned pointer points into m_bytes, so it stays valid only until the next call; each
    // result must be handed to the library before the writer converts another text. requiredSpace
    // gives an upper bound, and the extra byte holds the terminating zero.
    const char* operator()(QStringView text)
    {
        m_bytes.resize(m_encoder.requiredSpace(text.size()) + 1);
        char* const end = m_encoder.appendToBuffer(m_bytes.data(), text);
        *end = '\0';
        return m_bytes.constData();
    }

private:
    QStringEncoder m_encoder{QStringConverter::Utf8};
    QByteArray m_bytes;
};

class XlsxWriter : public SheetWriter {
public:
    // The steps run in order: check the folder, make the temporary folder, open the workbook in
    // it, then add the sheet and header format. A fail at any step throws from the constructor, so
    // the members already built are destroyed and the target file is never touched.
    XlsxWriter(
        const QString& path, const QString& sheetName, qint64 rowCount, const XlsxExtras& extras)
        : m_path(path)
        , m_rowCount(rowCount)
        , m_extras(extras)
    {
        // The target folder is checked first: a folder that cannot be written is the
        // user's to know about before a long export, not after it.
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            fail(path, QStringLiteral("无法建立文件夹%1").arg(quoted(folder)));
        if (!m_temporary.isValid())
            fail(path, QStringLiteral("无法建立临时文件夹（%1）").arg(m_temporary.errorString()));
        // Kept as a member rather than a local, because options.tmpdir points into it and must
        // stay valid while the workbook exists.
        m_temporaryFolder = QDir::toNativeSeparators(m_temporary.path()).toUtf8();
        m_temporaryFile
            = QDir::toNativeSeparators(m_temporary.filePath(QStringLiteral("book.xlsx")));

        lxw_workbook_options options{};
        // In constant-memory mode the library takes rows only in rising order, which is why the
        // header goes in row 0 before any writeRow.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_temporaryFolder.data();
        // ZIP64 stays off, so the archive keeps to plain ZIP limits.
        options.use_zip64 = LXW_FALSE;
        m_book = workbook_new_opt(m_temporaryFile.toUtf8().constData(), &options);
        if (!m_book)
            fail(path, QStringLiteral("无法建立工作簿"));
        m_sheet = workbook_add_worksheet(m_book, m_utf8(sheetName));
        if (!m_sheet)
            fail(path, QStringLiteral("无法建立工作表"));
        m_headerFormat = workbook_add_format(m_book);
        format_set_bold(m_headerFormat);
        format_set_bg_color(m_headerFormat, 0xDDEBF7);
        format_set_bottom(m_headerFormat, LXW_BORDER_THIN);
    }

    // Only a workbook that was never closed is freed here, since commit clears m_book before
    // closing it. The QTemporaryDir member then removes the temporary folder along with book.xlsx.
    ~XlsxWriter() override
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }

    // Column widths come from each SheetColumn. Freezing at row 1 keeps the header visible while
    // scrolling.
    void writeHeader(std::span<const SheetColumn> columns) override
    {
        m_columns = int(columns.size());
        for (int c = 0; c < m_columns; ++c) {
            check(worksheet_set_column(
                m_sheet, lxw_col_t(c), lxw_col_t(c), columns[size_t(c)].width, nullptr));
            check(worksheet_write_string(
                m_sheet, 0, lxw_col_t(c), m_utf8(columns[size_t(c)].header), m_headerFormat));
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
        // The filter runs from the header to row m_rowCount, because data starts at row 1. For
        // example, a rowCount of 500 gives rows 0 to 500. A negative count is clamped to 0, which
        // leaves the header alone, and a huge count is capped at the sheet's last row.
        if (m_columns > 0)
            check(worksheet_autofilter(m_sheet, 0, 0,
                lxw_row_t(std::clamp<qint64>(m_rowCount, 0, LXW_ROW_MAX - 1)),
                lxw_col_t(m_columns - 1)));
    }

    void writeRow(std::span<const SheetCell> cells) override
    {
        // Row 0 belongs to the header, so the first data row is 1. Once the index reaches
        // LXW_ROW_MAX the row would not fit the sheet.
        ++m_row;
        if (m_row >= LXW_ROW_MAX)
            fail(m_path, QStringLiteral("行数超过 XLSX 工作表的上限 %1 行").arg(LXW_ROW_MAX));
        const auto row = lxw_row_t(m_row);
        // Cells are placed by their position in the span. An Empty cell writes nothing and leaves
        // its column blank.
        for (size_t c = 0; c < cells.size(); ++c) {
            const SheetCell& cell = cells[c];
            switch (cell.kind) {
            case SheetCell::Kind::Empty:
                break;
            case SheetCell::Kind::Text:
                check(
                    worksheet_write_string(m_sheet, row, lxw_col_t(c), m_utf8(cell.text), nullptr));
                break;
            case SheetCell::Kind::Number:
                check(worksheet_write_number(
                    m_sheet, row, lxw_col_t(c), cell.value, formatOf(cell.format)));
                break;
            }
        }
    }

    void commit() override
    {
        writeExtras();
        // workbook_close also releases the workbook, so the pointer is cleared first; this way the
        // destructor does not free it a second time when close fails and fail throws.
        lxw_workbook* book = std::exchange(m_book, nullptr);
        const lxw_error closed = workbook_close(book);
        if (closed != LXW_NO_ERROR)
            fail(m_path,
                QStringLiteral("写入工作簿失败，磁盘可能已满（%1）")
                    .arg(QString::fromUtf8(lxw_strerror(closed))));
        // The file at m_path changes only here, and only if the whole copy succeeds.
        copyIntoPlace();
    }

private:
    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            fail(m_path, QString::fromUtf8(lxw_strerror(error)));
    }

    // Formats are cached by their code string, so each distinct code adds a single format to the
    // workbook however many cells use it.
    lxw_format* formatOf(const NumberFormat& format)
    {
        const QString code = format.code();
        auto found = m_formats.constFind(code);
        if (found != m_formats.constEnd())
            return *found;
        lxw_format* made = workbook_add_format(m_book);
        format_set_num_format(made, m_utf8(code));
        m_formats.insert(code, made);
        return made;
    }

    void writeExtras()
    {
        // Document properties are set only when there is a title or comments; an empty field is
        // passed as null. The QByteArrays must outlive the call because properties points into
        // them.
        if (!m_extras.title.isEmpty() || !m_extras.comments.isEmpty()) {
            QByteArray title = m_extras.title.toUtf8();
            QByteArray comments = m_extras.comments.toUtf8();
            lxw_doc_properties properties{};
            properties.title = title.isEmpty() ? nullptr : title.data();
            properties.comments = comments.isEmpty() ? nullptr : comments.data();
            check(workbook_set_properties(m_book, &properties));
        }
        if (m_extras.notesSheetName.isEmpty())
            return;
        // The notes sheet is added after the data sheet, so it comes second in the book. Its first
        // line is given the header format.
        lxw_worksheet* notes = workbook_add_worksheet(m_book, m_utf8(m_extras.notesSheetName));
        if (!notes)
            fail(m_path, QStringLiteral("无法建立工作表"));
        worksheet_set_column(notes, 0, 0, 16, nullptr);
        worksheet_set_column(notes, 1, 1, 80, nullptr);
        for (qsizetype r = 0; r < m_extras.notes.size(); ++r) {
            const QStringList& line = m_extras.notes[r];
            for (qsizetype c = 0; c < line.size(); ++c)
                check(worksheet_write_string(notes, lxw_row_t(r), lxw_col_t(c), m_utf8(line[c]),
                    r == 0 ? m_headerFormat : nullptr));
        }
    }

    void copyIntoPlace()
    {
        QFile made(m_temporaryFile);
        if (!made.open(QIODevice::ReadOnly))
            fail(m_path, QStringLiteral("临时文件无法读取（%1）").arg(made.errorString()));
        report::ResultFileWriter target(m_path);
        // The file is copied in 1 MiB blocks. writeEncoded passes them on unchanged, so the XLSX
        // bytes are not re-encoded.
        std::vector<char> buffer(1 << 20);
        while (true) {
            const qint64 count = made.read(buffer.data(), qint64(buffer.size()));
            // A negative count is a read error, and zero means the end of the file.
            if (count < 0)
                fail(m_path, QStringLiteral("临时文件无法读取（%1）").arg(made.errorString()));
            if (count == 0)
                break;
            target.writeEncoded(QByteArrayView(buffer.data(), count));
        }
        target.commit();
    }

    QString m_path;
    qint64 m_rowCount;
    XlsxExtras m_extras;
    // QTemporaryDir replaces the XXXXXX with characters of its own to make a unique folder.
    QTemporaryDir m_temporary{QDir::tempPath() + QStringLiteral("/rockpile-xlsx-XXXXXX")};
    QByteArray m_temporaryFolder;
    QString m_temporaryFile;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_headerFormat = nullptr;
    QHash<QString, lxw_format*> m_formats;
    Utf8Text m_utf8;
    int m_columns = 0;
    qint64 m_row = 0;
};

} // namespace

// A text with an exponent gets the default format. Otherwise the number of decimals is the count
// of characters after the separator. For example, "12.345" with '.' has point 2 and size 6, which
// gives 6 - 2 - 1 = 3; text with no separator gives 0.
NumberFormat NumberFormat::of(QStringView text, QChar sep)
{
    text = text.trimmed();
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return {};
    const qsizetype point = text.indexOf(sep);
    return fixed(point < 0 ? 0 : int(text.size() - point - 1));
}

// Prefix and suffix are quoted as literal text, and the whole part has at least one '0'. For
// example, prefix "$", wholeDigits 0 and decimals 2 give "\"$\"0.00".
QString NumberFormat::code() const
{
    if (decimals == General && prefix.isEmpty() && suffix.isEmpty())
        return QStringLiteral("General");
    QString code;
    if (!prefix.isEmpty())
        code += QLatin1Char('"') + prefix.toString() + QLatin1Char('"');
    if (decimals == General) {
        code += QStringLiteral("General");
    } else {
        code += QString(std::max(1, wholeDigits), QLatin1Char('0'));
        if (decimals > 0)
            code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    }
    if (!suffix.isEmpty())
        code += QLatin1Char('"') + suffix.toString() + QLatin1Char('"');
    return code;
}

std::unique_ptr<SheetWriter> OpenXlsxWriter(
    const QString& path, const QString& sheetName, qint64 rowCount, const XlsxExtras& extras)
{
    return std::make_unique<XlsxWriter>(path, sheetName, rowCount, extras);
}

} // namespace exchange
