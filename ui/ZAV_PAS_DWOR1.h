#pragma once

// The main form of the program: one window with three stacked screens (input,
// results, optimization). Every control is a public member under the program's own
// name, every operation is one of the handlers below, and the handlers are short:
// the rules live in core/, report/ and optimization/. Each screen's handlers are
// public, the helpers they share private. The form owns the run state and the platform
// seam; the widget view renders it and forwards the user's actions.
//
// Handlers are split over files by screen:
//   ZAV_PAS_DWOR1.cpp              creation, navigation, status line
//   ZAV_PAS_DWOR1_design.cpp       design-time properties of every control
//   ZAV_PAS_DWOR1_input.cpp        input panel change handlers and the calculation
//   ZAV_PAS_DWOR1_results.cpp      results screen, reports and saving
//   ZAV_PAS_DWOR1_optimization.cpp options table, run, filter, sorting, pick-up
//   ZAV_PAS_DWOR1_schedule.cpp     the project's piles: pile schedule, undo, header
//   ZAV_PAS_DWOR1_file.cpp         project files, recovery copies, start-up
//
// Beyond the three screens the form holds a project (project/): the piles "计算" has
// appended, in order, with their labels and design loads. The two memos show what the
// project renders, and the pile schedule beside the form edits it anywhere.

#include "core/capacity.h"
#include "core/design_case.h"
#include "core/result_schema.h"
#include "core/validation.h"
#include "project/history.h"
#include "project/project.h"
#include "report/print_layout.h"
#include "report/resultfile.h"
#include "ui/controls.h"
#include "ui/platform.h"
#include "ui/stringgrid.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace project {
class RecoverySlot;
} // namespace project

namespace ui {

class TZAV_HBT_FRM_CopyRight;

class TZAV_FRM_DWOR1 : public ActionGuard {
public:
    explicit TZAV_FRM_DWOR1(Platform platform = Platform());
    ~TZAV_FRM_DWOR1() override;

    static QString caption() { return QStringLiteral("嵌岩桩承载力计算 (TB10093-2017)"); }
    static constexpr double ClientWidth = 380;
    static constexpr double ClientHeight = 700;

    // ---- Run state, zeroed first thing in FormCreate.
    qint32 ReportPileCount = 0;
    // The reports extended since they were last saved, one bit each; a calculation sets
    // both, a save clears the one it wrote.
    qint32 UnsavedReports = 0;
    static constexpr qint32 BookUnsaved = 1;
    static constexpr qint32 TableUnsaved = 2;
    qint32 OptimizationMode = 0;
    qint32 DSortOrder = 0;
    qint32 PSortOrder = 0;
    core::LastCapacityRecord LastCapacity;
    // Platform name of the storage permission; nothing assigns it on the desktop.
    QString FPermissionWriteExternalStorage;

    // ---- Input screen.
    Layer MainFormLayer{*this, nullptr, QStringLiteral("MainFormLayer")};
    Label lb_cxm{*this, &MainFormLayer, QStringLiteral("lb_cxm")};
    Button cbt_CopyRight{*this, &MainFormLayer, QStringLiteral("cbt_CopyRight")};

    GroupBox gpb_srcs{*this, &MainFormLayer, QStringLiteral("gpb_srcs")};
    Label lb_jmlx{*this, &gpb_srcs, QStringLiteral("lb_jmlx")};
    ComboBox cbb_jmlx{*this, &gpb_srcs, QStringLiteral("cbb_jmlx")};
    Label lb_dd{*this, &gpb_srcs, QStringLiteral("lb_dd")};
    ComboEdit cbe_dd{*this, &gpb_srcs, QStringLiteral("cbe_dd")};
    Label lb_tyzd{*this, &gpb_srcs, QStringLiteral("lb_tyzd")};
    ComboEdit cbe_tyzd{*this, &gpb_srcs, QStringLiteral("cbe_tyzd")};
    Label lb_hr{*this, &gpb_srcs, QStringLiteral("lb_hr")};
    ComboEdit cbe_hr{*this, &gpb_srcs, QStringLiteral("cbe_hr")};
    Label lb_czgy{*this, &gpb_srcs, QStringLiteral("lb_czgy")};
    ComboBox cbb_czgy{*this, &gpb_srcs, QStringLiteral("cbb_czgy")};

