// The optimization list as a sheet, read from the result grid's cell store a batch of rows
// at a time through its text view: a column's own texts (labels, dimensions, depths,
// strengths, coefficients, shares: a few hundred over a million rows) are turned into
// cells once each, the forces and pile numbers as they come. Nothing of the list is copied.

#include "exchange/exchange.h"

#include "core/numbers.h"
#include "core/result_schema.h"

#include <QHash>

#include <array>
#include <vector>

namespace exchange {

namespace {

using core::ResultColumn;

// The list's 18 columns in sheet order; LColumnCount sizes every per-column array below, and
// listColumns() and SourceColumn must list their entries in this same order.
enum ListColumn {
    LNumber,
    LSection,
    LFirst,
    LSecond,
    LCapacity,
    LEmbedment,
    LMultiple,
    LStrength,
    LProcess,
    LCondition,
    LDrivenC,
    LC1,
    LC2,
    LPp,
    LPpShare,
    LPs,
    LPsShare,
    LRemark,
    LColumnCount
};

std::array<SheetColumn, LColumnCount> listColumns()
{
    return {{
        {QStringLiteral("桩编号"), 10},
        {QStringLiteral("截面类型"), 9},
        {QStringLiteral("d|a (mm)"), 9},
        {QStringLiteral("c|b (mm)"), 9},
        {QStringLiteral("[P] (kN)"), 11},
        {QStringLiteral("hr (mm)"), 9},
        {QStringLiteral("hr 倍数 (d|b)"), 9},
        {QStringLiteral("R (MPa)"), 9},
        {QStringLiteral("成桩工艺"), 10},
        {QStringLiteral("岩石状况"), 10},
        {QStringLiteral("系数 C"), 8},
        {QStringLiteral("系数 C1"), 8},
        {QStringLiteral("系数 C2"), 8},
        {QStringLiteral("Pp (kN)"), 10},
        {QStringLiteral("端阻占比 (%)"), 9},
        {QStringLiteral("Ps (kN)"), 10},
        {QStringLiteral("侧阻占比 (%)"), 9},
        {QStringLiteral("备注"), 12},
    }};
}

// The grid column each list column shows; -1 for the two that are made from column 5.
constexpr std::array<int, LColumnCount> SourceColumn = {core::PileNumberColumn, core::SectionColumn,
    core::FirstDimensionColumn, core::SecondDimensionColumn, core::CapacityColumn, -1, -1,
    core::StrengthColumn, core::ProcessColumn, core::ConditionColumn, core::DrivenCoefficientColumn,
    core::EndCoefficientColumn, core::SideCoefficientColumn, core::EndResistanceColumn,
    core::EndShareColumn, core::SideResistanceColumn, core::SideShareColumn, core::RemarkColumn};

// A cell made from a grid text, with the text it shows kept beside it.
struct MadeCell {
    SheetCell cell;
    QString text;
    // Sets the cell's text from the kept string; it is called only once the MadeCell sits where it
    // stays (a row slot, a cache entry or a hash entry), so the cell takes its text from that
    // copy.
    void bind() { cell.text = text; }
};

// Writes one list through a SheetWriter; `values` decides whether numeric grid texts are parsed
// into numbers (XLSX) or passed on with their text only (CSV).
class ListWriter {
public:
    ListWriter(const core::CellStore& store, QChar sep, bool values)
        : m_store(store)
        , m_sep(sep)
        , m_values(values)
    {
    }

    // The header first, then the rows in the order given, then commit after the last row; a throw
    // from the writer ends the call before commit.
    void write(std::span<const quint32> rows, SheetWriter& writer)
    {
        const auto columns = listColumns();
        writer.writeHeader(columns);
        std::array<SheetCell, LColumnCount> cells;
        std::array<MadeCell, LColumnCount> made;
        for (size_t start = 0; start < rows.size(); start += Batch) {
            // The last batch is the remainder: 5000 rows give batches of 2048, 2048 and 904.
            const auto batch = rows.subspan(start, std::min(Batch, rows.size() - start));
            // Every grid column's texts for the batch are fetched, column 5 among them, which no
            // list column shows directly but embedment() reads.
            for (int c = 0; c < core::ResultColumnCount; ++c)
                m_store.cellTexts(c, batch, m_texts[size_t(c)], m_scratch[size_t(c)]);
            for (size_t i = 0; i < batch.size(); ++i) {
                for (int l = 0; l < LColumnCount; ++l) {
                    const int source = SourceColumn[size_t(l)];
                    if (source < 0)
                        continue;
                    const core::CellStore::CellText& text = m_texts[size_t(source)][i];
                    // A text with an id can repeat over the list, so its cell is made once and
                    // reused; one without an id is made for this row into `made`, which keeps it
                    // until the same column of the next row.
                    if (text.id != core::CellStore::NoTextId) {
                        cells[size_t(l)] = cached(l, text);
                    } else {
                        made[size_t(l)] = make(l, text.text);
                        made[size_t(l)].bind();
                        cells[size_t(l)] = made[size_t(l)].cell;
                    }
                }
                // Fills the two columns that SourceColumn marks -1.
                embedment(i, cells);
                writer.writeRow(cells);
            }
        }
        writer.commit();
    }

private:
    static constexpr size_t Batch = 2048;

