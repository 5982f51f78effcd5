// Project files and recovery copies through the form, as the user meets them: 保存 and
// 打开 give back the same schedule and book; a bad file is refused with its name and
// keeps the project on screen; unsaved work is asked about before it goes; at start a
// copy of unsaved work is offered back, declined, or, damaged, set aside.

#include "tests/report/reference_lines.h"
#include "tests/testmain.h"
#include "tests/ui/results_panel.h"

#include "project/projectfile.h"
#include "project/render.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace results_testing;

namespace {

// Three piles with labels, loads and a header, as a user builds them.
void buildProject(FormFixture& f)
{
    f->ShowSchedule(true);
    AddPile(f, DefaultPile(), 3);
    AddPile(f, EllipticalPile(), 4, 0);
    AddPile(f, DrivenPile(), 5, 1);
    ui::StringGrid& grid = f->Grid4_Zhuangbiao;
    grid.editCell(project::ScheduleLabel, 0, QStringLiteral("1#墩-1"));
    grid.editCell(project::ScheduleLoad, 0, QStringLiteral("9800"));
    grid.editCell(project::ScheduleLoad, 1, QStringLiteral("40000"));
    project::ProjectHeader header;
    header.name = QStringLiteral("某铁路特大桥");
    header.site = QStringLiteral("DK12+345");
    header.designer = QStringLiteral("张三");
    f.platform.editedHeader = header;
    f->EditProjectHeader();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList recoveryCopies(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.rockpile")}, QDir::Files, QDir::Name);
}

} // namespace

class ProjectFileFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveAndOpenGiveTheSameProject()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("桥"));
        FormFixture f;
        buildProject(f);
        QVERIFY(f->isModified());
        f.platform.savePath = path;
        f->SaveProject(); // never saved: asks where
        QCOMPARE(f.platform.proposedPaths.size(), 1);
        QVERIFY(f.platform.proposedPaths.first().endsWith(QStringLiteral("某铁路特大桥.rockpile")));
        QCOMPARE(f->projectPath(), path + QStringLiteral(".rockpile"));
        QVERIFY(!f->isModified());
        QVERIFY(f->lb_ZBgongcheng.text().contains(QStringLiteral("桥.rockpile")));
        QVERIFY(!f->lb_ZBgongcheng.text().endsWith(QLatin1Char('*')));

        FormFixture g;
        g->StartUp(f->projectPath());
        QVERIFY(g->project() == f->project());
        QVERIFY(g->ZhuangBiaoLayer.isVisible()); // the schedule opens by itself
        COMPARE_LINES(g->meo_jisuanjieguo_Doc.lines(), f->meo_jisuanjieguo_Doc.lines());
        COMPARE_LINES(g->meo_jisuanjieguo_Xls.lines(), f->meo_jisuanjieguo_Xls.lines());
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < project::ScheduleColumnCount; ++col)
                QCOMPARE(g->Grid4_Zhuangbiao.cell(col, row), f->Grid4_Zhuangbiao.cell(col, row));
        }
        QCOMPARE(g->ReportPileCount, 3);
        QVERIFY(!g->isModified());
        QVERIFY(!g->cmd_Chexiao.isEnabled());
        QVERIFY(g.platform.messages.isEmpty());

        // 保存 again writes to the same file without asking.
        g->Grid4_Zhuangbiao.editCell(project::ScheduleLabel, 2, QStringLiteral("2#墩-1"));
        QVERIFY(g->isModified());
        QVERIFY(g->lb_ZBgongcheng.text().endsWith(QLatin1Char('*')));
        g->SaveProject();
        QVERIFY(g.platform.proposedPaths.isEmpty());
        QVERIFY(!g->isModified());
        const auto reread = project::ReadProjectFile(g->projectPath(), g->decimalSeparator());
        QCOMPARE(reread.content->project.pile(2).label, QStringLiteral("2#墩-1"));
    }

    // A file is refused whole, its name and its fault in the message; the project on
    // screen stays as it was.
    void badFileKeepsTheProject_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        QTest::newRow("empty") << QByteArray() << "文件是空的";
        QTest::newRow("not JSON") << QByteArray("{piles: 3") << "不是有效的 JSON 文本";
        QTest::newRow("later version")
            << QByteArray(R"({"format":"rockpile-project","version":2})") << "版本为 2";
        QTest::newRow("a pile the rules refuse")
            << QByteArray(R"({"format":"rockpile-project","version":1,"piles":[)"
                          R"({"section":"circular","d":"1000","c":"0","hr":"1.0d","R":"25",)"
                          R"("process":"bored","condition":1,"precision":2},)"
                          R"({"section":"circular","d":"1000","c":"0","hr":"1.0d","R":"3x",)"
                          R"("process":"bored","condition":1,"precision":2}]})")
            << "第 2 根桩：R 不是有效的数值（“3x”）";
        QTest::newRow("a load that is none")
            << QByteArray(R"({"format":"rockpile-project","version":1,"piles":[)"
                          R"({"section":"circular","d":"1000","c":"0","hr":"1.0d","R":"25",)"
                          R"("process":"bored","condition":1,"precision":2,"N":-5}]})")
            << "第 1 根桩：N 应大于 0";
    }
    void badFileKeepsTheProject()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("坏.rockpile"));
        writeFile(path, bytes);
        FormFixture f;
        buildProject(f);
        const project::Project before = f->project();
        const QStringList book = f->meo_jisuanjieguo_Doc.lines();
        f.platform.openPath = path;
        f.platform.answers = {1}; // the unsaved project need not be saved first
        f->OpenProject();
        const QStringList errors = f.platform.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(
            errors.first().contains(QStringLiteral("“坏.rockpile”")), qPrintable(errors.first()));
        QVERIFY2(errors.first().contains(fault), qPrintable(errors.first()));
        QVERIFY(f->project() == before);
        COMPARE_LINES(f->meo_jisuanjieguo_Doc.lines(), book);
        QVERIFY(f->isModified());
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 工程信息"));
    }

    // A file written by another version: the piles are recomputed and the user is told
    // which came out otherwise.
    void changedPilesAreNamed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("旧.rockpile"));
        FormFixture f;
        buildProject(f);
        f.platform.savePath = path;
        f->SaveProjectAs();
        QJsonObject root = QJsonDocument::fromJson(ReadFileBytes(path)).object();
        QJsonArray piles = root.value(QStringLiteral("piles")).toArray();
        QJsonObject second = piles.at(1).toObject();
        second.insert(QStringLiteral("P"), 35000.0);
        piles.replace(1, second);
        root.insert(QStringLiteral("piles"), piles);
        writeFile(path, QJsonDocument(root).toJson());

        FormFixture g;
        g->OpenProjectFile(path);
        QCOMPARE(g->project().pileCount(), 3);
        QCOMPARE(g.platform.messages.size(), 1);
        QVERIFY2(
            g.platform.messages.first().contains(QStringLiteral("ZH2：35000.00 → 35647.79 kN")),
            qPrintable(g.platform.messages.first()));
        QVERIFY(!g.platform.messages.first().contains(QStringLiteral("ZH1")));
    }

    // A save that cannot be written keeps the earlier file byte for byte, and the
    // project counts as unsaved.
    void failedSaveKeepsTheEarlierFile()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("桥.rockpile"));
        FormFixture f;
        buildProject(f);
        f.platform.savePath = path;
        f->SaveProject();
        const QByteArray earlier = ReadFileBytes(path);
        QVERIFY(!earlier.isEmpty());
        AddPile(f, RectangularPile(), 6);
        {
            FileSizeLimit limit(rlim_t(earlier.size() + 10));
            f->SaveProject();
        }
        const QStringList errors = f.platform.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(
            errors.first().contains(QStringLiteral("桥.rockpile")), qPrintable(errors.first()));
        QCOMPARE(ReadFileBytes(path), earlier);
        QVERIFY(f->isModified());
        // Into a folder that cannot be made (its path runs through a file): reported.
        f.platform.savePath = path + QStringLiteral("/文件夹/桥.rockpile");
        f->SaveProjectAs();
        QCOMPARE(f.platform.takeErrors().size(), 1);
        QCOMPARE(f->projectPath(), path);
