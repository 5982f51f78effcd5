// With a spreadsheet program: a schedule that LibreOffice Calc saves as XLSX and as CSV
// imports as the piles typed, and the XLSX the program exports opens in Calc with its
// numbers as numbers (Calc saves them back as number cells) showing the program's texts.
// Skipped where Calc (soffice) is not installed; it is slow (Calc starts for every file),
// so it carries the label "slow".

#include "tests/exchange/exchange_fixtures.h"
#include "tests/testmain.h"

#include "exchange/exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace exchange_testing;

namespace {

QString dataFile(const char* name)
{
    return QStringLiteral(ROCKPILE_TEST_DATA "/") + QLatin1String(name);
}

} // namespace

class SpreadsheetProgramTest : public QObject {
    Q_OBJECT

private:
    QString m_soffice;
    QTemporaryDir m_profile;

    // Calc converts `input` into `format` ("xlsx", "csv:Text - txt - csv (StarCalc):44,34,76")
    // in `folder`; returns the new file.
    QString convert(const QString& input, const QString& format, const QString& folder,
        const QString& inputFilter = {})
    {
        QStringList arguments = {QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(m_profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore")};
        if (!inputFilter.isEmpty())
            arguments << QStringLiteral("--infilter=") + inputFilter;
        arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir")
                  << folder << input;
        QProcess calc;
        calc.start(m_soffice, arguments);
        if (!calc.waitForFinished(180000) || calc.exitCode() != 0)
            return QString();
        const QString suffix = format.section(QLatin1Char(':'), 0, 0);
        const QString made = QDir(folder).filePath(
            QFileInfo(input).completeBaseName() + QLatin1Char('.') + suffix);
        return QFileInfo::exists(made) ? made : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice Calc (soffice) is not installed");
    }

    void scheduleSavedByCalc_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("XLSX") << QStringLiteral("xlsx") << QStringLiteral("xlsx");
        // Calc's CSV in the Chinese Windows code page (GBK).
        QTest::newRow("CSV in GBK")
            << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,ANSI/936")
            << QStringLiteral("csv");
    }
    void scheduleSavedByCalc()
    {
        QFETCH(QString, format);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("桩表源.csv"));
        QVERIFY(QFile::copy(dataFile("schedule_every_kind_utf8.csv"), source));
        QTemporaryDir out;
        const QString made = convert(source, format, out.path(), QStringLiteral("CSV:44,34,76,1"));
        QVERIFY2(!made.isEmpty(), "Calc did not convert the schedule");
        const auto fromCalc = exchange::ReadSchedule(made, QLatin1Char('.'));
        QVERIFY2(fromCalc.ok(), qPrintable(fromCalc.message(made)));
        const auto typed
            = exchange::ReadSchedule(dataFile("schedule_every_kind_utf8.csv"), QLatin1Char('.'));
        QCOMPARE(fromCalc.piles, typed.piles);
        QCOMPARE(int(fromCalc.piles.size()), 8);
    }

    // Calc reads the exported schedule and list and saves them again: what it saved as a
    // number it took for a number, and its CSV shows the program's own texts.
    void exportOpensInCalc()
    {
        QTemporaryDir dir;
        const QString exported = dir.filePath(QStringLiteral("导出.xlsx"));
        const project::Project project = LabelledPiles();
        exchange::WriteScheduleXlsx(project, exported, QLatin1Char('.'));

        QTemporaryDir again;
        const QString resaved = convert(exported, QStringLiteral("xlsx"), again.path());
        QVERIFY2(!resaved.isEmpty(), "Calc did not open the export");
        const exchange::TableReading reading = exchange::ReadTableFile(resaved, QLatin1Char('.'));
        QVERIFY2(reading.table, qPrintable(reading.error));
        const exchange::Table& table = *reading.table;
        QCOMPARE(int(table.rows.size()), 1 + project.pileCount());
        for (size_t r = 1; r < table.rows.size(); ++r) {
            const auto& cells = table.rows[r].cells;
            for (const int number : {3, 5, 7, 11})
                QVERIFY2(cells.at(size_t(number)).number,
                    qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(number)));
            QVERIFY(!cells.at(2).number);
        }
        // And the numbers read back as the same piles.
        const auto piles = exchange::ReadSchedule(resaved, QLatin1Char('.'));
        QVERIFY2(piles.ok(), qPrintable(piles.message(resaved)));
        for (int i = 0; i < project.pileCount(); ++i)
            QCOMPARE(piles.piles[size_t(i)], project.pile(i));

        // Calc's CSV of the export: each number shown as the program shows it.
        const QString csv = convert(
            exported, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), again.path());
        QVERIFY2(!csv.isEmpty(), "Calc did not write the CSV");
        const exchange::TableReading shown = exchange::ReadTableFile(csv, QLatin1Char('.'));
        QVERIFY(shown.table);
        const auto& second = shown.table->rows.at(2).cells; // driven, two decimals
        QCOMPARE(second.at(11).text,
            core::ForceText(
                project.pile(1).result.P, core::PrecisionMode::TwoDecimals, QLatin1Char('.')));
        QCOMPARE(second.at(6).text, QStringLiteral("1.0"));
    }
};

ROCKPILE_TEST(SpreadsheetProgramTest)
#include "spreadsheet_program_test.moc"
