// Spreadsheets in and out: reading a schedule of 10,000 piles from XLSX (and from CSV,
// for comparison), and writing the optimization list of 995,280 rows to CSV (UTF-8 and
// GBK) and to XLSX. Each export reports the file's size and the growth of the process's
// peak memory during the export (the peak is reset before it, on Linux); the XLSX export
// also reports its time against a CSV export of the same rows, timed in the same run.

#include "bench/optimization_fixture.h"

#include "exchange/exchange.h"
#include "project/project.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The peak of the resident memory since the last reset, and the reset (Linux: writing
// "5" to clear_refs sets the peak to the current size).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void resetPeak()
{
    FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (file) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

OptimizationBenchForm& listForm()
{
    static OptimizationBenchForm form;
    static const int rows = form.run();
    (void)rows;
    return form;
}

// Ten thousand piles of every section, process and precision, with labels and loads.
project::Project schedule()
{
    struct Row {
        core::SectionType section;
        const char* d;
        const char* c;
        const char* hr;
        const char* R;
        core::PileProcess process;
        int condition;
    };
    const Row rows[] = {
        {core::SectionType::Circular, "1500", "0", "1.5d", "35", core::PileProcess::Bored, 1},
        {core::SectionType::Circular, "1200", "0", "0", "25", core::PileProcess::Driven, 0},
        {core::SectionType::Elliptical, "1000", "500", "1200", "40.5", core::PileProcess::Bored, 2},
        {core::SectionType::Rectangular, "2000", "1500", "2.0b", "60", core::PileProcess::Bored, 0},
        {core::SectionType::Rectangular, "1000", "1000", "1.0b", "15", core::PileProcess::Driven,
            1},
    };
    project::Project p;
    for (int i = 0; i < 10000; ++i) {
        const Row& r = rows[i % 5];
        project::Pile pile;
        pile.label = QStringLiteral("%1#墩-%2").arg(i / 4 + 1).arg(i % 4 + 1);
        pile.inputs = {r.section, QString::fromLatin1(r.d), QString::fromLatin1(r.c),
            QString::fromLatin1(r.hr), QString::fromLatin1(r.R), r.process, r.condition,
            static_cast<core::PrecisionMode>(i % 5)};
        if (i % 3 == 0)
            pile.N = 8000 + i % 100;
        project::ComputePile(pile, QLatin1Char('.'));
        p.append(std::move(pile));
    }
    return p;
}

void importSchedule(benchmark::State& state, bool xlsx)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(xlsx ? QStringLiteral("s.xlsx") : QStringLiteral("s.csv"));
    if (xlsx)
        exchange::WriteScheduleXlsx(schedule(), path, QLatin1Char('.'));
    else
        exchange::WriteScheduleCsv(schedule(), path, exchange::CsvEncoding::Utf8, QLatin1Char('.'));
    size_t piles = 0;
    for (auto _ : state) {
        const exchange::ScheduleReading reading = exchange::ReadSchedule(path, QLatin1Char('.'));
        piles = reading.piles.size();
        benchmark::DoNotOptimize(piles);
    }
    if (piles != 10000)
        state.SkipWithError("the schedule was not read whole");
    state.counters["piles"] = double(piles);
    state.counters["file_KB"] = double(QFileInfo(path).size()) / 1024;
}

void importXlsx(benchmark::State& state)
{
    importSchedule(state, true);
}

void importCsv(benchmark::State& state)
{
    importSchedule(state, false);
}

enum class Format { CsvUtf8, CsvGbk, Xlsx };

double exportList(Format format, const QString& path)
{
    const ui::StringGrid& grid = listForm().form->Grid2_Youhuajieguo;
    QElapsedTimer timer;
    timer.start();
    switch (format) {
    case Format::CsvUtf8:
    case Format::CsvGbk:
        exchange::WriteOptimizationListCsv(grid.store(), grid.storeRows(), path,
            format == Format::CsvUtf8 ? exchange::CsvEncoding::Utf8 : exchange::CsvEncoding::Gbk,
            QLatin1Char('.'));
        break;
    case Format::Xlsx:
        exchange::WriteOptimizationListXlsx(
            grid.store(), grid.storeRows(), path, QStringLiteral("优化结果"), QLatin1Char('.'));
        break;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

void exportListAs(benchmark::State& state, Format format)
{
    const int rows = listForm().form->Grid2_Youhuajieguo.rowCount();
    QTemporaryDir dir;
    const QString path = dir.filePath(
        format == Format::Xlsx ? QStringLiteral("list.xlsx") : QStringLiteral("list.csv"));
    double growth = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        resetPeak();
        seconds = exportList(format, path);
        growth = std::max(growth, peakMegabytes() - before);
    }
    state.counters["rows"] = rows;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_growth_MB"] = growth;
    if (format == Format::Xlsx) {
        // The CSV of the same rows, timed here, is the yardstick of the XLSX export.
        const double csv = exportList(Format::CsvUtf8, dir.filePath(QStringLiteral("list.csv")));
        state.counters["csv_s"] = csv;
        state.counters["xlsx_over_csv"] = seconds / csv;
    }
}

void exportCsvUtf8(benchmark::State& state)
{
    exportListAs(state, Format::CsvUtf8);
}

void exportCsvGbk(benchmark::State& state)
{
    exportListAs(state, Format::CsvGbk);
}

void exportXlsx(benchmark::State& state)
{
    exportListAs(state, Format::Xlsx);
}

} // namespace

BENCHMARK(importXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(importCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(exportCsvUtf8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportCsvGbk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