    GroupBox gbp_jycs{*this, &MainFormLayer, QStringLiteral("gbp_jycs")};
    Label lb_frk{*this, &gbp_jycs, QStringLiteral("lb_frk")};
    Edit edt_frk{*this, &gbp_jycs, QStringLiteral("edt_frk")};
    Label lb_ysjqdqk{*this, &gbp_jycs, QStringLiteral("lb_ysjqdqk")};
    ComboBox cbb_ysjqdqk{*this, &gbp_jycs, QStringLiteral("cbb_ysjqdqk")};

    GroupBox gpb_scjg{*this, &MainFormLayer, QStringLiteral("gpb_scjg")};
    Label lb_ra{*this, &gpb_scjg, QStringLiteral("lb_ra")};
    Edit edt_ra{*this, &gpb_scjg, QStringLiteral("edt_ra")};
    Label lb_Pr{*this, &gpb_scjg, QStringLiteral("lb_Pr")};
    Edit edt_Pr{*this, &gpb_scjg, QStringLiteral("edt_Pr")};
    Label lb_percent{*this, &gpb_scjg, QStringLiteral("lb_percent")};
    Edit edt_percent{*this, &gpb_scjg, QStringLiteral("edt_percent")};
    Label lb_guifan1{*this, &gpb_scjg, QStringLiteral("lb_guifan1")};
    Label lb_guifan2{*this, &gpb_scjg, QStringLiteral("lb_guifan2")};
    Button cbt_JingDu{*this, &gpb_scjg, QStringLiteral("cbt_JingDu")};
    PopupBox popbox_jingdu{*this, &gpb_scjg, QStringLiteral("popbox_jingdu")};

    Button cbt_compute{*this, &MainFormLayer, QStringLiteral("cbt_compute")};
    Button cbt_View{*this, &MainFormLayer, QStringLiteral("cbt_View")};
    Button cbt_YouHua{*this, &MainFormLayer, QStringLiteral("cbt_YouHua")};
    Button cbt_tuichu{*this, &MainFormLayer, QStringLiteral("cbt_tuichu")};
    Image img_logo{*this, &MainFormLayer, QStringLiteral("img_logo")};
    Label lb_shuoming{*this, &MainFormLayer, QStringLiteral("lb_shuoming")};

    // ---- Results screen.
    Layer JieGuo_DocLayer{*this, nullptr, QStringLiteral("JieGuo_DocLayer")};
    Label lb_jisuanjieguo{*this, &JieGuo_DocLayer, QStringLiteral("lb_jisuanjieguo")};
    Button cbt_PageBook{*this, &JieGuo_DocLayer, QStringLiteral("cbt_PageBook")};
    Memo meo_jisuanjieguo_Doc{*this, &JieGuo_DocLayer, QStringLiteral("meo_jisuanjieguo_Doc")};
    Memo meo_jisuanjieguo_Xls{*this, &JieGuo_DocLayer, QStringLiteral("meo_jisuanjieguo_Xls")};
    Button cbt_sanchu{*this, &JieGuo_DocLayer, QStringLiteral("cbt_sanchu")};
    Button cbt_Exit{*this, &JieGuo_DocLayer, QStringLiteral("cbt_Exit")};
    Button cbt_Save{*this, &JieGuo_DocLayer, QStringLiteral("cbt_Save")};
    TrackBar tcb_meoFontSize{*this, &JieGuo_DocLayer, QStringLiteral("tcb_meoFontSize")};