    // The cache is a vector indexed by the store's text id and grown to the largest id seen: id
    // 300 makes it 301 entries long, most of which may stay empty.
    SheetCell cached(int column, const core::CellStore::CellText& text)
    {
        auto& cache = m_cache[size_t(column)];
        if (cache.size() <= text.id)
            cache.resize(text.id + 1);
        std::optional<MadeCell>& entry = cache[text.id];
        if (!entry) {
            entry = make(column, text.text);
            entry->bind();
        }
        return entry->cell;
    }

    // A number where the grid shows one; the dash of a value the case does not have, an
    // empty cell.
    MadeCell number(QStringView text, NumberFormat format) const
    {
        MadeCell made;
        made.text = text.toString();
        if (text.isEmpty() || text == core::DashText)
            return made;
        // For CSV nothing is parsed and the value is 0, since the CSV writer writes the cell's
        // text; for XLSX a text the strict parse rejects with the user's separator becomes a text
        // cell showing the grid text.
        const auto value = m_values ? core::TryParseStrict(text, m_sep) : std::optional<double>(0);
        if (!value) {
            made.cell = SheetCell::textCell({});
            return made;
        }
        made.cell = SheetCell::number({}, *value, format);
        return made;
    }

    MadeCell make(int column, QStringView text) const
    {
        switch (column) {
        case LNumber: {
            // "ZH-0042" is the number 42 shown as the grid shows it, so the list sorts by it.
            if (text.startsWith(u"ZH-") && text.size() > 3) {
                const QStringView digits = text.sliced(3);
                bool ok = false;
                const qint64 value = digits.toLongLong(&ok);
                if (ok && digits.front().isDigit()) {
                    MadeCell made;
                    made.text = text.toString();
                    made.cell = SheetCell::number(
                        {}, double(value), NumberFormat{0, int(digits.size()), u"ZH-", {}});
                    return made;
                }
            }
            return number(text, NumberFormat::fixed(0));
        }
        case LSection: {
            MadeCell made;
            // The grid's labels are spaced for its fixed-width columns ("圆  桩").
            made.text = text.toString().remove(QLatin1Char(' '));
            // The section is a text cell even when empty, unlike process, condition and remark
            // below, which stay default when empty.
            made.cell = SheetCell::textCell({});
            return made;
        }
        case LProcess:
        case LCondition:
        case LRemark: {
            MadeCell made;
            made.text = text.toString();
            if (!text.isEmpty())
                made.cell = SheetCell::textCell({});
            return made;
        }
        case LPpShare:
        case LPsShare: {
            // "12.5%" gives the bare "12.5"; the number is parsed from it, then the format takes
            // its decimals as NumberFormat::of reads them from the bare text and keeps the %
            // suffix.
            const QStringView bare = text.endsWith(QLatin1Char('%')) ? text.chopped(1) : text;
            MadeCell made = number(bare, NumberFormat{0, 1, {}, u"%"});
            made.cell.format = NumberFormat{NumberFormat::of(bare, m_sep).decimals, 1, {}, u"%"};
            return made;
        }
        default:
            break;
        }
        // Any other column: a number whose format NumberFormat::of derives from the grid text
        // itself.
        return number(text, NumberFormat::of(text, m_sep));
    }

