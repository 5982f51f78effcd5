// Writing schedules, summary tables and optimization lists: what is exported reads back as
// the same piles; XLSX cells are numbers where the program shows numbers, under a format
// that shows its precision; CSV is RFC 4180 in UTF-8 with a byte-order mark or in GBK; a
// failed write keeps the earlier file.

#include "tests/exchange/exchange_fixtures.h"
#include "tests/filesizelimit.h"
#include "tests/testmain.h"

#include "core/errors.h"
#include "core/result_schema.h"
#include "exchange/exchange.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace exchange_testing;

namespace {

enum class Kind { Xlsx, CsvUtf8, CsvGbk };

void writeSchedule(Kind kind, const project::Project& project, const QString& path)
{
    if (kind == Kind::Xlsx)
        exchange::WriteScheduleXlsx(project, path, QLatin1Char('.'));
    else
        exchange::WriteScheduleCsv(project, path,
            kind == Kind::CsvUtf8 ? exchange::CsvEncoding::Utf8 : exchange::CsvEncoding::Gbk,
            QLatin1Char('.'));
}

exchange::Table readTable(const QString& path)
{
    exchange::TableReading reading = exchange::ReadTableFile(path, QLatin1Char('.'));
    if (!reading.table)
        QTest::qFail(qPrintable(reading.error), __FILE__, __LINE__);
    return reading.table.value_or(exchange::Table{});
}

// A cell of a row; beyond the row's last filled cell, an empty one.
exchange::TableCell cellAt(const exchange::TableRow& row, int column)
{
    return size_t(column) < row.cells.size() ? row.cells[size_t(column)] : exchange::TableCell{};
}

QStringList texts(const exchange::TableRow& row)
{
    QStringList out;
    for (const auto& cell : row.cells)
        out << cell.text;
    return out;
}

// A result grid's store holding these rows of 17 texts, numbered as a finished run
// numbers them.
std::unique_ptr<core::CellStore> storeOf(const QList<QStringList>& rows)
{
    auto store = std::make_unique<core::CellStore>();
    for (int c = 0; c < core::ResultColumnCount; ++c)
        store->addColumn(core::ResultCellKind(c));
    std::vector<quint32> order;
    for (const QStringList& row : rows) {
        std::vector<QStringView> cells(row.begin(), row.end());
        order.push_back(store->appendRow(cells));
    }
    store->numberRows(order, core::PileNumbering::Final);
    return store;
}

const QList<QStringList> ListRows = {
    {"", "圆  桩", "1000", "-", "10210", "1.0d", "25.00", "钻(挖)孔", "一般", "-", "0.40", "0.03",
        "7854", "77%", "2356", "23%", ""},
    {"", "圆  桩", "1200", "-", "12441", "0", "25.00", "打入震沉", "匀质完整", "0.50", "-", "-",
        "12441", "100%", "0", "0%", ""},
    {"", "矩形桩", "2000", "1500", "35250", "2.0b", "35.00", "钻(挖)孔", "良好", "-", "0.60",
        "0.05", "22050", "63%", "13200", "37%", ""},
    {"", "方  桩", "1000", "1000", "9000.5", "1500", "40.00", "钻(挖)孔", "较差", "-", "0.40",
        "0.03", "6400", "71%", "2600", "29%", "备注"},
};

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("XLSX") << Kind::Xlsx;
        QTest::newRow("CSV in UTF-8") << Kind::CsvUtf8;
        QTest::newRow("CSV in GBK") << Kind::CsvGbk;
    }
    // Labels that need quotes or look like a formula, every section, process and
    // precision, multiples and millimetres, design loads: what goes out comes back.
    void roundTrip()
    {
        QFETCH(Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(
            kind == Kind::Xlsx ? QStringLiteral("桩表.xlsx") : QStringLiteral("桩表.csv"));
        const project::Project project = LabelledPiles();
        writeSchedule(kind, project, path);
        const exchange::ScheduleReading reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        QCOMPARE(int(reading.piles.size()), project.pileCount());
        for (int i = 0; i < project.pileCount(); ++i)
            QCOMPARE(reading.piles[size_t(i)], project.pile(i));
        QVERIFY(reading.notes.isEmpty());
    }

    // Typed texts with decimals of their own come back with them: the XLSX cell's format
    // shows them, and the reader reads what the format shows.
    void typedDecimalsComeBack()
    {
        project::Project project;
        project.append(
            project_testing::Computed(project_testing::Inputs(core::SectionType::Elliptical,
                "1000.0", "500.50", "1.50d", "35.00", core::PileProcess::Bored, 1)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        exchange::WriteScheduleXlsx(project, path, QLatin1Char('.'));
        const auto reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        QCOMPARE(reading.piles[0], project.pile(0));
    }

    void xlsxCellsAreNumbers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        exchange::WriteScheduleXlsx(LabelledPiles(), path, QLatin1Char('.'));
        const exchange::Table table = readTable(path);
        QCOMPARE(texts(table.rows[0]),
            (QStringList{"桩号", "桩位", "截面", "d|a (mm)", "c|b (mm)", "hr (mm)", "hr 倍数 (d|b)",
                "R (MPa)", "工艺", "岩石状况", "精度", "[P] (kN)", "N (kN)", "N/[P] (%)", "结论",
                "所需hr (mm)", "所需hr 倍数 (d|b)"}));
        QCOMPARE(int(table.rows.size()), 6);
        // Pile 2: driven, two decimals, no N.
        const exchange::TableRow& driven = table.rows[2];
        const auto cell = [&](int column) { return cellAt(driven, column); };
        for (const int text : {0, 1, 2, 8, 9, 10})
            QVERIFY2(!cell(text).number, qPrintable(cell(text).text));
        for (const int number : {3, 5, 6, 7, 11})
            QVERIFY2(cell(number).number, qPrintable(cell(number).text));
        QCOMPARE(cell(3).value, 1200.0);
        QCOMPARE(cell(3).numberFormat, QStringLiteral("0"));
        QCOMPARE(cell(6).value, 1.0);
        QCOMPARE(cell(6).numberFormat, QStringLiteral("0.0"));
        QCOMPARE(cell(11).numberFormat, QStringLiteral("0.00"));
        QCOMPARE(cell(11).text,
            core::ForceText(LabelledPiles().pile(1).result.P, core::PrecisionMode::TwoDecimals,
                QLatin1Char('.')));
        QVERIFY(cell(12).isEmpty());
        // Pile 4, whole tens: the shown [P], truncated, is the cell's value.
        const exchange::TableCell tens = cellAt(table.rows[4], 11);
        QCOMPARE(tens.numberFormat, QStringLiteral("0"));
        QCOMPARE(std::fmod(tens.value, 10.0), 0.0);
        // Pile 1 carries its load, its share of [P] and the required socket.
        const exchange::TableRow& loaded = table.rows[1];
        QVERIFY(loaded.cells.at(12).number);
        QCOMPARE(loaded.cells.at(12).value, 9800.5);
        QVERIFY(loaded.cells.at(13).number);
        QCOMPARE(loaded.cells.at(13).numberFormat, QStringLiteral("0.0"));
        QCOMPARE(loaded.cells.at(14).text, QStringLiteral("满足"));
    }

    void csvBytes()
    {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath(QStringLiteral("u.csv"));
        const QString gbk = dir.filePath(QStringLiteral("g.csv"));
        const project::Project project = LabelledPiles();
        writeSchedule(Kind::CsvUtf8, project, utf8);
        writeSchedule(Kind::CsvGbk, project, gbk);
        const QByteArray u = readFile(utf8);
        QVERIFY(u.startsWith("\xEF\xBB\xBF桩号,桩位,截面,d|a (mm),"));
        QVERIFY(u.endsWith("\r\n"));
        const QString text = QString::fromUtf8(u.mid(3));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 6);
        QVERIFY(text.contains(
            QStringLiteral("\r\nZH2,\"含,逗号 与\"\"引号\"\"\",圆桩,1200,,1200,1.0,25,")));
        QVERIFY(text.contains(QStringLiteral("\r\nZH3,'=1+2,椭圆桩,")));
        QVERIFY(text.contains(QStringLiteral("\r\nZH4,\"两行\n标签\",矩形桩,1500,1000,1000,,10,")));
        const QByteArray g = readFile(gbk);
        QVERIFY(!g.startsWith("\xEF\xBB\xBF"));
        QStringDecoder decoder("GBK");
        QCOMPARE(QString(decoder.decode(g)), text);
    }

    void gbkRefusesWhatItCannotHold()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.csv"));
        writeFile(path, "earlier");
        project::Project project = LabelledPiles();
        project.setLabel(2, QStringLiteral("桩𠀀"));
        try {
            writeSchedule(Kind::CsvGbk, project, path);
            QFAIL("written");
        } catch (const core::FileError& error) {
            QCOMPARE(error.message(),
                QStringLiteral("“𠀀”无法用 GBK 编码（第 4 行），文件未保存；请改用 UTF-8 编码。"));
        }
        QCOMPARE(readFile(path), QByteArray("earlier"));
    }

    // One column per field of the summary table, as its text row shows them.
    void summaryFields()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("t.csv"));
        const QString xlsx = dir.filePath(QStringLiteral("t.xlsx"));
        const project::Project project = project_testing::FivePiles();
        exchange::WriteSummaryCsv(project, csv, exchange::CsvEncoding::Utf8, QLatin1Char('.'));
        exchange::WriteSummaryXlsx(project, xlsx, QLatin1Char('.'));
        const QStringList lines
            = QString::fromUtf8(readFile(csv).mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + 5 + 1);
        QCOMPARE(lines[0],
            QStringLiteral("基桩编号,桩身截面类型,桩身直径 d (mm),椭圆直段 c (mm),矩形长边 a (mm),"
                           "矩形短边 b (mm),桩身面积 A (m^2),桩身周长 U (m),成桩工艺,"
                           "嵌岩深度 hr (mm),嵌岩深度倍数 (d|b),岩石强度 R (MPa),岩石层及清底情况,"
                           "端阻系数 C1 (C),端阻力 Pp (kN),端阻力占比 (%),侧阻系数 C2,"
                           "侧阻力 Ps (kN),侧阻力占比 (%),容许承载力 [P] (kN)"));
        // The panel defaults under whole units: the figures of the text table's row.
        QCOMPARE(lines[1],
            QStringLiteral("ZH1,圆桩,1000,,,,0.79,3.14,钻(挖)孔,1000,1.0,25.00,一般,0.40,7854,77,"
                           "0.03,2356,23,10210"));
        // Driven: no embedment; the square by its own name with a and b.
        QVERIFY(lines[2].startsWith(
            QStringLiteral("ZH2,圆桩,1200,,,,1.13,3.77,打入震沉,0,,25.00,匀质完整,")));
        QVERIFY(lines[5].startsWith(
            QStringLiteral("ZH5,方桩,,,1000,1000,1.00,4.00,钻(挖)孔,400,,70.00,良好,")));

        const exchange::Table table = readTable(xlsx);
        const exchange::TableRow& first = table.rows.at(1);
        QStringList shown = texts(first);
        shown.resize(20);
        QCOMPARE(shown.join(','), lines[1]);
        QVERIFY(first.cells.at(15).number);
        QCOMPARE(first.cells.at(15).numberFormat, QStringLiteral("0\"%\""));
        QCOMPARE(first.cells.at(6).numberFormat, QStringLiteral("0.00"));
        QVERIFY(!first.cells.at(12).number);
    }

    // The list as the grid holds it, in the order given: pile numbers as numbers that
    // show as the grid shows them, the dash of a value the case does not have left empty,
    // hr in millimetres from the dimension it multiplies.
    void optimizationList()
    {
        const auto store = storeOf(ListRows);
        const std::vector<quint32> order = {2, 0, 3, 1};
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("l.csv"));
        const QString xlsx = dir.filePath(QStringLiteral("l.xlsx"));
        exchange::WriteOptimizationListCsv(
            *store, order, csv, exchange::CsvEncoding::Utf8, QLatin1Char('.'));
        exchange::WriteOptimizationListXlsx(
            *store, order, xlsx, QStringLiteral("优化结果"), QLatin1Char('.'));
        const QStringList expected = {
            "桩编号,截面类型,d|a (mm),c|b (mm),[P] (kN),hr (mm),hr 倍数 (d|b),R (MPa),成桩工艺,"
            "岩石状况,系数 C,系数 C1,系数 C2,Pp (kN),端阻占比 (%),Ps (kN),侧阻占比 (%),备注",
            "ZH-3,矩形桩,2000,1500,35250,3000,2.0,35.00,钻(挖)孔,良好,,0.60,0.05,22050,63,13200,"
            "37,",
            "ZH-1,圆桩,1000,,10210,1000,1.0,25.00,钻(挖)孔,一般,,0.40,0.03,7854,77,2356,23,",
            "ZH-4,方桩,1000,1000,9000.5,1500,,40.00,钻(挖)孔,较差,,0.40,0.03,6400,71,2600,29,备注",
            "ZH-2,圆桩,1200,,12441,0,,25.00,打入震沉,匀质完整,0.50,,,12441,100,0,0,", ""};
        QCOMPARE(QString::fromUtf8(readFile(csv).mid(3)).split(QStringLiteral("\r\n")), expected);

        const exchange::Table table = readTable(xlsx);
        QCOMPARE(int(table.rows.size()), 5);
        for (int r = 1; r < 5; ++r) {
            QStringList shown = texts(table.rows[size_t(r)]);
            shown.resize(18);
            // The reader shows a pile number as its value; the format adds "ZH-".
            shown[0] = QStringLiteral("ZH-") + shown[0];
            QCOMPARE(shown.join(','), expected[r]);
        }
        const exchange::TableRow& first = table.rows[1];
        QCOMPARE(first.cells[0].numberFormat, QStringLiteral("\"ZH-\"0"));
        QCOMPARE(first.cells[0].value, 3.0);
        QCOMPARE(first.cells[4].value, 35250.0);
        QCOMPARE(first.cells[5].value, 3000.0);
        QCOMPARE(first.cells[14].numberFormat, QStringLiteral("0\"%\""));
        QCOMPARE(first.cells[14].value, 63.0);
        QVERIFY(!first.cells[8].number);
    }

    void failedWritesKeepTheEarlierFile_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("XLSX") << Kind::Xlsx;
        QTest::newRow("CSV") << Kind::CsvUtf8;
    }
    void failedWritesKeepTheEarlierFile()
    {
        QFETCH(Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("桩表"));
        writeFile(path, "the earlier file");
        const project::Project project = RepeatedPiles(200);
#ifdef Q_OS_UNIX
        {
            // A full disk: no file of this process grows beyond 4 KB.
            FileSizeLimit limit(4096);
            QVERIFY_THROWS_EXCEPTION(core::FileError, writeSchedule(kind, project, path));
        }
        QCOMPARE(readFile(path), QByteArray("the earlier file"));
#endif
        // A folder that cannot be made: its place is taken by a file.
        const QString below = dir.filePath(QStringLiteral("桩表/子目录/s.xlsx"));
        try {
            writeSchedule(kind, project, below);
            QFAIL("written");
        } catch (const core::FileError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("原有文件保持不变")),
                qPrintable(error.message()));
        }
        QCOMPARE(readFile(path), QByteArray("the earlier file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("桩表")});
    }

    void templateReadsAsTwoPiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("模板.xlsx"));
        exchange::WriteScheduleTemplate(path);
        const auto reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        const std::vector<project::Pile> expected = {
            project_testing::Computed(project_testing::Inputs(core::SectionType::Circular, "1500",
                                          "0", "1.5d", "35", core::PileProcess::Bored, 1),
                9800, "1#墩-1"),
            project_testing::Computed(
                project_testing::Inputs(core::SectionType::Rectangular, "2000", "1500", "1200",
                    "30", core::PileProcess::Bored, 0, core::PrecisionMode::TwoDecimals),
                {}, "1#墩-2"),
        };
        QCOMPARE(reading.piles, expected);
    }
};

ROCKPILE_TEST(ExportTest)
#include "export_test.moc"