    // ---- Optimization screen.
    Layer YouHuaFormLayer{*this, nullptr, QStringLiteral("YouHuaFormLayer")};
    Label lb_youhuabiaoti{*this, &YouHuaFormLayer, QStringLiteral("lb_youhuabiaoti")};

    StringGrid Grid1_Youhuaxuanxiang{
        *this, &YouHuaFormLayer, QStringLiteral("Grid1_Youhuaxuanxiang")};
    StringColumn Grid1_01_Str_YHxuanxiang{
        *this, Grid1_Youhuaxuanxiang, QStringLiteral("Grid1_01_Str_YHxuanxiang")};
    StringColumn Grid1_02_Str_YHmin{
        *this, Grid1_Youhuaxuanxiang, QStringLiteral("Grid1_02_Str_YHmin")};
    StringColumn Grid1_03_Str_YHmax{
        *this, Grid1_Youhuaxuanxiang, QStringLiteral("Grid1_03_Str_YHmax")};
    StringColumn Grid1_04_Str_YHstep{
        *this, Grid1_Youhuaxuanxiang, QStringLiteral("Grid1_04_Str_YHstep")};
    StringColumn Grid1_05_Str_YHshuoming{
        *this, Grid1_Youhuaxuanxiang, QStringLiteral("Grid1_05_Str_YHshuoming")};

