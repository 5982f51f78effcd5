// The project's piles and the pile schedule (桩表) beside the form. Every change to the
// project goes through commitProject: one undo step with its name, then the reports, the
// schedule, the undo commands and the recovery copy follow at once. The schedule's
// actions work on the selected pile and keep it selected where it went.

#include "ui/ZAV_PAS_DWOR1.h"

#include "core/errors.h"
#include "core/input_items.h"
#include "project/render.h"
#include "report/calculation_book.h"

#include <algorithm>
#include <span>

namespace ui {

namespace {

// Names an undo step after its action and the pile it acted on: the step text, a space, then what
// PileNumber makes of the index.
QString withPile(const QString& step, int index)
{
    return step + QLatin1Char(' ') + project::PileNumber(index);
}

} // namespace

// Builds a project pile from a case already calculated and its result, with the precision passed
// in; label and N are left at their defaults for the caller to fill.
project::Pile TZAV_FRM_DWOR1::calculatedPile(const core::PileDesignCase& design,
    const core::CapacityResult& result, core::PrecisionMode mode) const
{
    // The texts as the calculation read them (a rectangle's sides as it rewrote them),
    // so that the pile renders what the calculation would have written.
    project::Pile pile;
    project::PileInputs& in = pile.inputs;
    in.section = design.section;
    in.d = design.dText;
    in.c = design.cText;
    in.hr = design.hText;
    // R is the only input read from the panel's box at call time rather than from the case.
    in.R = edt_frk.text();
    in.process = design.process;
    in.condition = design.condition;
    in.precision = mode;
    pile.design = design;
    pile.result = result;
    return pile;
}

// Reads the panel into inputs the same way calculatedPile fills them, but without validating or
// calculating; an index that is no precision mode falls back to WholeUnits.
project::PileInputs TZAV_FRM_DWOR1::PanelInputs() const
{
    const core::PileDesignCase design = ReadPileDesignCase();
    project::PileInputs in;
    in.section = design.section;
    in.d = design.dText;
    in.c = design.cText;
    in.hr = design.hText;
    in.R = edt_frk.text();
    in.process = design.process;
    in.condition = design.condition;
    const int precision = popbox_jingdu.itemIndex();
    in.precision = core::IsPrecisionMode(precision) ? static_cast<core::PrecisionMode>(precision)
                                                    : core::PrecisionMode::WholeUnits;
    return in;
}

// Validates and calculates the panel's case, passes a range problem in the result to
// ReportInputError with the control of the offending field, and builds the pile with the precision
// picked in popbox_jingdu.
project::Pile TZAV_FRM_DWOR1::panelPile()
{
    core::PileDesignCase design = ReadPileDesignCase();
    ValidatePileDesignCase(design);
    const core::CapacityResult result = core::ComputeCapacity(design);
    if (const auto error = core::CheckCapacityRange(design, result))
        ReportInputError(error->message, InputControl(error->field));
    const int precision = popbox_jingdu.itemIndex();
    const auto mode = core::IsPrecisionMode(precision) ? static_cast<core::PrecisionMode>(precision)
                                                       : core::PrecisionMode::WholeUnits;
    return calculatedPile(design, result, mode);
}

// Commits inside runUserAction and always renders the reports whole; step and changed are captured
// by reference, so runUserAction must run the lambda before it returns.
void TZAV_FRM_DWOR1::ChangeProject(const QString& step, project::Project changed)
{
    runUserAction(
        [this, &step, &changed] { commitProject(step, std::move(changed), ProjectSync::Whole); });
}

// The project before the change goes to the history under the step's name, and this must come
// before the move, after which m_project holds the new project; sync tells showProject how much it
// may update in place.
void TZAV_FRM_DWOR1::commitProject(const QString& step, project::Project changed, ProjectSync sync)
{
    m_history.record(step, m_project);
    m_project = std::move(changed);
    showProject(sync);
}

// Brings every view into line with m_project: the revision counter tells the chart panel the
// project changed, sync picks between patching the reports and schedule and rendering them whole,
// then the selection is clamped and the undo and redo buttons, schedule actions and recovery copy
// follow.
void TZAV_FRM_DWOR1::showProject(ProjectSync sync)
{
    ++m_projectRevision;
    const int count = m_project.pileCount();
    switch (sync) {
    // Appended takes the new pile to be the last one: the reports gain its row and section, and
    // only the schedule's last row is filled.
    case ProjectSync::Appended:
        AppendPileToReports();
        Grid4_Zhuangbiao.setRowCount(count);
        fillScheduleRow(count - 1);
        break;
    // The reports lose their last pile, and setRowCount drops the schedule's last row.
    case ProjectSync::RemovedLast:
        RemoveLastPileFromReports();
        Grid4_Zhuangbiao.setRowCount(count);
        break;
    case ProjectSync::Whole: {
        // Rendering from the project resets the count that delete-last relies on.
        ReportPileCount = count;
        const QStringList book = project::BookLines(m_project, m_decimalSeparator);
        const QStringList table = project::TableLines(m_project, m_decimalSeparator);
        // When the rendered text matches the memos they are left alone and the unsaved flags keep
        // their state, so a change that leaves the reports' text as it was leaves 保存 as it was.
        const bool changed
            = book != meo_jisuanjieguo_Doc.lines() || table != meo_jisuanjieguo_Xls.lines();
        if (changed) {
            meo_jisuanjieguo_Doc.setLines(book);
            meo_jisuanjieguo_Xls.setLines(table);
        }
        if (count == 0) {
            UnsavedReports = 0;
            cbt_Save.setEnabled(false);
            cbt_sanchu.setEnabled(false);
        } else {
            // Reports that read otherwise than when they were saved are unsaved again.
            if (changed) {
                UnsavedReports = BookUnsaved | TableUnsaved;
                cbt_Save.setEnabled(true);
            }
            cbt_sanchu.setEnabled(true);
        }
        // The selection is read before clearRows and put back, clamped to the new last row; with
        // no piles this asks for row -1.
        const int column = Grid4_Zhuangbiao.selectedColumn();
        const int row = Grid4_Zhuangbiao.selectedRow();
        Grid4_Zhuangbiao.clearRows();
        for (int i = 0; i < count; ++i)
            fillScheduleRow(i);
        Grid4_Zhuangbiao.setSelection(column, std::min(row, count - 1));
        break;
    }
    }
    // Covers the two in-place paths, where the schedule may have lost its selected row.
    if (Grid4_Zhuangbiao.selectedRow() >= count)
        Grid4_Zhuangbiao.setSelection(Grid4_Zhuangbiao.selectedColumn(), count - 1);

    // The buttons carry the name of the step they would undo or redo.
    cmd_Chexiao.setText(m_history.canUndo() ? QStringLiteral("撤销 ") + m_history.undoStep()
                                            : QStringLiteral("撤销"));
    cmd_Chexiao.setEnabled(m_history.canUndo());
    cmd_Chongzuo.setText(m_history.canRedo() ? QStringLiteral("重做 ") + m_history.redoStep()
                                             : QStringLiteral("重做"));
    cmd_Chongzuo.setEnabled(m_history.canRedo());
    updateScheduleActions();
    writeRecovery();
}

// Appends the row when the grid has no row at index yet, otherwise overwrites its cells one by
// one, so cells beyond the row's length keep their text.
void TZAV_FRM_DWOR1::fillScheduleRow(int index)
{
    const QStringList row = project::ScheduleRow(m_project, index, m_decimalSeparator);
    if (index >= Grid4_Zhuangbiao.rowCount()) {
        Grid4_Zhuangbiao.appendRow(std::span<const QString>(row.constData(), row.size()));
        return;
    }
    for (int col = 0; col < row.size(); ++col)
        Grid4_Zhuangbiao.setCell(col, index, row.at(col));
}

// The selected row as a pile index, or -1 when nothing is selected or the row lies beyond the
// project, as when the grid still has more rows than piles.
int TZAV_FRM_DWOR1::selectedPile() const
{
    const int row = Grid4_Zhuangbiao.selectedRow();
    return row >= 0 && row < m_project.pileCount() ? row : -1;
}

// 上移 needs a pile above the selected one and 下移 one below, so with a single pile both stay off;
// the title shows the name or （未命名）, the file's last path part or （未保存）, and a star while
// modified.
void TZAV_FRM_DWOR1::updateScheduleActions()
{
    const int row = selectedPile();
    const bool selected = row >= 0;
    cbt_ZBzairu.setEnabled(selected);
    cbt_ZBgengxin.setEnabled(selected);
    cbt_ZBshanchu.setEnabled(selected);
    cbt_ZBfuzhi.setEnabled(selected);
    cbt_ZBshangyi.setEnabled(selected && row > 0);
    cbt_ZBxiayi.setEnabled(selected && row < m_project.pileCount() - 1);

    const QString name = m_project.header.name.trimmed();
    QString title = QStringLiteral("工程：")
        + (name.isEmpty() ? QStringLiteral("（未命名）") : name) + QStringLiteral("    文件：")
        + (m_projectPath.isEmpty() ? QStringLiteral("（未保存）")
                                   : m_projectPath.section(QLatin1Char('/'), -1));
    if (isModified())
        title += QStringLiteral("  *");
    lb_ZBgongcheng.setText(title);
    lb_ZBgongcheng.setHint(m_projectPath);
}

void TZAV_FRM_DWOR1::showScheduleMessage(const QString& text, quint32 color)
{
    lb_ZBxingxi.setTextColor(color);
    lb_ZBxingxi.setText(text);
}

void TZAV_FRM_DWOR1::ToggleSchedule()
{
    ShowSchedule(!ZhuangBiaoLayer.isVisible());
}

void TZAV_FRM_DWOR1::ShowSchedule(bool shown)
{
    ZhuangBiaoLayer.setVisible(shown);
}

void TZAV_FRM_DWOR1::Grid4_ZhuangbiaoSelectCell(int, int)
{
    updateScheduleActions();
}

// Only edits to the label and N columns reach the project; an unchanged label commits nothing, so
// no empty undo step is recorded.
void TZAV_FRM_DWOR1::Grid4_ZhuangbiaoEditingDone(int column, int row)
{
    if (row < 0 || row >= m_project.pileCount())
        return;
    const project::Pile& pile = m_project.pile(row);
    const QString text = Grid4_Zhuangbiao.cell(column, row);
    project::Project changed = m_project;
    if (column == project::ScheduleLabel) {
        if (text == pile.label)
            return;
        changed.setLabel(row, text);
        showScheduleMessage(QString(), ColorBlack);
        commitProject(
            withPile(QStringLiteral("修改桩位"), row), std::move(changed), ProjectSync::Whole);
    } else if (column == project::ScheduleLoad) {
        const project::DesignLoadReading reading
            = project::ReadDesignLoad(text, m_decimalSeparator);
        if (!reading.error.isEmpty()) {
            // Refused: the pile keeps its load, and the cell shows it again.
            fillScheduleRow(row);
            showScheduleMessage(project::PileNumber(row) + QStringLiteral("：") + reading.error
                    + QStringLiteral("，N 未改变"),
                ColorRed);
            return;
        }
        showScheduleMessage(QString(), ColorBlack);
        // An equal N after reading, such as the same number typed differently, commits nothing but
        // puts the project's own text back in the cell.
        if (reading.N == pile.N) {
            fillScheduleRow(row);
            return;
        }
        changed.setDesignLoad(row, reading.N);
        commitProject(
            withPile(QStringLiteral("修改N"), row), std::move(changed), ProjectSync::Whole);
    }
}

// The actions are refreshed first so that 载入 follows the clicked row before it is clicked.
void TZAV_FRM_DWOR1::Grid4_ZhuangbiaoCellDblClick(int, int)
{
    updateScheduleActions();
    cbt_ZBzairu.click();
}

void TZAV_FRM_DWOR1::cbt_ZBzairuClick()
{
    const int row = selectedPile();
    if (row < 0)
        return;
    const project::PileInputs in = m_project.pile(row).inputs;
    // As a pick-up: the section before the dimensions and the process before the rock
    // condition, so that the lists they reload are in place first; the popup closed
    // before the precision changes, so that the change does not calculate.
    cbb_jmlx.setItemIndex(static_cast<int>(in.section));
    cbe_dd.setText(in.d);
    // A circular section shows 0 in the second dimension instead of its stored text.
    cbe_tyzd.setText(in.section == core::SectionType::Circular ? QStringLiteral("0") : in.c);
    cbe_hr.setText(in.hr);
    edt_frk.setText(in.R);
    cbb_czgy.setItemIndex(static_cast<int>(in.process));
    cbb_ysjqdqk.setItemIndex(in.condition);
    popbox_jingdu.setVisible(false);
    popbox_jingdu.setItemIndex(static_cast<int>(in.precision));
    // Leaving the optimization and result layers and invalidating the results keeps results of the
    // previous case from standing beside the loaded inputs.
    if (YouHuaFormLayer.isVisible())
        cbt_YHfanhuiClick();
    if (JieGuo_DocLayer.isVisible())
        cbt_ExitClick();
    InvalidateResults();
    showScheduleMessage(
        QStringLiteral("已载入 ") + project::PileNumber(row) + QStringLiteral("，可修改后“更新”"),
        ColorBlack);
}

// Recalculates the panel's case into the selected pile, keeping its label and N, and gives the
// project a new stamp from the platform clock; the project changes only after panelPile has
// returned.
void TZAV_FRM_DWOR1::cbt_ZBgengxinClick()
{
    const int row = selectedPile();
    if (row < 0)
        return;
    project::Pile pile = panelPile();
    pile.label = m_project.pile(row).label;
    pile.N = m_project.pile(row).N;
    project::Project changed = m_project;
    changed.replace(row, std::move(pile));
    changed.stamp = TimeText(platform().now());
    showScheduleMessage(QString(), ColorBlack);
    commitProject(withPile(QStringLiteral("更新"), row), std::move(changed), ProjectSync::Whole);
}

// The selection stays where it is and showProject clamps it, so after deleting the last pile the
// one before it is selected.
void TZAV_FRM_DWOR1::cbt_ZBshanchuClick()
{
    const int row = selectedPile();
    if (row < 0)
        return;
    project::Project changed = m_project;
    changed.remove(row);
    showScheduleMessage(QString(), ColorBlack);
    commitProject(withPile(QStringLiteral("删除"), row), std::move(changed), ProjectSync::Whole);
}

// The selection moves with the pile before the commit, since showProject keeps the selected row; a
// column of -1 becomes 0.
void TZAV_FRM_DWOR1::cbt_ZBshangyiClick()
{
    const int row = selectedPile();
    if (row <= 0)
        return;
    project::Project changed = m_project;
    changed.move(row, row - 1);
    Grid4_Zhuangbiao.setSelection(std::max(0, Grid4_Zhuangbiao.selectedColumn()), row - 1);
    commitProject(withPile(QStringLiteral("上移"), row), std::move(changed), ProjectSync::Whole);
}

// Same as 上移 in the other direction; the last pile cannot move down.
void TZAV_FRM_DWOR1::cbt_ZBxiayiClick()
{
    const int row = selectedPile();
    if (row < 0 || row >= m_project.pileCount() - 1)
        return;
    project::Project changed = m_project;
    changed.move(row, row + 1);
    Grid4_Zhuangbiao.setSelection(std::max(0, Grid4_Zhuangbiao.selectedColumn()), row + 1);
    commitProject(withPile(QStringLiteral("下移"), row), std::move(changed), ProjectSync::Whole);
}

void TZAV_FRM_DWOR1::cbt_ZBfuzhiClick()
{
    const int row = selectedPile();
    if (row < 0)
        return;
    // The copy stands right after its pile: the piles of one pier stay together.
    project::Project changed = m_project;
    // The copy is the whole pile, label and N included.
    changed.insert(row + 1, m_project.pile(row));
    Grid4_Zhuangbiao.setSelection(std::max(0, Grid4_Zhuangbiao.selectedColumn()), row + 1);
    commitProject(
        withPile(QStringLiteral("复制为新桩"), row), std::move(changed), ProjectSync::Whole);
}

// The current project is handed to undo, which gives back the project to show; the reports are
// then rendered whole and no new step is recorded.
void TZAV_FRM_DWOR1::cmd_ChexiaoClick()
{
    if (!m_history.canUndo())
        return;
    m_project = m_history.undo(m_project);
    showScheduleMessage(QString(), ColorBlack);
    showProject(ProjectSync::Whole);
}

void TZAV_FRM_DWOR1::cmd_ChongzuoClick()
{
    if (!m_history.canRedo())
        return;
    m_project = m_history.redo(m_project);
    showScheduleMessage(QString(), ColorBlack);
    showProject(ProjectSync::Whole);
}

// Nothing changes when the platform offers no header editor, when the editor returns nothing, or
// when the header comes back equal, so cancelling records no undo step.
void TZAV_FRM_DWOR1::EditProjectHeader()
{
    runUserAction([this] {
        if (!platform().editProjectHeader)
            return;
        const auto header = platform().editProjectHeader(m_project.header);
        if (!header || *header == m_project.header)
            return;
        project::Project changed = m_project;
        changed.header = *header;
        commitProject(QStringLiteral("工程信息"), std::move(changed), ProjectSync::Whole);
    });
}

} // namespace ui