#else
        QSKIP("needs a file size limit");
#endif
    }

    // A pile the file's reader would refuse (the calculation reads "1000x" as 1000) is
    // named before anything is written, so that no file the program cannot open again
    // is ever made.
    void pileTheFileCannotHoldIsNamed()
    {
        QTemporaryDir folder;
        FormFixture f;
        AddPile(f, DefaultPile(), 3);
        PanelInput odd = DefaultPile();
        odd.d = QStringLiteral("1200x");
        AddPile(f, odd, 4);
        f.platform.savePath = folder.filePath(QStringLiteral("桥.rockpile"));
        f->SaveProject();
        const QStringList errors = f.platform.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("第 2 根桩（ZH2）：d 不是有效的数值")),
            qPrintable(errors.first()));
        QVERIFY(!QFile::exists(f.platform.savePath));
        QVERIFY(f->isModified());
    }

    // 新建 and 打开 ask about unsaved work: cancel keeps it, "不保存" drops it, "保存"
    // saves it first.
    void unsavedWorkIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pilesAfter");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled") << 2 << 3 << false;
        QTest::newRow("dismissed") << -1 << 3 << false;
        QTest::newRow("not saved") << 1 << 0 << false;
        QTest::newRow("saved first") << 0 << 0 << true;
    }
    void unsavedWorkIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(int, pilesAfter);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        FormFixture f;
        buildProject(f);
        f.platform.savePath = folder.filePath(QStringLiteral("桥.rockpile"));
        f.platform.answers = {answer};
        f->NewProject();
        QCOMPARE(f.platform.questions, QStringList{QStringLiteral("当前工程尚未保存，是否保存？")});
        QCOMPARE(f->project().pileCount(), pilesAfter);
        QCOMPARE(QFile::exists(f.platform.savePath), saved);
        if (pilesAfter == 0) {
            QVERIFY(f->meo_jisuanjieguo_Doc.lines().isEmpty());
            QCOMPARE(f->ReportPileCount, 0);
            QVERIFY(!f->isModified());
            QVERIFY(f->projectPath().isEmpty());
        }
        // Nothing unsaved: no question.
        f.platform.questions.clear();
        if (pilesAfter == 0) {
            f->NewProject();
            QVERIFY(f.platform.questions.isEmpty());
        }
    }

    // The copy of unsaved work follows every change and goes when the work is saved or
    // undone back to what was saved.
    void recoveryCopyFollowsTheWork()
    {
        QTemporaryDir appData;
        QTemporaryDir folder;
        FormFixture f;
        f.platform.appData = appData.path();
        QVERIFY(recoveryCopies(appData.path()).isEmpty());
        AddPile(f, DefaultPile(), 3);
        QCOMPARE(
            recoveryCopies(appData.path()), QStringList{QStringLiteral("recovery-1.rockpile")});
        const QString copy = QDir(appData.path()).filePath(QStringLiteral("recovery-1.rockpile"));
        AddPile(f, DrivenPile(), 4);
        QCOMPARE(
            project::ReadProjectFile(copy, f->decimalSeparator()).content->project, f->project());
        f.platform.savePath = folder.filePath(QStringLiteral("桥.rockpile"));
        f->SaveProject();
        QVERIFY(recoveryCopies(appData.path()).isEmpty());
        f->ShowSchedule(true);
        f->Grid4_Zhuangbiao.editCell(project::ScheduleLoad, 0, QStringLiteral("100"));
        QCOMPARE(recoveryCopies(appData.path()).size(), 1);
        QCOMPARE(project::ReadProjectFile(copy, f->decimalSeparator()).content->projectPath,
            f->projectPath());
        f->cmd_Chexiao.click();
        QVERIFY(!f->isModified());
        QVERIFY(recoveryCopies(appData.path()).isEmpty());
    }

    // At start: a copy of a program that is gone is offered back; restored exactly, or
    // declined and removed; a dismissed question leaves it for the next start.
    void recoveryAtStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("copiesAfter");
        QTest::newRow("restored") << 0 << true << 1;
        QTest::newRow("declined") << 1 << false << 0;
        QTest::newRow("dismissed") << -1 << false << 1;
    }
    void recoveryAtStart()
    {
        QFETCH(int, answer);
        QFETCH(bool, restored);
        QFETCH(int, copiesAfter);
        QTemporaryDir appData;
        project::Project left;
        QStringList leftBook;
        QStringList options;
        {
            // A run with unsaved piles that ends without a word (the form goes, the
            // copy stays, as after a crash).
            FormFixture f;
            f.platform.appData = appData.path();
            buildProject(f);
            f->Grid1_Youhuaxuanxiang.setCell(2, 1, QStringLiteral("1800"));
            AddPile(f, SquarePile(), 7, 4);
            left = f->project();
            leftBook = f->meo_jisuanjieguo_Doc.lines();
        }
        QCOMPARE(recoveryCopies(appData.path()).size(), 1);

        FormFixture g;
        g.platform.appData = appData.path();
        g.platform.answers = {answer};
        g->StartUp();
        QCOMPARE(g.platform.questions, QStringList{QStringLiteral("上次的工程未保存，是否恢复？")});
        QCOMPARE(recoveryCopies(appData.path()).size(), copiesAfter);
        if (restored) {
            QVERIFY(g->project() == left);
            COMPARE_LINES(g->meo_jisuanjieguo_Doc.lines(), leftBook);
            QCOMPARE(g->Grid1_Youhuaxuanxiang.cell(2, 1), QStringLiteral("1800"));
            QCOMPARE(g->ReportPileCount, 4);
            QVERIFY(g->isModified());
            QVERIFY(g->ZhuangBiaoLayer.isVisible());
            QCOMPARE(g->project().header.name, QStringLiteral("某铁路特大桥"));
        } else {
            QVERIFY(g->project().isEmpty());
            QVERIFY(g->meo_jisuanjieguo_Doc.lines().isEmpty());
        }
        // The copy offered is this run's own from now on, never offered twice.
        FormFixture h;
        h.platform.appData = appData.path();
        h->StartUp();
        QCOMPARE(h.platform.questions.size(), restored ? 0 : copiesAfter);
    }

    // A damaged copy: the user is told, it is kept aside under another name, the
    // program starts empty.
    void damagedRecoveryIsSetAside()
    {
        QTemporaryDir appData;
        const QString copy = QDir(appData.path()).filePath(QStringLiteral("recovery-1.rockpile"));
        writeFile(copy, QByteArray("{\"format\":\"rockpile-project\",\"version\":1,\"piles\":[{"));
        FormFixture g;
        g.platform.appData = appData.path();
        g->StartUp();
        QVERIFY(g.platform.questions.isEmpty());
        QCOMPARE(g.platform.messages.size(), 1);
        QVERIFY2(g.platform.messages.first().contains(QStringLiteral("恢复文件已损坏")),
            qPrintable(g.platform.messages.first()));
        QVERIFY(
            g.platform.messages.first().contains(QStringLiteral("recovery-1.damaged-1.rockpile")));
        QCOMPARE(recoveryCopies(appData.path()),
            QStringList{QStringLiteral("recovery-1.damaged-1.rockpile")});
        QVERIFY(g->project().isEmpty());
        // Set aside, it is not offered again.
        FormFixture h;
        h.platform.appData = appData.path();
        h->StartUp();
        QVERIFY(h.platform.messages.isEmpty());
    }
};

ROCKPILE_TEST(ProjectFileFormTest)
#include "project_file_form_test.moc"