    StringGrid Grid2_Youhuajieguo{
        *this, &YouHuaFormLayer, QStringLiteral("Grid2_Youhuajieguo"), core::ResultCellKind};
    StringColumn Grid2_01_Str_YHzhuangbianhao{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_01_Str_YHzhuangbianhao")};
    StringColumn Grid2_02_Str_YHjiemianleixing{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_02_Str_YHjiemianleixing")};
    StringColumn Grid2_03_Str_YHzhuangD{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_03_Str_YHzhuangD")};
    StringColumn Grid2_04_Str_YHtuoyuanzhiduanC{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_04_Str_YHtuoyuanzhiduanC")};
    StringColumn Grid2_05_Str_YHRa{*this, Grid2_Youhuajieguo, QStringLiteral("Grid2_05_Str_YHRa")};
    StringColumn Grid2_06_Str_YHzhuangHr{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_06_Str_YHzhuangHr")};
    StringColumn Grid2_07_Str_YHfrk{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_07_Str_YHfrk")};
    StringColumn Grid2_08_Str_YHczgy{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_08_Str_YHczgy")};
    StringColumn Grid2_09_Str_YHyszk{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_09_Str_YHyszk")};
    StringColumn Grid2_10_Str_YHxishuc{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_10_Str_YHxishuc")};
    StringColumn Grid2_11_Str_YHxishuc1{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_11_Str_YHxishuc1")};
    StringColumn Grid2_12_Str_YHxishuc2{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_12_Str_YHxishuc2")};
    StringColumn Grid2_13_Str_YHQrs{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_13_Str_YHQrs")};
    StringColumn Grid2_14_Str_YHQrsper{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_14_Str_YHQrsper")};
    StringColumn Grid2_15_Str_YHQrp{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_15_Str_YHQrp")};
    StringColumn Grid2_16_Str_YHQrpper{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_16_Str_YHQrpper")};
    StringColumn Grid2_17_Str_YHBeizhu{
        *this, Grid2_Youhuajieguo, QStringLiteral("Grid2_17_Str_YHBeizhu")};

    StringGrid Grid3_Youhuasaixuan{
        *this, &YouHuaFormLayer, QStringLiteral("Grid3_Youhuasaixuan"), core::ResultCellKind};
    StringColumn Grid3_01_Str_YHzhuangbianhao{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_01_Str_YHzhuangbianhao")};
    StringColumn Grid3_02_Str_YHjiemianleixing{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_02_Str_YHjiemianleixing")};
    StringColumn Grid3_03_Str_YHzhuangD{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_03_Str_YHzhuangD")};
    StringColumn Grid3_04_Str_YHtuoyuanzhiduanC{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_04_Str_YHtuoyuanzhiduanC")};
    StringColumn Grid3_05_Str_YHRa{*this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_05_Str_YHRa")};
    StringColumn Grid3_06_Str_YHzhuangHr{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_06_Str_YHzhuangHr")};
    StringColumn Grid3_07_Str_YHfrk{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_07_Str_YHfrk")};
    StringColumn Grid3_08_Str_YHczgy{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_08_Str_YHczgy")};
    StringColumn Grid3_09_Str_YHyszk{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_09_Str_YHyszk")};
    StringColumn Grid3_10_Str_YHxishuc{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_10_Str_YHxishuc")};
    StringColumn Grid3_11_Str_YHxishuc1{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_11_Str_YHxishuc1")};
    StringColumn Grid3_12_Str_YHxishuc2{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_12_Str_YHxishuc2")};
    StringColumn Grid3_13_Str_YHQrs{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_13_Str_YHQrs")};
    StringColumn Grid3_14_Str_YHQrsper{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_14_Str_YHQrsper")};
    StringColumn Grid3_15_Str_YHQrp{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_15_Str_YHQrp")};
    StringColumn Grid3_16_Str_YHQrpper{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_16_Str_YHQrpper")};
    StringColumn Grid3_17_Str_YHBeizhu{
        *this, Grid3_Youhuasaixuan, QStringLiteral("Grid3_17_Str_YHBeizhu")};

    Label lb_huzhu{*this, &YouHuaFormLayer, QStringLiteral("lb_huzhu")};
    Button cbt_zhangkai{*this, &YouHuaFormLayer, QStringLiteral("cbt_zhangkai")};
    Button cbt_YHcompute{*this, &YouHuaFormLayer, QStringLiteral("cbt_YHcompute")};
    Button cbt_YHsaixuan{*this, &YouHuaFormLayer, QStringLiteral("cbt_YHsaixuan")};
    Button cbt_YHsave{*this, &YouHuaFormLayer, QStringLiteral("cbt_YHsave")};
    Button cbt_YHfanhui{*this, &YouHuaFormLayer, QStringLiteral("cbt_YHfanhui")};
    Label lb_YHxingxi{*this, &YouHuaFormLayer, QStringLiteral("lb_YHxingxi")};

    // ---- Pile schedule (桩表): a panel of its own beside the three screens, hidden at
    // start. Its actions work on the selected pile.
    static constexpr double ScheduleWidth = 600;
    Layer ZhuangBiaoLayer{*this, nullptr, QStringLiteral("ZhuangBiaoLayer")};
    Label lb_ZBgongcheng{*this, &ZhuangBiaoLayer, QStringLiteral("lb_ZBgongcheng")};
    Button cbt_ZBzairu{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBzairu")};
    Button cbt_ZBgengxin{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBgengxin")};
    Button cbt_ZBshanchu{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBshanchu")};
    Button cbt_ZBshangyi{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBshangyi")};
    Button cbt_ZBxiayi{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBxiayi")};
    Button cbt_ZBfuzhi{*this, &ZhuangBiaoLayer, QStringLiteral("cbt_ZBfuzhi")};
    StringGrid Grid4_Zhuangbiao{*this, &ZhuangBiaoLayer, QStringLiteral("Grid4_Zhuangbiao")};
    StringColumn Grid4_01_Str_ZBzhuanghao{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_01_Str_ZBzhuanghao")};
    StringColumn Grid4_02_Str_ZBzhuangwei{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_02_Str_ZBzhuangwei")};
    StringColumn Grid4_03_Str_ZBjiemian{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_03_Str_ZBjiemian")};
    StringColumn Grid4_04_Str_ZBzhuangD{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_04_Str_ZBzhuangD")};
    StringColumn Grid4_05_Str_ZBzhuangC{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_05_Str_ZBzhuangC")};
    StringColumn Grid4_06_Str_ZBzhuangHr{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_06_Str_ZBzhuangHr")};
    StringColumn Grid4_07_Str_ZBfrk{*this, Grid4_Zhuangbiao, QStringLiteral("Grid4_07_Str_ZBfrk")};
    StringColumn Grid4_08_Str_ZBczgy{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_08_Str_ZBczgy")};
    StringColumn Grid4_09_Str_ZByszk{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_09_Str_ZByszk")};
    StringColumn Grid4_10_Str_ZBRa{*this, Grid4_Zhuangbiao, QStringLiteral("Grid4_10_Str_ZBRa")};
    StringColumn Grid4_11_Str_ZBhezai{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_11_Str_ZBhezai")};
    StringColumn Grid4_12_Str_ZBbili{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_12_Str_ZBbili")};
    StringColumn Grid4_13_Str_ZBjielun{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_13_Str_ZBjielun")};
    StringColumn Grid4_14_Str_ZBsuoxuHr{
        *this, Grid4_Zhuangbiao, QStringLiteral("Grid4_14_Str_ZBsuoxuHr")};
    Label lb_ZBxingxi{*this, &ZhuangBiaoLayer, QStringLiteral("lb_ZBxingxi")};

    // ---- Commands of the menu bar whose text and state the form keeps: "撤销 删除 ZH3".
    Button cmd_Chexiao{*this, nullptr, QStringLiteral("cmd_Chexiao")};
    Button cmd_Chongzuo{*this, nullptr, QStringLiteral("cmd_Chongzuo")};

    // ---- Creation, navigation, status line (ZAV_PAS_DWOR1.cpp).
    void FormCreate();
    void FormClose();
    void cbt_tuichuClick();
    void cbt_YouHuaClick();
    void cbt_YHfanhuiClick();
    void cbt_ViewClick();
    void cbt_ExitClick();
    void cbt_CopyRightClick();
    void cbt_JingDuClick();
    // Ctrl+Return: a click on the "计算" of the screen in use (nothing on the results
    // screen, nothing when that "计算" is out of reach).
    void CalculateByKeyboard();

    // Status line of the input screen: a message replaces the logo for good.
    void ShowStatusMessage(const QString& text, quint32 color);
    void ClearStatusMessage();

    // ---- Input panel and the calculation (ZAV_PAS_DWOR1_input.cpp).
    void cbb_jmlxChange();
    void cbb_czgyChange();
    void cbb_ysjqdqkChange();
    void cbe_ddChange();
    void cbe_tyzdChange();
    void edt_frkChange();
    void cbe_hrChange();
    void popbox_jingduChange();
    void cbt_computeClick() { CapacityCalculation(); }
    void CapacityCalculation();
    void InvalidateResults();
    // The design case the panel holds, as the calculation reads it; the pile chart reads
    // it too.
    core::PileDesignCase ReadPileDesignCase() const;

private:
    // Completes the case or reports the first problem and aborts the action.
    void ValidatePileDesignCase(core::PileDesignCase& pile);
    [[noreturn]] void ReportInputError(const QString& message, Control& field);
    // The panel control of an input field the checks name.
    Control& InputControl(core::InputField field);
    void ShowResultBoxes(const core::CapacityResult& result, int precisionIndex);

public:
    // ---- Results screen, reports and saving (ZAV_PAS_DWOR1_results.cpp).
    void cbt_PageBookClick();
    void cbt_sanchuClick();
    void tcb_meoFontSizeChange();
    void cbt_SaveClick();
    void cbt_YHsaveClick();
    // The report on display as it goes to paper, or nothing when the results screen is
    // not shown or its report is empty.
    std::optional<report::PrintedReport> ReportOnDisplay() const;
    // "导出PDF": the report on display into the documents folder, beside its text file
    // under the same name with ".pdf". `render` makes the file's bytes (the view paints
    // the pages). Runs guarded: a file that cannot be written is reported like a failed
    // save and leaves an earlier PDF whole. Neither UnsavedReports nor "保存" change.
    void ExportReportPdf(const std::function<QByteArray(const report::PrintedReport&)>& render);

private:
    void DisplayRationale(const QStringList& permissions, std::function<void()> postRationale);
    void WriteResultFiles(
        const QStringList& permissions, const QList<PermissionStatus>& grantResults);
    // The project's last pile, just calculated, goes into both reports under the next
    // number, with the project's one time stamp for both, so that the book and the
    // table always list the same piles.
    void AppendPileToReports();
    // Delete-last on the memos: the project has just lost its last pile.
    void RemoveLastPileFromReports();
    void WriteTableHead();
    void RemoveTableFooter();
    void RemoveBookStamp();
    // The save button's tooltip names the file just written, so it can be found.
    void ShowSavedPath(Button& saveButton, const QString& path);

public:
    // ---- Optimization screen (ZAV_PAS_DWOR1_optimization.cpp).
    void Grid1_YouhuaxuanxiangSelectCell(int column, int row);
    void Grid1_YouhuaxuanxiangEditingDone(int column, int row);
    void cbt_YHcomputeClick();
    void cbt_YHsaixuanClick();
    void Grid2_YouhuajieguoHeaderClick(int column);
    void Grid3_YouhuasaixuanHeaderClick(int column);
    void cbt_zhangkaiClick();
    void Grid2_YouhuajieguoCellDblClick(int column, int row);
    void Grid3_YouhuasaixuanCellDblClick(int column, int row);

private:
    void FillOptimizationTables();
    // Writes the grid as the 170-column list file into the documents folder; returns
    // the file's path.
    QString WriteOptimizationTable(const StringGrid& grid, report::ResultFile file);
    void SortResultGrid(StringGrid& grid, int column, StringColumn& dHeader, StringColumn& pHeader);
    void PickUpResult(const StringGrid& grid, int row);
    // The optimization screen's status line: errors in red, completions in black.
    void ShowOptimizationMessage(const QString& text, quint32 color);
    // Column 0 of the full list: "ZH-" numbers once a run has completed, plain
    // positions when it stopped early.
    void NumberOptimizationRows(bool final);

public:
    // ---- The project and its pile schedule (ZAV_PAS_DWOR1_schedule.cpp).
    const project::Project& project() const { return m_project; }
    // Grows with every change of the project (its piles, their labels and loads, the
    // header), undo and redo and opening included.
    quint64 projectRevision() const { return m_projectRevision; }
    // Any change to the project from outside the schedule (an import): one undo step
    // named `step`; the reports, the schedule and the recovery copy follow. Runs guarded.
    void ChangeProject(const QString& step, project::Project changed);
    // 视图 ▸ 桩表 (F4): shows or hides the schedule beside the form.
    void ToggleSchedule();
    void ShowSchedule(bool shown);
    void Grid4_ZhuangbiaoSelectCell(int column, int row);
    void Grid4_ZhuangbiaoEditingDone(int column, int row);
    void Grid4_ZhuangbiaoCellDblClick(int column, int row);
    void cbt_ZBzairuClick();
    void cbt_ZBgengxinClick();
    void cbt_ZBshanchuClick();
    void cbt_ZBshangyiClick();
    void cbt_ZBxiayiClick();
    void cbt_ZBfuzhiClick();
    void cmd_ChexiaoClick();
    void cmd_ChongzuoClick();
    // 文件 ▸ 工程信息…: the header through the platform's dialog, one undo step.
    void EditProjectHeader();
    // The input panel's texts and choices as a pile's inputs, unchecked.
    project::PileInputs PanelInputs() const;

private:
    enum class ProjectSync { Whole, Appended, RemovedLast };
    // Puts `changed` in place of the project as one undo step named `step`.
    void commitProject(const QString& step, project::Project changed, ProjectSync sync);
    // Brings the memos, the schedule, the undo commands and the recovery copy up to the
    // project; `sync` says what changed, so that a calculation does not render all.
    void showProject(ProjectSync sync);
    void fillScheduleRow(int index);
    void updateScheduleActions();
    void showScheduleMessage(const QString& text, quint32 color);
    // The selected pile, or -1.
    int selectedPile() const;
    // The panel's case read, checked and computed as "计算" does, as a pile.
    project::Pile panelPile();
    // A pile as the calculation computed it from the panel.
    project::Pile calculatedPile(const core::PileDesignCase& design,
        const core::CapacityResult& result, core::PrecisionMode mode) const;

public:
    // ---- Project files and recovery (ZAV_PAS_DWOR1_file.cpp).
    // 文件 ▸ 新建, 打开…, 保存, 另存为…; each runs guarded. Where the project has unsaved
    // changes, 新建 and 打开 ask first whether to save them.
    void NewProject();
    void OpenProject();
    // Opens `path` (the command line, a file dropped on the window, 打开…).
    void OpenProjectFile(const QString& path);
    void SaveProject();
    void SaveProjectAs();
    // At start: offers the unsaved work of an earlier run back, then opens `path` if
    // one was given.
    void StartUp(const QString& path = QString());
    QString projectPath() const { return m_projectPath; }
    bool isModified() const;
    // "嵌岩桩承载力计算 1.0.0": the program that wrote a file.
    static QString ProgramName();

private:
    // False when the user cancels (or the save failed).
    bool askToSaveChanges();
    bool saveTo(const QString& path);
    void offerRecovery();
    void writeRecovery();
    void loadProject(const project::Project& loaded, const QList<QStringList>& options,
        const QString& path, bool modified);
    QList<QStringList> optimizationOptions() const;
    void setOptimizationOptions(const QList<QStringList>& options);

public:
    // ---- The form itself.
    void runUserAction(const std::function<void()>& action) override;
    const Platform& platform() const { return m_platform; }
    QChar decimalSeparator() const { return m_decimalSeparator; }
    // Closes the main form ("退出" or the window closed): nothing is saved or asked.
    void Close();
    bool isClosed() const { return m_closed; }
    // The view sets this to close its window when the form closes.
    std::function<void()> closeWindow;
    // The About form, created on the first "©" and kept.
    TZAV_HBT_FRM_CopyRight* aboutForm() const { return m_about.get(); }

private:
    // The report time text: the locale's short date, a blank, the long time without zone.
    QString TimeText(const QDateTime& time) const;
    void designControls(); // ZAV_PAS_DWOR1_design.cpp
    void designOptimizationScreen(); // ZAV_PAS_DWOR1_design.cpp
    void designScheduleScreen(); // ZAV_PAS_DWOR1_design.cpp
    void connectHandlers();
    void reportError(const QString& message);

    // The lenient reading of a panel text, kept while the text stays the same: the run
    // calculates many cases before it writes a dimension or strength anew.
    struct LenientReading {
        QString text;
        double value = 0;
        double read(const QString& current, QChar separator)
        {
            if (!current.isSharedWith(text) || current.isNull()) {
                text = current;
                value = core::ParseLenient(current, separator);
            }
            return value;
        }
    };
    mutable LenientReading m_dReading;
    mutable LenientReading m_cReading;
    mutable LenientReading m_rReading;

    Platform m_platform;
    QChar m_decimalSeparator;
    int m_actionDepth = 0;
    bool m_closed = false;
    std::unique_ptr<TZAV_HBT_FRM_CopyRight> m_about;

    project::Project m_project;
    quint64 m_projectRevision = 0;
    project::History m_history;
    // The project as last saved or opened; none when unknown (restored from a recovery
    // copy): then it counts as changed.
    std::optional<project::Project> m_savedProject{project::Project()};
    QString m_projectPath;
    std::unique_ptr<project::RecoverySlot> m_recovery;
    bool m_recoveryFailed = false;
};

// The program-wide reference to the main form; FormClose empties it.
extern TZAV_FRM_DWOR1* ZAV_FRM_DWOR1;

} // namespace ui
