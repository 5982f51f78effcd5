/*
 * Paints a laid-out ui::ChartLayout with QPainter onto the screen, a PNG image or an A4 PDF,
 * measuring text on the same device it paints on so the layout and the drawing agree. ChartWidget
 * and ChartWindow sit over a ui::ChartPanel: hover, leave and resize go to the panel directly,
 * while clicks, choices and exports go through the ActionRunner. After each change, sync pulls the
 * panel's kind, axis and readout back into the controls. The widget records the panel revision it
 * last painted and schedules a repaint only when that revision moves on.
 */
#include "view/chartview.h"

#include "view/reportprint.h"
#include "view/widgets.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>

namespace view {

namespace {

// Sized in pixels, so ChartTextWidthOn measures and PaintChart draws with the same font on a given
// device.
QFont chartFont()
{
    QFont font;
    font.setPixelSize(int(ui::ChartFontPixels));
    return font;
}

QColor color(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// `at` is the right end of the baseline: text 30 wide at x=100 starts at x=70.
void drawRightAligned(QPainter& painter, QPointF at, const QString& text)
{
    const double width = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QPointF(at.x() - width, at.y()), text);
}

// `at` is the middle of the baseline: text 30 wide at x=100 starts at x=85.
void drawCentred(QPainter& painter, QPointF at, const QString& text)
{
    const double width = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QPointF(at.x() - width / 2, at.y()), text);
}

// The points as small squares, a batch a colour: a million rows come down to at most
// one point a pixel before they get here.
void paintPoints(QPainter& painter, const ui::ChartLayout& layout, const ui::ChartData& data)
{
    // One list of rects per series, indexed by point.series, so the brush changes once per series
    // rather than once per point. A point at (10, 20) becomes the 3×3 square whose corner is at
    // (8.5, 18.5).
    std::vector<std::vector<QRectF>> squares(data.series.size());
    for (const ui::ChartLaidPoint& point : layout.points)
        squares[point.series].emplace_back(point.x - 1.5, point.y - 1.5, 3.0, 3.0);
    painter.setPen(Qt::NoPen);
    for (size_t s = 0; s < squares.size(); ++s) {
        if (squares[s].empty())
            continue;
        painter.setBrush(color(data.series[s].color));
        painter.drawRects(squares[s].data(), int(squares[s].size()));
    }
}

} // namespace

ui::ChartTextWidth ChartTextWidthOn(QPaintDevice* device)
{
    // The shared_ptr lets every copy of the returned function use one QFontMetricsF.
    auto metrics = std::make_shared<QFontMetricsF>(chartFont(), device);
    return [metrics](QStringView text) { return metrics->horizontalAdvance(text.toString()); };
}

