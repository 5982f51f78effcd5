// Project files and the copies of unsaved work. A project file holds the piles, the
// header and the optimization options table (project/projectfile.h); opening one
// recomputes every pile and says which came out other than saved. While the project has
// unsaved changes every change is written at once to this program's recovery copy, so
// that "退出", a crash or a power cut loses nothing: the next start offers it back.

#include "ui/ZAV_PAS_DWOR1.h"

#include "core/errors.h"
#include "core/version.h"
#include "optimization/ranges.h"
#include "project/projectfile.h"
#include "project/recovery.h"
#include "report/resultfile.h"

#include <QFileInfo>

namespace ui {

namespace {

QString fileFilter()
{
    // Builds "<type> (*.<suffix>)" from the project file type and suffix, so the open and save
    // dialogs show the same filter.
    return project::ProjectFileType() + QStringLiteral(" (*.") + project::ProjectFileSuffix()
        + QLatin1Char(')');
}

// The cells of the options table a file carries: the ranges and the [P] band.
bool optionCell(int column, int row)
{
    // Rows SectionTypeRow to RockConditionRow accept columns 1 to 3, and FilterRow accepts only 1
    // and 2. Every other cell is refused, including columns 0 and 4, so a file cannot rewrite item
    // names or explanations.
    if (row >= optimization::SectionTypeRow && row <= optimization::RockConditionRow)
        return column >= 1 && column <= 3;
    return row == optimization::FilterRow && (column == 1 || column == 2);
}

} // namespace

QString TZAV_FRM_DWOR1::ProgramName()
{
    // This text is written as the program name into every project and recovery file.
    return QStringLiteral("嵌岩桩承载力计算 ") + core::ProgramVersion();
}

bool TZAV_FRM_DWOR1::isModified() const
{
    // Having no saved copy counts as modified. A project that was never saved, or one loaded as
    // modified, stays modified until saveTo sets a saved copy.
    return !m_savedProject || !(m_project == *m_savedProject);
}

QList<QStringList> TZAV_FRM_DWOR1::optimizationOptions() const
{
    // Reads columns 1 to 3 of every row, whether editable or not, so 12 rows give 12 lists of
    // three cells.
    QList<QStringList> rows;
    for (int row = 0; row < Grid1_Youhuaxuanxiang.rowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 3; ++col)
            cells << Grid1_Youhuaxuanxiang.cell(col, row);
        rows << cells;
    }
    return rows;
}

void TZAV_FRM_DWOR1::setOptimizationOptions(const QList<QStringList>& options)
{
    // Stops at the shorter of the file's rows and the grid's rows. Cell i goes to column i + 1,
    // and optionCell drops the cells it refuses, such as a third FilterRow cell.
    for (int row = 0; row < options.size() && row < Grid1_Youhuaxuanxiang.rowCount(); ++row) {
        for (int i = 0; i < options.at(row).size(); ++i) {
            if (optionCell(i + 1, row))
                Grid1_Youhuaxuanxiang.setCell(i + 1, row, options.at(row).at(i));
        }
    }
}

void TZAV_FRM_DWOR1::loadProject(const project::Project& loaded, const QList<QStringList>& options,
    const QString& path, bool modified)
{
    m_project = loaded;
    // Clearing the history keeps undo from reaching back into the project being replaced.
    m_history.clear();
    // When modified is true there is no saved copy, so isModified reports true. Otherwise the
    // loaded project becomes its own saved copy.
    m_savedProject = modified ? std::nullopt : std::optional<project::Project>(loaded);
    m_projectPath = path;
    // An empty list, as NewProject passes, keeps the table as it is.
    if (!options.isEmpty())
        setOptimizationOptions(options);
    Grid4_Zhuangbiao.setSelection(-1, -1);
    showScheduleMessage(QString(), ColorBlack);
    showProject(ProjectSync::Whole);
}

