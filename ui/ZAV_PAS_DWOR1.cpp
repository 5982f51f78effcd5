/*
 * Builds the main form's controls, connects each control event to its handler, and moves between
 * the input, optimization and results layers by switching their visibility. Construction runs in a
 * fixed order: designControls sets up the controls, connectHandlers attaches lambdas that capture
 * this, and FormCreate zeroes the run state and fills the optimization tables. Closing the form,
 * and destroying it, empty the program-wide ZAV_FRM_DWOR1 pointer only while it still points at
 * this form. User actions run through RunGuarded, and their errors reach the platform's showError
 * callback when one is set.
 */
#include "ui/ZAV_PAS_DWOR1.h"

#include "project/recovery.h"
#include "ui/ZAV_HBT_PAS_CopyRight.h"
#include "ui/guard.h"

#include <QRegularExpression>

namespace ui {

// Starts empty and is reset only when it still names the form being closed, so a pointer to
// another form is left alone.
TZAV_FRM_DWOR1* ZAV_FRM_DWOR1 = nullptr;

// m_decimalSeparator can read m_platform.locale here because m_platform is declared before it in
// the class and so is constructed first.
TZAV_FRM_DWOR1::TZAV_FRM_DWOR1(Platform platform)
    : m_platform(std::move(platform))
    , m_decimalSeparator(DecimalSeparator(m_platform.locale))
{
    designControls();
    // Handlers are attached only after designControls, so any change events raised while design
    // properties are set find no handler yet.
    connectHandlers();
    FormCreate();
}

TZAV_FRM_DWOR1::~TZAV_FRM_DWOR1()
{
    // The same check as FormClose, for a form that is destroyed without Close.
    if (ZAV_FRM_DWOR1 == this)
        ZAV_FRM_DWOR1 = nullptr;
}

void TZAV_FRM_DWOR1::connectHandlers()
{
    // Each lambda captures this; the controls are members of the form, so no handler outlives it.
    cbt_CopyRight.onClick = [this] { cbt_CopyRightClick(); };
    cbt_compute.onClick = [this] { cbt_computeClick(); };
    cbt_View.onClick = [this] { cbt_ViewClick(); };
    cbt_YouHua.onClick = [this] { cbt_YouHuaClick(); };
    cbt_tuichu.onClick = [this] { cbt_tuichuClick(); };
    cbt_JingDu.onClick = [this] { cbt_JingDuClick(); };
    cbb_jmlx.onChange = [this] { cbb_jmlxChange(); };
    cbb_czgy.onChange = [this] { cbb_czgyChange(); };
    cbb_ysjqdqk.onChange = [this] { cbb_ysjqdqkChange(); };
    cbe_dd.onChange = [this] { cbe_ddChange(); };
    cbe_tyzd.onChange = [this] { cbe_tyzdChange(); };
    edt_frk.onChange = [this] { edt_frkChange(); };
    cbe_hr.onChange = [this] { cbe_hrChange(); };
    popbox_jingdu.onChange = [this] { popbox_jingduChange(); };

    cbt_PageBook.onClick = [this] { cbt_PageBookClick(); };
    cbt_sanchu.onClick = [this] { cbt_sanchuClick(); };
    cbt_Exit.onClick = [this] { cbt_ExitClick(); };
    cbt_Save.onClick = [this] { cbt_SaveClick(); };
    tcb_meoFontSize.onChange = [this] { tcb_meoFontSizeChange(); };

    Grid1_Youhuaxuanxiang.onSelectCell
        = [this](int col, int row) { Grid1_YouhuaxuanxiangSelectCell(col, row); };
    Grid1_Youhuaxuanxiang.onEditingDone
        = [this](int col, int row) { Grid1_YouhuaxuanxiangEditingDone(col, row); };
    Grid2_Youhuajieguo.onHeaderClick = [this](int col) { Grid2_YouhuajieguoHeaderClick(col); };
    Grid3_Youhuasaixuan.onHeaderClick = [this](int col) { Grid3_YouhuasaixuanHeaderClick(col); };
    Grid2_Youhuajieguo.onCellDblClick
        = [this](int col, int row) { Grid2_YouhuajieguoCellDblClick(col, row); };
    Grid3_Youhuasaixuan.onCellDblClick
        = [this](int col, int row) { Grid3_YouhuasaixuanCellDblClick(col, row); };
    cbt_zhangkai.onClick = [this] { cbt_zhangkaiClick(); };
    cbt_YHcompute.onClick = [this] { cbt_YHcomputeClick(); };
    cbt_YHsaixuan.onClick = [this] { cbt_YHsaixuanClick(); };
    cbt_YHsave.onClick = [this] { cbt_YHsaveClick(); };
    cbt_YHfanhui.onClick = [this] { cbt_YHfanhuiClick(); };

    Grid4_Zhuangbiao.onSelectCell
        = [this](int col, int row) { Grid4_ZhuangbiaoSelectCell(col, row); };
    Grid4_Zhuangbiao.onEditingDone
        = [this](int col, int row) { Grid4_ZhuangbiaoEditingDone(col, row); };
    Grid4_Zhuangbiao.onCellDblClick
        = [this](int col, int row) { Grid4_ZhuangbiaoCellDblClick(col, row); };
    cbt_ZBzairu.onClick = [this] { cbt_ZBzairuClick(); };
    cbt_ZBgengxin.onClick = [this] { cbt_ZBgengxinClick(); };
    cbt_ZBshanchu.onClick = [this] { cbt_ZBshanchuClick(); };
    cbt_ZBshangyi.onClick = [this] { cbt_ZBshangyiClick(); };
    cbt_ZBxiayi.onClick = [this] { cbt_ZBxiayiClick(); };
    cbt_ZBfuzhi.onClick = [this] { cbt_ZBfuzhiClick(); };
    cmd_Chexiao.onClick = [this] { cmd_ChexiaoClick(); };
    cmd_Chongzuo.onClick = [this] { cmd_ChongzuoClick(); };
}

void TZAV_FRM_DWOR1::FormCreate()
{
    ReportPileCount = 0;
    UnsavedReports = 0;
    OptimizationMode = 0;
    DSortOrder = 0;
    PSortOrder = 0;
    FillOptimizationTables();
}

void TZAV_FRM_DWOR1::FormClose()
{
    if (ZAV_FRM_DWOR1 == this)
        ZAV_FRM_DWOR1 = nullptr;
}

void TZAV_FRM_DWOR1::Close()
{
    // m_closed is set before FormClose and closeWindow run, so a second close, such as the
    // window-close event that closeWindow may raise, returns here at once.
    if (m_closed)
        return;
    m_closed = true;
    FormClose();
    if (closeWindow)
        closeWindow();
}

void TZAV_FRM_DWOR1::cbt_tuichuClick()
{
    Close();
}

void TZAV_FRM_DWOR1::cbt_YouHuaClick()
{
    MainFormLayer.setVisible(false);
    YouHuaFormLayer.setVisible(true);
    // 1 marks the optimization screen; cbt_YHfanhuiClick sets it back to 0.
    OptimizationMode = 1;
}

void TZAV_FRM_DWOR1::cbt_YHfanhuiClick()
{
    MainFormLayer.setVisible(true);
    YouHuaFormLayer.setVisible(false);
    OptimizationMode = 0;
}

void TZAV_FRM_DWOR1::cbt_ViewClick()
{
    MainFormLayer.setVisible(false);
    JieGuo_DocLayer.setVisible(true);
    // Make both memos lay out their text anew without changing their size.
    for (Memo* memo : {&meo_jisuanjieguo_Xls, &meo_jisuanjieguo_Doc}) {
        const double size = memo->fontSize();
        // For example, 12 goes to 14 and back to 12, because the second call reads the size that
        // was just set.
        memo->setFontSize(size + 2);
        memo->setFontSize(memo->fontSize() - 2);
    }
}

void TZAV_FRM_DWOR1::cbt_ExitClick()
{
    MainFormLayer.setVisible(true);
    JieGuo_DocLayer.setVisible(false);
}

void TZAV_FRM_DWOR1::cbt_CopyRightClick()
{
    if (!m_about)
        m_about = std::make_unique<TZAV_HBT_FRM_CopyRight>(m_platform);
    m_about->Show();
}

void TZAV_FRM_DWOR1::cbt_JingDuClick()
{
    // Each click flips the pop-up's visibility, so a second click hides it again.
    popbox_jingdu.setVisible(!popbox_jingdu.isVisible());
}

void TZAV_FRM_DWOR1::CalculateByKeyboard()
{
    // The button's own user action: a hidden "计算" (a result on display) does nothing.
    if (MainFormLayer.isVisible())
        cbt_compute.click();
    else if (YouHuaFormLayer.isVisible())
        cbt_YHcompute.click();
}

void TZAV_FRM_DWOR1::ShowStatusMessage(const QString& text, quint32 color)
{
    // Nothing here shows the logo again; ClearStatusMessage only empties the label's text and
    // leaves the label visible.
    img_logo.setVisible(false);
    lb_shuoming.setVisible(true);
    lb_shuoming.setTextColor(color);
    lb_shuoming.setText(text);
}

void TZAV_FRM_DWOR1::ClearStatusMessage()
{
    lb_shuoming.setText(QString());
}

void TZAV_FRM_DWOR1::runUserAction(const std::function<void()>& action)
{
    // Errors from the action are passed to reportError, and m_actionDepth is handed to RunGuarded
    // with the action.
    RunGuarded(
        action, [this](const QString& message) { reportError(message); }, m_actionDepth);
}

void TZAV_FRM_DWOR1::reportError(const QString& message)
{
    // When no showError callback is set, the message is dropped.
    if (m_platform.showError)
        m_platform.showError(message);
}

QString TZAV_FRM_DWOR1::TimeText(const QDateTime& time) const
{
    // The long time format carries a time zone ("t"); a report does not.
    QString format = m_platform.locale.timeFormat(QLocale::LongFormat);
    // The pattern matches each run of "t" together with the whitespace around it and replaces it
    // with one space, and trimmed drops any blank left at an end. For example, "HH:mm:ss t"
    // becomes "HH:mm:ss " and then "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    // The result is the short date, one space, and the time without a zone, for example the date
    // text followed by " 14:05:09".
    return m_platform.locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + m_platform.locale.toString(time.time(), format);
}

} // namespace ui