void PaintChart(QPainter& painter, const ui::ChartLayout& layout, const ui::ChartData& data,
    const std::optional<ui::ChartHit>& hovered)
{
    // Paired with the restore at the end, so the caller's painter state comes back unchanged.
    painter.save();
    painter.setFont(chartFont());
    // The whole layout area is filled white, which the WA_OpaquePaintEvent set on ChartWidget
    // relies on.
    painter.fillRect(QRectF(QPointF(0, 0), layout.size), Qt::white);
    const QRectF plot = layout.plot;

    // Grid and ticks.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Antialiasing is off so the 1-pixel grid lines stay sharp; the grid is drawn first so the
    // frame and the data cover it.
    painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    for (const ui::ChartLaidTick& tick : layout.yTicks)
        painter.drawLine(QPointF(plot.left(), tick.at), QPointF(plot.right(), tick.at));
    for (const ui::ChartLaidTick& tick : layout.xTicks)
        painter.drawLine(QPointF(tick.at, plot.top()), QPointF(tick.at, plot.bottom()));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
    // Y labels have their baseline at tick + ascent/2 - 1, which centres them on the tick. X
    // labels sit below a 4-pixel tick and a 2-pixel gap.
    const double ascent = painter.fontMetrics().ascent();
    for (const ui::ChartLaidTick& tick : layout.yTicks) {
        painter.drawLine(QPointF(plot.left() - 4, tick.at), QPointF(plot.left(), tick.at));
        drawRightAligned(painter, QPointF(plot.left() - 6, tick.at + ascent / 2 - 1), tick.label);
    }
    for (const ui::ChartLaidTick& tick : layout.xTicks) {
        painter.drawLine(QPointF(tick.at, plot.bottom()), QPointF(tick.at, plot.bottom() + 4));
        drawCentred(painter, QPointF(tick.at, plot.bottom() + 6 + ascent), tick.label);
    }

    // Titles.
    if (!layout.title.isEmpty()) {
        // The bold title font is used only for the title, then the plain chart font is set back.
        QFont bold = chartFont();
        bold.setBold(true);
        painter.setFont(bold);
        drawCentred(painter, layout.titleAt, layout.title);
        painter.setFont(chartFont());
    }
    drawCentred(painter, layout.xTitleAt, layout.xTitle);
    painter.save();
    // After rotating -90 degrees about yTitleAt, the y title reads bottom to top, centred on that
    // point.
    painter.translate(layout.yTitleAt);
    painter.rotate(-90);
    drawCentred(painter, QPointF(0, 0), layout.yTitle);
    painter.restore();

    // The data, clipped to the plot.
    painter.save();
    // The clip is 2 pixels wider than the plot, so 3-pixel squares and 2-pixel lines on its edge
    // are not cut in half.
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (const ui::ChartLaidBar& bar : layout.bars)
        painter.fillRect(bar.rect, color(bar.color));
    paintPoints(painter, layout, data);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // polylineColors is indexed alongside polylines; a line with fewer than two points draws
    // nothing.
    for (size_t i = 0; i < layout.polylines.size(); ++i) {
        painter.setPen(QPen(color(layout.polylineColors[i]), 2));
        const auto& line = layout.polylines[i];
        if (line.size() > 1)
            painter.drawPolyline(line.data(), int(line.size()));
    }
    for (const ui::ChartLaidLine& line : layout.lines) {
        painter.setPen(QPen(color(line.color), 1.5, line.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(line.line);
        painter.drawText(line.labelAt, line.label);
    }
    // Each mark is a dashed drop line, then a white-filled circle of radius 4 over its end, then
    // its label.
    for (const ui::ChartLaidMark& mark : layout.marks) {
        painter.setPen(QPen(color(mark.color), 1, Qt::DashLine));
        painter.drawLine(mark.drop);
        painter.setPen(QPen(color(mark.color), 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(mark.point, 4, 4);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(mark.labelAt, mark.label);
    }
    // A ring of radius 6 goes around the hovered point, outside a mark's radius-4 circle.
    if (hovered) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawEllipse(hovered->at, 6, 6);
    }
    painter.restore();

    // The note is drawn after the clip is restored: red, wrapped and centred in the plot, over the
    // data.
    if (!layout.note.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, layout.note);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    // The legend is painted last, unclipped, so nothing drawn earlier covers it.
    for (const ui::ChartLegendEntry& entry : layout.legend) {
        painter.fillRect(entry.swatch, color(entry.color));
        painter.setPen(Qt::black);
        painter.drawText(entry.textAt, entry.text);
    }
    painter.restore();
}

QByteArray ChartPng(const ui::ChartData& data, QSizeF size, QChar separator)
{
    // The image has twice the pixels at device ratio 2, so the layout works in logical size and
    // prints sharp: 720×520 gives 1440×1040 pixels. An image that cannot be made returns empty
    // bytes.
    QImage image((size * 2).toSize(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        const ui::ChartLayout layout
            = ui::LayOutChart(data, size, ChartTextWidthOn(&image), separator);
        PaintChart(painter, layout, data);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Empty bytes mean failure here, as in ChartPdf.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray ChartPdf(const ui::ChartData& data, const QString& title, QChar separator)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return {};
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(ui::TZAV_FRM_DWOR1::caption());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        // Pixels of 1/96 inch, as on the screen, so the chart reads the same.
        writer.setResolution(96);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        // A4 landscape less 15 mm on each side leaves 267×180 mm, about 1009×680 pixels at 96 dpi.
        const QSizeF size = writer.pageLayout().paintRectPixels(96).size();
        const ui::ChartLayout layout
            = ui::LayOutChart(data, size, ChartTextWidthOn(&writer), separator);
        PaintChart(painter, layout, data);
        painter.end();
    }
    return bytes;
}

ChartWidget::ChartWidget(ui::ChartPanel& panel, ActionRunner run, QWidget* parent)
    : QWidget(parent)
    , m_panel(panel)
    , m_run(std::move(run))
{
    // Mouse tracking delivers moves with no button held, which hover needs.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel lays out its text with this widget's metrics.
    m_panel.textWidth = ChartTextWidthOn(this);
}

void ChartWidget::sync()
{
    // The revision is compared with the one paintEvent last recorded, so a sync with no change
    // costs no repaint.
    if (m_panel.revision() != m_shown)
        update();
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    m_shown = m_panel.revision();
    QPainter painter(this);
    PaintChart(painter, m_panel.layout(), m_panel.data(), m_panel.hovered());
}

void ChartWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel lays the chart out again at the new size.
    m_panel.resize(size());
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_panel.hover(event->position());
    // Only when the widget sits directly in a ChartWindow does the readout follow the hover.
    if (auto* window = dynamic_cast<ChartWindow*>(this->window()))
        window->sync();
}

void ChartWidget::leaveEvent(QEvent*)
{
    m_panel.leave();
    if (auto* window = dynamic_cast<ChartWindow*>(this->window()))
        window->sync();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release counts as a click.
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    m_run([this, at] { m_panel.click(at); });
}

ChartWindow::ChartWindow(ui::ChartPanel& panel, ActionRunner run, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_panel(panel)
    , m_run(run)
{
    // Closing this window never counts as closing the last window, so it does not quit the
    // program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("图表 - %1").arg(ui::TZAV_FRM_DWOR1::caption()));
    setWindowIcon(ProgramIcon());
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_kind = new QComboBox(this);
    // The item order must match ui::ChartKind, since the index is cast straight to it; the same
    // holds for the axis items and ui::ChartAxis.
    m_kind->addItems({QStringLiteral("单桩：[P] 与 hr"), QStringLiteral("优化结果：[P]"),
        QStringLiteral("工程：各桩 N/[P]")});
    m_axis = new QComboBox(this);
    m_axis->addItems(
        {QStringLiteral("横轴 hr"), QStringLiteral("横轴 d|a"), QStringLiteral("横轴 R")});
    auto* png = new QPushButton(QStringLiteral("导出PNG"), this);
    auto* pdf = new QPushButton(QStringLiteral("导出PDF"), this);
    bar->addWidget(m_kind);
    bar->addWidget(m_axis);
    bar->addStretch(1);
    bar->addWidget(png);
    bar->addWidget(pdf);
    layout->addLayout(bar);
    m_chart = new ChartWidget(panel, run, this);
    layout->addWidget(m_chart, 1);
    m_readout = new QLabel(this);
    m_readout->setTextFormat(Qt::PlainText);
    m_readout->setMinimumHeight(m_readout->fontMetrics().height());
    layout->addWidget(m_readout);
    resize(720, 520);

    // activated fires only on user choices, so the setCurrentIndex calls in sync do not come back
    // through here.
    connect(m_kind, &QComboBox::activated, this,
        [this](int index) { m_run([this, index] { m_panel.pickKind(ui::ChartKind(index)); }); });
    connect(m_axis, &QComboBox::activated, this,
        [this](int index) { m_run([this, index] { m_panel.pickAxis(ui::ChartAxis(index)); }); });
    connect(png, &QPushButton::clicked, this, [this] { exportPng(); });
    connect(pdf, &QPushButton::clicked, this, [this] { exportPdf(); });
    // A member, so the save dialog can be replaced.
    choosePath = [this](const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出图表"), proposed, filter);
    };
}

void ChartWindow::sync()
{
    m_kind->setCurrentIndex(int(m_panel.kind()));
    // The axis choice is shown only for the Optimization kind.
    m_axis->setVisible(m_panel.kind() == ui::ChartKind::Optimization);
    m_axis->setCurrentIndex(int(m_panel.axis()));
    const QString readout = m_panel.readout();
    // The label text is set only when it has changed.
    if (m_readout->text() != readout)
        m_readout->setText(readout);
    m_chart->sync();
}

void ChartWindow::exportPng()
{
    // The PNG takes the chart widget's size at the moment of export, so it matches what is on
    // screen.
    const QSizeF size = m_chart->size();
    exportTo(QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"),
        [this, size] { return ChartPng(m_panel.data(), size, m_panel.decimalSeparator()); });
}

void ChartWindow::exportPdf()
{
    exportTo(QStringLiteral("pdf"), QStringLiteral("PDF 文件 (*.pdf)"), [this] {
        return ChartPdf(m_panel.data(), m_panel.data().title, m_panel.decimalSeparator());
    });
}

void ChartWindow::exportTo(
    const QString& suffix, const QString& filter, const std::function<QByteArray()>& render)
{
    // An empty path, from a cancelled dialog or an unset choosePath, exports nothing.
    const QString path = choosePath ? choosePath(m_panel.exportPath(suffix), filter) : QString();
    if (path.isEmpty())
        return;
    m_run([this, &path, &render] { m_panel.Export(path, render); });
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // The panel is told before the widget finishes closing.
    m_panel.Close();
    QWidget::closeEvent(event);
}

} // namespace view