void TZAV_FRM_DWOR1::writeRecovery()
{
    if (!m_recovery) {
        // The slot is created on first use. Without an appDataFolder function it gets an empty
        // folder.
        m_recovery = std::make_unique<project::RecoverySlot>(
            platform().appDataFolder ? platform().appDataFolder() : QString());
    }
    if (!m_recovery->isEnabled())
        return;
    // An unmodified project needs no copy, and discarding it stops the next start from offering
    // stale work.
    if (!isModified()) {
        m_recovery->discard();
        return;
    }
    project::ProjectFileContent content;
    content.project = m_project;
    content.optimizationOptions = optimizationOptions();
    content.projectPath = m_projectPath;
    try {
        m_recovery->write(project::ProjectToJson(content, ProgramName(), m_decimalSeparator));
        // Resetting the flag on success lets a later failure be reported again.
        m_recoveryFailed = false;
    } catch (const core::FileError& error) {
        // Said once, not at every pile: the work goes on, only unprotected.
        if (!m_recoveryFailed)
            reportError(error.message());
        m_recoveryFailed = true;
    }
}

bool TZAV_FRM_DWOR1::askToSaveChanges()
{
    if (!isModified())
        return true;
    // Answer 0 saves and 1 discards. Answer 2, or -1 when there is no ask function, cancels, and
    // the caller then stops.
    const int answer = platform().ask
        ? platform().ask(QStringLiteral("当前工程尚未保存，是否保存？"),
            {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")})
        : -1;
    if (answer == 0) {
        if (m_projectPath.isEmpty()) {
            SaveProjectAs();
            // A cancelled dialog leaves the project unsaved, so success is read back from
            // isModified.
            return !isModified();
        }
        return saveTo(m_projectPath);
    }
    return answer == 1;
}

bool TZAV_FRM_DWOR1::saveTo(const QString& path)
{
    // A pile the file's reader would refuse would make the whole file unreadable: it is
    // named here, while it can still be mended, and nothing is written.
    for (int i = 0; i < m_project.pileCount(); ++i) {
        // Each pile is computed on a copy, so the check leaves m_project untouched. Piles are
        // numbered from 1 in the message.
        project::Pile check = m_project.pile(i);
        if (const auto error = project::ComputePile(check, m_decimalSeparator))
            throw core::FileError(QStringLiteral("工程未保存：第 %1 根桩（%2）：%3。请在桩表中"
                                                 "“载入”此桩，改正后“更新”，再保存。")
                                      .arg(i + 1)
                                      .arg(project::PileNumber(i), error->message));
    }
    project::ProjectFileContent content;
    content.project = m_project;
    content.optimizationOptions = optimizationOptions();
    project::WriteProjectFile(path, content, ProgramName(), m_decimalSeparator);
    // The saved copy and path are set only after WriteProjectFile returns. A throwing write
    // therefore leaves the project modified and its recovery copy in place.
    m_savedProject = m_project;
    m_projectPath = path;
    if (m_recovery)
        m_recovery->discard();
    updateScheduleActions();
    return true;
}

void TZAV_FRM_DWOR1::NewProject()
{
    runUserAction([this] {
        if (!askToSaveChanges())
            return;
        // The new empty project is its own saved copy, so closing it straight away asks nothing.
        loadProject(project::Project(), {}, QString(), false);
    });
}

void TZAV_FRM_DWOR1::OpenProject()
{
    runUserAction([this] {
        // The dialog starts in the current project's folder, or in the documents folder when there
        // is no project path.
        const QString folder = m_projectPath.isEmpty() ? platform().documentsFolder()
                                                       : QFileInfo(m_projectPath).absolutePath();
        const QString path = platform().chooseOpenFile
            ? platform().chooseOpenFile(folder, fileFilter())
            : QString();
        if (!path.isEmpty())
            OpenProjectFile(path);
    });
}

void TZAV_FRM_DWOR1::OpenProjectFile(const QString& path)
{
    runUserAction([this, &path] {
        if (!askToSaveChanges())
            return;
        const project::ProjectReading reading = project::ReadProjectFile(path, m_decimalSeparator);
        // The read returns either content or an error text. The error is thrown before
        // loadProject, so the open project stays as it is.
        if (!reading.content)
            throw core::FileError(reading.error);
        // The absolute path is stored, so later saves and the open dialog's folder do not depend
        // on the working directory.
        loadProject(reading.content->project, reading.content->optimizationOptions,
            QFileInfo(path).absoluteFilePath(), false);
        ShowSchedule(true);
        if (!reading.changedPiles.isEmpty())
            platform().showMessage(QStringLiteral("重新计算后，以下桩的 [P] 与文件中保存的不同"
                                                  "（文件可能由其他版本的程序写入）：\n")
                    + reading.changedPiles.join(QLatin1Char('\n')),
                {});
    });
}

void TZAV_FRM_DWOR1::SaveProject()
{
    runUserAction([this] {
        if (m_projectPath.isEmpty())
            SaveProjectAs();
        else
            saveTo(m_projectPath);
    });
}

void TZAV_FRM_DWOR1::SaveProjectAs()
{
    runUserAction([this] {
        QString proposed = m_projectPath;
        if (proposed.isEmpty()) {
            // For example, the header name "A/B:1" proposes "AB1". A name that is blank after
            // trimming and removal falls back to "嵌岩桩工程".
            QString name = m_project.header.name.trimmed();
            // A name is a file name only without the characters file systems refuse.
            for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
                name.remove(c);
            if (name.isEmpty())
                name = QStringLiteral("嵌岩桩工程");
            proposed = report::ResultFilePath(platform().documentsFolder(),
                name + QLatin1Char('.') + project::ProjectFileSuffix());
        }
        QString path = platform().chooseSaveFile ? platform().chooseSaveFile(proposed, fileFilter())
                                                 : QString();
        if (path.isEmpty())
            return;
        // compare is nonzero for a differing suffix, so "x.txt" becomes "x.txt.<suffix>". A suffix
        // that differs only in letter case is kept as typed.
        if (QFileInfo(path).suffix().compare(project::ProjectFileSuffix(), Qt::CaseInsensitive))
            path += QLatin1Char('.') + project::ProjectFileSuffix();
        saveTo(QFileInfo(path).absoluteFilePath());
    });
}

void TZAV_FRM_DWOR1::StartUp(const QString& path)
{
    // Recovery is offered before the given file opens, so OpenProjectFile's save question also
    // covers a recovered project that is still unsaved.
    runUserAction([this] { offerRecovery(); });
    if (!path.isEmpty())
        OpenProjectFile(path);
}

void TZAV_FRM_DWOR1::offerRecovery()
{
    const QString folder = platform().appDataFolder ? platform().appDataFolder() : QString();
    if (folder.isEmpty())
        return;
    std::vector<project::LeftRecovery> left
        = project::FindLeftRecoveries(folder, m_recovery ? m_recovery->path() : QString());
    for (project::LeftRecovery& copy : left) {
        const project::ProjectReading reading
            = project::ReadProjectFile(copy.path(), m_decimalSeparator);
        if (!reading.content) {
            // An unreadable copy is set aside, and the message gives its new path when setAside
            // returned one. The loop then moves on to the next copy.
            const QString aside = copy.setAside();
            QString text
                = QStringLiteral("上次未保存的工程无法恢复，恢复文件已损坏：\n") + reading.error;
            if (!aside.isEmpty())
                text += QStringLiteral("\n\n该文件已另存为：\n") + aside;
            platform().showMessage(text, {});
            continue;
        }
        const int answer = platform().ask
            ? platform().ask(QStringLiteral("上次的工程未保存，是否恢复？"),
                {QStringLiteral("恢复"), QStringLiteral("不恢复")})
            : -1;
        // The first accepted copy is loaded as modified, so isModified stays true. The return
        // leaves any later copies for the next start.
        if (answer == 0) {
            // Kept in this program's own copy before the old one goes.
            loadProject(reading.content->project, reading.content->optimizationOptions,
                reading.content->projectPath, true);
            copy.remove();
            ShowSchedule(true);
            if (!reading.changedPiles.isEmpty())
                platform().showMessage(
                    QStringLiteral("重新计算后，以下桩的 [P] 与恢复文件中的不同：\n")
                        + reading.changedPiles.join(QLatin1Char('\n')),
                    {});
            return;
        }
        // Declined, it goes; a question dismissed leaves it for the next start.
        if (answer == 1)
            copy.remove();
    }
}

} // namespace ui
