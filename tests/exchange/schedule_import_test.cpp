// Reading a pile schedule: the same piles from CSV in UTF-8 and in GBK and from an XLSX
// saved by a spreadsheet program as from typing them; what spreadsheet programs leave in
// a sheet (a title, merged cells, formulas, rich text) read as the user sees it; and every
// way a file can be wrong refused whole, with the faults named by row and column.

#include "tests/exchange/exchange_fixtures.h"
#include "tests/project/project_fixtures.h"
#include "tests/testmain.h"

#include "exchange/exchange.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace project_testing;
using namespace exchange_testing;
using core::PileProcess;
using core::PrecisionMode;
using core::SectionType;

namespace {

// The schedule of the fixtures as the user would type it into the panel, pile by pile.
std::vector<project::Pile> everyKindTyped()
{
    // The expected piles, in the fixtures' row order, because QCOMPARE on the vectors matches them
    // element by element. Where `{}` replaces the number after the inputs, the row carries no
    // value for it; the other rows carry one.
    return {
        Computed(Inputs(SectionType::Circular, "1500", "0", "1.5d", "35", PileProcess::Bored, 0,
                     PrecisionMode::TwoDecimals),
            9800, "1#墩-1"),
        Computed(Inputs(SectionType::Circular, "1200", "0", "0", "25", PileProcess::Driven, 0,
                     PrecisionMode::OneDecimal),
            {}, "1#墩-2"),
        Computed(Inputs(SectionType::Elliptical, "1000", "500", "1200", "40.5", PileProcess::Bored,
                     1, PrecisionMode::WholeUnits),
            12000, "2#墩-1"),
        Computed(Inputs(SectionType::Elliptical, "1000", "800", "2.0d", "30", PileProcess::Driven,
                     1, PrecisionMode::WholeTens),
            {}, "2#墩-2"),
        Computed(Inputs(SectionType::Rectangular, "2000", "1500", "2.0b", "60", PileProcess::Bored,
                     2, PrecisionMode::WholeHundreds),
            20000, "3#墩-1"),
        // Typed short side first: the panel puts the long side first.
        Computed(Inputs(SectionType::Rectangular, "1500", "2000", "1500", "20", PileProcess::Bored,
                     2, PrecisionMode::TwoDecimals),
            {}, "3#墩-2"),
        Computed(Inputs(SectionType::Rectangular, "1000", "1000", "1.0b", "15", PileProcess::Driven,
                     1, PrecisionMode::WholeUnits),
            5000, "0#台-1"),
        Computed(Inputs(SectionType::Rectangular, "1200", "1200", "1000", "80", PileProcess::Bored,
                     0, PrecisionMode::WholeUnits),
            {}, "0#台-2"),
    };
}

// ROCKPILE_TEST_DATA must expand to a string literal, because the preprocessor joins it with "/"
// into one literal; the name is appended as Latin-1, so fixture names stay ASCII.
QString dataFile(const char* name)
{
    return QStringLiteral(ROCKPILE_TEST_DATA "/") + QLatin1String(name);
}

} // namespace