    // hr of the grid (column 5, "1.5d", "2.0b", "1500", or "0" for a driven pile) in
    // millimetres and as the multiple, from the dimension it multiplies: d of a round or
    // elliptical pile, the short side b (column 3) of a rectangle or square.
    void embedment(size_t i, std::array<SheetCell, LColumnCount>& cells)
    {
        const auto& hr = m_texts[core::EmbedmentColumn][i];
        // The last character decides: "1.5d" multiplies d, "2.0b" multiplies the side b, and
        // "1500" or "0" is millimetres already.
        const QChar marker = hr.text.isEmpty() ? QChar() : hr.text.back();
        const bool multiple = marker == QLatin1Char('d') || marker == QLatin1Char('b');
        const int reference
            = marker == QLatin1Char('b') ? core::SecondDimensionColumn : core::FirstDimensionColumn;
        const auto& dimension = m_texts[size_t(reference)][i];
        // The hr id fills the high 32 bits and the dimension's id the low; millimetres need no
        // dimension, so such an hr takes 0xFFFFFFFF below and one entry per hr id. Example: hr id
        // 7 with d id 3 gives (7 << 32) | 3.
        const quint64 key = (quint64(hr.id) << 32) | (multiple ? dimension.id : 0xFFFF'FFFFu);
        // Only when every text involved has an id can the pair repeat; otherwise it is made into
        // m_madeEmbedment, which the next such row overwrites.
        const bool cacheable = hr.id != core::CellStore::NoTextId
            && (!multiple || dimension.id != core::CellStore::NoTextId);
        if (cacheable) {
            auto found = m_embedments.find(key);
            if (found == m_embedments.end()) {
                found = m_embedments.insert(key, makeEmbedment(hr.text, multiple, dimension.text));
                found->first.bind();
                found->second.bind();
            }
            cells[LEmbedment] = found->first.cell;
            cells[LMultiple] = found->second.cell;
            return;
        }
        m_madeEmbedment = makeEmbedment(hr.text, multiple, dimension.text);
        m_madeEmbedment.first.bind();
        m_madeEmbedment.second.bind();
        cells[LEmbedment] = m_madeEmbedment.first.cell;
        cells[LMultiple] = m_madeEmbedment.second.cell;
    }

    std::pair<MadeCell, MadeCell> makeEmbedment(
        QStringView hr, bool multiple, QStringView dimension) const
    {
        // A plain hr such as "1500" gives its number and an empty multiple column.
        if (!multiple)
            return {number(hr, NumberFormat::of(hr, m_sep)), MadeCell{}};
        const QStringView factor = hr.chopped(1);
        const auto k = core::TryParseStrict(factor, m_sep);
        const auto length = core::TryParseStrict(dimension, m_sep);
        // Example: "1.5d" with d "1500" gives k 1.5 and length 1500, so 2250 as the millimetres
        // and 1.5 as the multiple; if either text fails to parse, the millimetres stay empty and
        // the multiple is still made from the factor.
        if (!k || !length)
            return {MadeCell{}, number(factor, NumberFormat::of(factor, m_sep))};
        const QString millimetres = core::FormatGeneral(*k * *length, m_sep);
        return {number(millimetres, NumberFormat::of(millimetres, m_sep)),
            number(factor, NumberFormat::of(factor, m_sep))};
    }

    const core::CellStore& m_store;
    QChar m_sep;
    bool m_values;
    // Per grid column, the texts of the current batch, filled by cellTexts and read by the row's
    // index in the batch; m_scratch goes along to the same call.
    std::array<std::vector<core::CellStore::CellText>, core::ResultColumnCount> m_texts{
        batchOf<core::CellStore::CellText>()};
    std::array<std::vector<core::CellScratch>, core::ResultColumnCount> m_scratch{
        batchOf<core::CellScratch>()};
    // Per list column, the cells made from texts with ids, indexed by id and kept for the whole
    // list.
    std::array<std::vector<std::optional<MadeCell>>, LColumnCount> m_cache;
    QHash<quint64, std::pair<MadeCell, MadeCell>> m_embedments;
    std::pair<MadeCell, MadeCell> m_madeEmbedment;

    // Each grid column's vector starts with Batch entries.
    template <typename T> static std::array<std::vector<T>, core::ResultColumnCount> batchOf()
    {
        std::array<std::vector<T>, core::ResultColumnCount> out;
        for (auto& v : out)
            v.resize(Batch);
        return out;
    }
};

} // namespace

void WriteOptimizationListXlsx(const core::CellStore& store, std::span<const quint32> rows,
    const QString& path, const QString& sheetName, QChar sep)
{
    XlsxExtras extras;
    extras.title = sheetName;
    // The XLSX writer gets the row count before any row, and the sheet name serves as the title
    // too; the list goes out with its numbers parsed.
    const auto writer = OpenXlsxWriter(path, sheetName, qint64(rows.size()), extras);
    ListWriter(store, sep, true).write(rows, *writer);
}

void WriteOptimizationListCsv(const core::CellStore& store, std::span<const quint32> rows,
    const QString& path, CsvEncoding encoding, QChar sep)
{
    // CSV takes the grid texts as they are, so the list writer parses no numbers.
    const auto writer = OpenCsvWriter(path, encoding);
    ListWriter(store, sep, false).write(rows, *writer);
}

} // namespace exchange