// Each private slot is one test; a slot named with `_data` fills the rows that its test slot of
// the same name runs once each, reading them through QFETCH.
class ScheduleImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKindAsTyped_data()
    {
        // One fixture path per row; the test body reads each file the same way and expects the
        // same piles from all of them.
        QTest::addColumn<QString>("path");
        QTest::newRow("CSV in UTF-8") << dataFile("schedule_every_kind_utf8.csv");
        QTest::newRow("CSV in GBK") << dataFile("schedule_every_kind_gbk.csv");
        QTest::newRow("XLSX saved by a spreadsheet program")
            << dataFile("schedule_every_kind.xlsx");
        // An empty path tells the test body to build this file itself: the UTF-8 fixture with the
        // three byte-order-mark bytes put in front, so no fourth fixture has to be kept in step
        // with the first.
        QTest::newRow("CSV in UTF-8 with a byte-order mark") << QString();
    }

    // Every section type (the square twice: by name with an empty c, by code), both
    // processes, every rock condition and every precision, by name and by code; hr in
    // millimetres and as multiples of d and b; a blank line between piles.
    void everyKindAsTyped()
    {
        QFETCH(QString, path);
        // Declared outside the branch so the written file lives until ReadSchedule is done;
        // QTemporaryDir removes the folder when the test returns.
        QTemporaryDir dir;
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("bom.csv"));
            writeFile(path, "\xEF\xBB\xBF" + readFile(dataFile("schedule_every_kind_utf8.csv")));
        }
        // The second argument is the decimal separator the user works with; '.' here, so "1.5d"
        // and "40.5" read as typed.
        const exchange::ScheduleReading reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        // The whole vectors must match first; P and the condition text are then compared pile by
        // pile, so a mismatch in either shows both values.
        QCOMPARE(reading.piles, everyKindTyped());
        for (size_t i = 0; i < reading.piles.size(); ++i) {
            QCOMPARE(reading.piles[i].result.P, everyKindTyped()[i].result.P);
            QCOMPARE(
                reading.piles[i].design.conditionText, everyKindTyped()[i].design.conditionText);
        }
        // The fixture's 备注 column has no meaning for a pile, so it becomes a note and not a fault,
        // and the reading stays ok.
        QCOMPARE(reading.notes, QStringList{QStringLiteral("未导入的列：“备注”")});
    }

    // The CSV has no precision column, so the precision passed as the third argument goes to the
    // pile; the whole inputs must equal DefaultInputs(WholeHundreds), so the row's other values
    // match those defaults.
    void precisionDefaultsToTheCallers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.csv"));
        writeFile(path, "截面,d,hr,R,工艺,岩石状况\n圆桩,1000,1.0d,25,钻孔,一般\n");
        const auto reading
            = exchange::ReadSchedule(path, QLatin1Char('.'), PrecisionMode::WholeHundreds);
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        QCOMPARE(reading.piles.size(), size_t(1));
        QCOMPARE(reading.piles[0].inputs, DefaultInputs(PrecisionMode::WholeHundreds));
    }

    // What spreadsheet programs leave in a sheet, read as the user sees it: the title
    // above the header passed over, the pier's merged label on both its piles, rich text
    // without its phonetic guide, a formula's saved result, "1500.0" under the format
    // "0.0", 35.555 whole although "0.00" shows 35.56, cells without references, an empty
    // row, and the second sheet not read.
    void whatSpreadsheetProgramsLeave()
    {
        // One fixture holds every feature listed above; a single comparison shows all of them read
        // at once.
        const auto reading
            = exchange::ReadSchedule(dataFile("schedule_features.xlsx"), QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(QStringLiteral("features"))));
        // Both 3#墩 piles get the label of the one merged cell. "1500.0" keeps the text its format
        // shows, while "35.555" keeps all its digits although the format shows two.
        const std::vector<project::Pile> expected = {
            Computed(Inputs(SectionType::Circular, "1500.0", "0", "1.5d", "35", PileProcess::Bored,
                         1, PrecisionMode::WholeUnits),
                {}, "3#墩"),
            Computed(Inputs(SectionType::Circular, "1200", "0", "1200", "40.00",
                         PileProcess::Driven, 0, PrecisionMode::OneDecimal),
                {}, "3#墩"),
            Computed(Inputs(SectionType::Circular, "1000", "0", "1000", "35.555",
                         PileProcess::Bored, 2, PrecisionMode::WholeUnits),
                {}, "4#墩"),
        };
        QCOMPARE(reading.piles, expected);
        // The notes are searched and not compared whole, so notes not named here do not fail the
        // test. One note must name the header's row 2, and one the merged range B3:B4.
        QVERIFY2(reading.notes.join('\n').contains(QStringLiteral("列名在第 2 行")),
            qPrintable(reading.notes.join('\n')));
        QVERIFY2(reading.notes.join('\n').contains(QStringLiteral("B3:B4")),
            qPrintable(reading.notes.join('\n')));
    }

    void headersInAnyOrderUnderAnyName_data()
    {
        // Each row is a complete CSV whose one pile must read as the same elliptical pile,
        // whatever the header texts and their order.
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("the schedule's own")
            << QByteArray("桩位,截面,d,c,hr,R,工艺,岩石状况,精度,N\nA,椭圆桩,1000,500,1.5d,30,钻孔,"
                          "良好,个位取整,9000\n");
        QTest::newRow("units and blanks, full-width brackets") << QByteArray(
            "桩位 ,截面类型,d (mm),c（mm）,hr(mm),R [MPa],成桩工艺,岩石状况,计算精度,N(kN)\n"
            "A,椭圆桩,1000,500,1.5d,30,钻孔,良好,个位取整,9000\n");
        QTest::newRow("variants, shuffled") << QByteArray(
            "设计荷载,嵌岩深度,桩径,椭圆直段,岩石强度,清底情况,施工工艺,桩身截面,墩台号\n"
            "9000,1.5d,1000,500,30,良好,钻孔,椭圆桩,A\n");
        // The English headers take codes in place of names: section 2 is 椭圆桩, process 2 is 钻孔,
        // rock condition 1 is 良好 and precision 2 is 个位取整. These follow the lists in the fault
        // messages further down: sections 1–4, processes 1 打入 and 2 钻孔, precisions 0–4.
        QTest::newRow("English aliases") << QByteArray(
            "Label,Section,D,C,HR,R,Process,Rock,Precision,N\nA,2,1000,500,1.5d,30,2,1,2,9000\n");
        // The "sep=;" line sets the separator for the rest of the file. The trailing ";;" row has
        // only empty fields and must add no pile, since exactly one is expected.
        QTest::newRow("semicolons, and Excel's line that says so")
            << QByteArray("sep=;\r\n桩位;截面;d;c;hr;R;工艺;岩石状况;N\r\nA;椭圆桩;1000;500;1.5d;"
                          "30;钻孔;良好;9000\r\n"
                          ";;\r\n");
        const QString tabs = QStringLiteral("桩位\t截面\td\tc\thr\tR\t工艺\t岩石状况\tN\r\nA\t椭圆"
                                            "桩\t1000\t500\t1.5d\t30\t钻孔\t良好\t9000\r\n");
        // The UTF-16 code units of `tabs` are copied as raw bytes after the FF FE mark, two bytes
        // for each QChar, so the byte count is tabs.size() * 2.
        QTest::newRow("tabs in UTF-16, as a sheet saved as Unicode text") << QByteArray("\xFF\xFE")
                + QByteArray(reinterpret_cast<const char*>(tabs.utf16()), tabs.size() * 2);
    }
    // An empty notes list proves that every header in every row was recognised; an unknown column
    // would have left a note.
    void headersInAnyOrderUnderAnyName()
    {
        QFETCH(QByteArray, csv);
        const auto reading = exchange::ReadSchedule(exchange::ReadCsvBytes(csv), QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(QStringLiteral("s.csv"))));
        const std::vector<project::Pile> expected = {Computed(
            Inputs(SectionType::Elliptical, "1000", "500", "1.5d", "30", PileProcess::Bored, 0),
            9000, "A")};
        QCOMPARE(reading.piles, expected);
        QVERIFY(reading.notes.isEmpty());
    }

    void userDecimalSeparator()
    {
        // A locale that writes "35,5": its CSV quotes the numbers.
        const QByteArray csv = "截面,d,hr,R,工艺,岩石状况\n圆桩,1000,\"1,5d\",\"35,5\",钻孔,一般\n";
        const auto reading = exchange::ReadSchedule(exchange::ReadCsvBytes(csv), QLatin1Char(','));
        QVERIFY2(reading.ok(), qPrintable(reading.message(QStringLiteral("s.csv"))));
        QCOMPARE(reading.piles[0].inputs.R, QStringLiteral("35,5"));
        QCOMPARE(reading.piles[0].inputs.hr, QStringLiteral("1,5d"));
    }

    // Every fault of a schedule is named by row and column in one message, and not one
    // pile is read.
    void faultsNamedByRowAndColumn_data()
    {
        // Rows are counted from the header as row 1, so the fourth pile after it is row 5.
        // Messages name a column by its header text as written, such as "R(MPa)".
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("faults");
        const QByteArray head = "桩位,截面,d(mm),c(mm),hr,R(MPa),工艺,岩石状况,精度,N(kN)\n";
        const QByteArray good = "A,圆桩,1000,,1.0d,25,钻孔,一般,,\n";
        QTest::newRow("a strength that is no number, row 5")
            << head + good + good + good + "B,圆桩,1000,,1.0d,\"35,5x\",钻孔,一般,,\n"
            << QStringList{QStringLiteral("第 5 行 R(MPa)：“35,5x”不是有效的数值")};
        // Faults come out in the reader's own order and not in column order: choices and N first,
        // then numbers. QCOMPARE on the lists demands exactly this order. The 打入 row under "a rock
        // condition of the other process" draws no fault for its empty hr, while here an empty hr
        // on a 钻孔 row does.
        QTest::newRow("every fault of a row and of the next")
            << head
                + "A,八角桩,abc,,1.0d,25,锤击,一般,三位小数,-5\n"
                  "B,椭圆桩,1000,,,x,钻孔,很好,,\n"
            << QStringList{
                   QStringLiteral(
                       "第 2 行 截面：“八角桩”不是截面类型（圆桩、椭圆桩、矩形桩、方桩或 1–4）"),
                   QStringLiteral("第 2 行 工艺：“锤击”不是成桩工艺（打入桩、钻(挖)孔桩，或 1 "
                                  "打入、2 钻孔）"),
                   QStringLiteral("第 2 行 精度：“三位小数”不是计算精度（两位小数、一位小数、"
                                  "个位取整、十位取整、百位取整或 0–4）"),
                   QStringLiteral("第 2 行 N(kN)：应大于 0"),
                   QStringLiteral("第 2 行 d(mm)：“abc”不是有效的数值"),
                   QStringLiteral("第 3 行 岩石状况：“很好”不是钻(挖)孔桩的岩石状况（1 良好、2 "
                                  "一般、3 较差）"),
                   QStringLiteral("第 3 行 c(mm)：不能为空"),
                   QStringLiteral("第 3 行 R(MPa)：“x”不是有效的数值"),
                   QStringLiteral("第 3 行 hr：不能为空")};
        // Each row breaks one value that parses as a number but fails a calculation check: d 0, c
        // 0 on a rectangle, hr -1, "1.5b" on a circle, R -3 and R 0. Only "xd" fails as a number.
        QTest::newRow("the calculation's own checks, as 计算 makes them")
            << head
                + "A,圆桩,0,,1.0d,25,钻孔,一般,,\nB,矩形桩,1000,0,1000,25,钻孔,一般,,\n"
                  "C,圆桩,1000,,-1,25,钻孔,一般,,\nD,圆桩,1000,,1.5b,25,钻孔,一般,,\n"
                  "E,圆桩,1000,,xd,25,钻孔,一般,,\nF,圆桩,1000,,1.0d,-3,钻孔,一般,,\n"
                  "G,圆桩,1000,,1.0d,0,钻孔,一般,,\n"
            << QStringList{QStringLiteral("第 2 行 d(mm)：桩身直径数据有错"),
                   QStringLiteral("第 3 行 c(mm)：矩形短边尺寸数据有错"),
                   QStringLiteral("第 4 行 hr：嵌岩深度数据有错"),
                   QStringLiteral("第 5 行 hr：嵌岩深度数据有错"),
                   QStringLiteral("第 6 行 hr：“xd”不是有效的数值"),
                   QStringLiteral("第 7 行 R(MPa)：岩石单轴抗压强度值有错"),
                   QStringLiteral("第 8 行 R(MPa)：岩石单轴抗压强度值有错")};
        QTest::newRow("a rock condition of the other process")
            << head + "A,圆桩,1000,,,25,打入,3,,\n"
            << QStringList{QStringLiteral("第 2 行 岩石状况：“3”不是打入桩的岩石状况（1 "
                                          "匀质无裂缝的岩石、2 有严重裂缝的风(易)化岩石）")};
        // A square's c may be left empty, as the fixture's square does; if it is given, it must
        // equal d, here 1000 against 1200.
        QTest::newRow("a square with two sides")
            << head + "A,方桩,1000,1200,1.0b,25,钻孔,一般,,\n"
            << QStringList{QStringLiteral("第 2 行 c(mm)：方桩的两边应相等（1000 与 1200）")};
        // The second row has one field more than the ten headers, so the count names 11 against
        // 10.
        QTest::newRow("a ragged row")
            << head + good + "A,圆桩,1000,,1.0d,25,钻孔,一般,,,多余\n"
            << QStringList{QStringLiteral(
                   "第 3 行：有 11 个字段，多于列名的 10 个（可能是未加引号的逗号）")};
        // Two headers that both map to d are a header fault, reported on row 1 and not on any pile
        // row.
        QTest::newRow("the same column twice")
            << QByteArray("截面,d(mm),桩径,hr,R,工艺,岩石状况\n")
                + "圆桩,1000,1000,1.0d,25,钻孔,一般\n"
            << QStringList{QStringLiteral("第 1 行：列“d(mm)”与列“桩径”都是d，只能有一列")};
        QTest::newRow("a required column missing")
            << QByteArray("截面,d,hr,工艺,岩石状况\n圆桩,1000,1.0d,钻孔,一般\n")
            << QStringList{QStringLiteral("第 1 行：缺少必需的列“R”")};
        // A missing required column is reported on row 1. A c column missing only because a
        // rectangle needs it is reported on that pile's row 2.
        QTest::newRow("a rectangle without a c column")
            << QByteArray("截面,d,hr,R,工艺,岩石状况\n矩形桩,1000,1.0b,25,钻孔,一般\n")
            << QStringList{QStringLiteral("第 2 行：矩形桩需要 c|b，文件中却没有这一列")};
    }
    // The faults must match in text and order. The message must open with their count and the file
    // name, and contain every fault text.
    void faultsNamedByRowAndColumn()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, faults);
        const auto reading = exchange::ReadSchedule(exchange::ReadCsvBytes(csv), QLatin1Char('.'));
        QVERIFY(!reading.ok());
        QVERIFY(reading.piles.empty());
        QStringList texts;
        for (const auto& fault : reading.faults)
            texts << fault.text();
        QCOMPARE(texts, faults);
        const QString message = reading.message(QStringLiteral("桩表.csv"));
        QVERIFY(message.startsWith(
            QStringLiteral("桩表“桩表.csv”有 %1 处错误，未导入任何桩：").arg(faults.size())));
        for (const QString& fault : faults)
            QVERIFY(message.contains(fault));
    }

    // All 300 rows fail on R = "x", so 300 faults are kept. The message lists only the first 100
    // under its heading line and adds one closing line for the other 300 − 100 = 200: 1 + 100 + 1
    // lines.
    void longListsOfFaultsAreCut()
    {
        QByteArray csv = "截面,d,hr,R,工艺,岩石状况\n";
        for (int i = 0; i < 300; ++i)
            csv += "圆桩,1000,1.0d,x,钻孔,一般\n";
        const auto reading = exchange::ReadSchedule(exchange::ReadCsvBytes(csv), QLatin1Char('.'));
        QCOMPARE(reading.faults.size(), size_t(300));
        const QStringList lines = reading.message(QStringLiteral("s.csv")).split('\n');
        QCOMPARE(lines.size(), 1 + 100 + 1);
        QCOMPARE(lines.last(), QStringLiteral("……另有 200 处错误未列出"));
    }

    // Files that are no schedule, or whose structure is broken: a clear message, nothing
    // read, nothing crashes.
    void brokenFiles_data()
    {
        // When a row's bytes are empty, the test reads the checked-in fixture named by `name`
        // instead of writing a file.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: the fixture `name`
        QTest::addColumn<QString>("message");
        const QByteArray head = "截面,d,hr,R,工艺,岩石状况\n";
        // The quote opened in column 3 of row 2 is never closed, so the rest of the file would
        // fall into that one field.
        QTest::newRow("unbalanced quotes")
            << "q.csv" << head + "圆桩,1000,\"1.0d,25,钻孔,一般\n圆桩,1000,1.0d,25,钻孔,一般\n"
            << QStringLiteral("第 2 行：第 3 列的引号没有配对，从这里到文件末尾都成了一个字段");
        QTest::newRow("characters after a closing quote")
            << "q.csv" << head + "圆桩,1000,\"1.0\"d,25,钻孔,一般\n"
            << QStringLiteral("第 2 行：第 3 列的引号后还有字符“d”");
        // The second header starts with a byte-order mark inside row 3, column 1, and is refused
        // rather than read as text.
        QTest::newRow("a byte-order mark in the middle")
            << "bom.csv" << head + "圆桩,1000,1.0d,25,钻孔,一般\n\xEF\xBB\xBF" + head
            << QStringLiteral(
                   "第 3 行：第 1 列中间有字节顺序标记（U+FEFF），文件可能是由两个文件拼接而成的");
        QTest::newRow("neither UTF-8 nor GBK")
            << "x.csv" << QByteArray("\x81\xFF\x41,\xFE\n")
            << QStringLiteral("文件既不是有效的 UTF-8 文本，也不是有效的 GBK 文本");
        // The length is passed because the bytes hold NULs; without it the array would end at the
        // first NUL after "PDF".
        QTest::newRow("binary") << "x.csv" << QByteArray("PDF\0\1\2", 6)
                                << QStringLiteral("文件含有二进制内容，不是 CSV 文本");
        // Named .xlsx, the plain CSV text is refused as no ZIP archive rather than read as CSV.
        QTest::newRow("an XLSX that is no ZIP")
            << "x.xlsx" << head
            << QStringLiteral("不是有效的 XLSX 文件（不是 ZIP 压缩包，或已损坏）");
        // The first 3000 bytes of a valid workbook: the archive starts well but is cut off.
        QTest::newRow("a cut-off ZIP")
            << "x.xlsx" << readFile(dataFile("schedule_every_kind.xlsx")).left(3000)
            << QStringLiteral("不是有效的 XLSX 文件（不是 ZIP 压缩包，或已损坏）");
        QTest::newRow("a ZIP without a workbook")
            << "schedule_not_a_workbook.xlsx" << QByteArray()
            << QStringLiteral("压缩包中没有工作簿，不是 XLSX 文件");
        QTest::newRow("a workbook without a sheet")
            << "schedule_no_sheet.xlsx" << QByteArray() << QStringLiteral("工作簿中没有工作表");
        QTest::newRow("an old .xls") << "x.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                                     << QStringLiteral("这是 Excel 97-2003 的 .xls 文件");
        // A single space still counts as no content.
        QTest::newRow("an empty file")
            << "x.csv" << QByteArray(" ") << QStringLiteral("文件中没有内容");
        // After the header come a blank line and a row of empty fields; neither counts as a pile.
        QTest::newRow("a header and no piles") << "x.csv" << head + "\n,,,\n"
                                               << QStringLiteral("列名下没有桩");
    }
    void brokenFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The fixture path is the default; it is replaced by the temporary path only when the row
        // supplies bytes to write.
        QString path = dataFile(qPrintable(name));
        if (!bytes.isEmpty()) {
            path = dir.filePath(name);
            writeFile(path, bytes);
        }
        const auto reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY(!reading.ok());
        QVERIFY(reading.piles.empty());
        const QString shown = reading.message(name);
        QVERIFY2(shown.contains(message), qPrintable(shown));
    }

    // A formula never calculated and an error value are named by their cells.
    void cellsWithoutAValue()
    {
        // Neither cell has a value to read. The faults name the uncalculated formula's cell and
        // the error value's cell by row and column.
        const auto reading
            = exchange::ReadSchedule(dataFile("schedule_cell_faults.xlsx"), QLatin1Char('.'));
        QStringList texts;
        for (const auto& fault : reading.faults)
            texts << fault.text();
        QCOMPARE(texts,
            (QStringList{QStringLiteral(
                             "第 2 行 R：公式没有保存计算结果（请在电子表格程序中重新计算后保存）"),
                QStringLiteral("第 3 行 d：单元格是错误值“#DIV/0!”")}));
        QVERIFY(reading.piles.empty());
    }

    // A file far larger than any schedule is refused before it is read; a cell longer
    // than a spreadsheet cell can be is refused without being kept.
    void oversizedInput()
    {
        // 100 blocks of 1 << 20 bytes make about 100 MiB in one quoted field, far above the 32 MB
        // limit the message names.
        QTemporaryDir dir;
        const QString huge = dir.filePath(QStringLiteral("huge.csv"));
        {
            // The inner braces close the QFile before ReadSchedule opens the path, so all the
            // bytes are written by then.
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("桩位,截面,d,hr,R,工艺,岩石状况\n\"");
            const QByteArray block(1 << 20, 'x');
            for (int i = 0; i < 100; ++i)
                file.write(block);
            file.write("\",圆桩,1000,1.0d,25,钻孔,一般\n");
        }
        auto reading = exchange::ReadSchedule(huge, QLatin1Char('.'));
        QVERIFY2(reading.message(QStringLiteral("huge.csv"))
                     .contains(QStringLiteral("桩表文件至多 32 MB")),
            qPrintable(reading.message(QStringLiteral("huge.csv"))));

        // 5 << 20 = 5,242,880 characters in one quoted 桩位 field, read from bytes and not from a
        // file. The cell limit of 32767 characters refuses it with exactly one fault, on row 2.
        QByteArray csv = "桩位,截面,d,hr,R,工艺,岩石状况\n\"" + QByteArray(5 << 20, 'x')
            + "\",圆桩,1000,1.0d,25,钻孔,一般\n";
        reading = exchange::ReadSchedule(exchange::ReadCsvBytes(csv), QLatin1Char('.'));
        QCOMPARE(reading.faults.size(), size_t(1));
        QCOMPARE(reading.faults[0].text(),
            QStringLiteral("第 2 行 桩位：内容过长（一个单元格至多 32767 个字符）"));
    }

    void tenThousandRows_data()
    {
        // The same count is checked in both formats, each written by the program's own exporter.
        QTest::addColumn<bool>("xlsx");
        QTest::newRow("CSV") << false;
        QTest::newRow("XLSX") << true;
    }
    void tenThousandRows()
    {
        QFETCH(bool, xlsx);
        QTemporaryDir dir;
        const QString path
            = dir.filePath(xlsx ? QStringLiteral("s.xlsx") : QStringLiteral("s.csv"));
        // The writer is called twice on the same path, so the second schedule overwrites the
        // first.
        const auto write = [&](const project::Project& project) {
            if (xlsx)
                exchange::WriteScheduleXlsx(project, path, QLatin1Char('.'));
            else
                exchange::WriteScheduleCsv(
                    project, path, exchange::CsvEncoding::Utf8, QLatin1Char('.'));
        };
        // 10000 piles must all be read, and the last one must read back equal to the pile that was
        // written.
        const project::Project project = RepeatedPiles(10000);
        write(project);
        const auto reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY2(reading.ok(), qPrintable(reading.message(path)));
        QCOMPARE(reading.piles.size(), size_t(10000));
        QCOMPARE(reading.piles.back(), project.pile(9999));

        // One more is more than a project holds.
        project::Project more = project;
        // 10001 piles, one more than the limit, refuse the whole schedule: no pile is read.
        more.append(project.pile(0));
        write(more);
        const auto refused = exchange::ReadSchedule(path, QLatin1Char('.'));
        QVERIFY(refused.piles.empty());
        QVERIFY(refused.message(path).contains(QStringLiteral("桩表超过 10000 根桩")));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included right after
// it.
ROCKPILE_TEST(ScheduleImportTest)
#include "schedule_import_test.moc"
