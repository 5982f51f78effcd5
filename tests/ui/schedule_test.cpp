// The pile schedule beside the form, driven as a user drives it: a list edited anywhere
// renders the same book and table as the same piles computed afresh in that order; the
// design load N is refused where it is no load and its check stands in the book; every
// change is one undo step named in the menu.

#include "tests/report/reference_lines.h"
#include "tests/testmain.h"
#include "tests/ui/results_panel.h"

#include "project/render.h"
#include "ui/charts.h"

#include <QTest>

using namespace results_testing;

namespace {

struct Spec {
    PanelInput input;
    int precision;
};

// Six piles of every kind and precision, and a seventh that the edits bring in.
const Spec Specs[] = {
    {DefaultPile(), 2},
    {DrivenPile(), 0},
    {EllipticalPile(), 1},
    {RectangularPile(), 3},
    {SquarePile(), 4},
    {{0, QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("1500"), QStringLiteral("30"),
         1, 0},
        0},
    {{1, QStringLiteral("1500"), QStringLiteral("800"), QStringLiteral("2.0d"),
         QStringLiteral("45"), 1, 2},
        1},
};

void addSixPiles(FormFixture& f)
{
    for (int i = 0; i < 6; ++i)
        AddPile(f, Specs[i].input, 3, Specs[i].precision);
}

// The panel holds a pile's case and precision without calculating it.
void enterSpec(FormFixture& f, const Spec& spec)
{
    Enter(f, spec.input);
    f->popbox_jingdu.setItemIndex(spec.precision);
}

void select(FormFixture& f, int row)
{
    f->Grid4_Zhuangbiao.selectCell(0, row);
    QCOMPARE(f->Grid4_Zhuangbiao.selectedRow(), row);
}

// What the user sees of the project: both reports and every cell of the schedule.
struct Shown {
    QStringList book;
    QStringList table;
    QList<QStringList> schedule;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shown(FormFixture& f)
{
    Shown s{f->meo_jisuanjieguo_Doc.lines(), f->meo_jisuanjieguo_Xls.lines(), {}};
    const ui::StringGrid& grid = f->Grid4_Zhuangbiao;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.columnCount(); ++col)
            cells << grid.cell(col, row);
        s.schedule << cells;
    }
    return s;
}

void compareShown(const Shown& actual, const Shown& expected)
{
    COMPARE_LINES(actual.book, expected.book);
    COMPARE_LINES(actual.table, expected.table);
    QCOMPARE(actual.schedule, expected.schedule);
}

// One user action on the schedule of a form holding the six piles: "update 2" (the panel
// given the seventh pile first), "delete 1", "up 3", "down 0", "copy 2", "x" (delete-last
// on the results screen).
void runEdit(FormFixture& f, const QString& edit)
{
    const QStringList words = edit.split(QLatin1Char(' '));
    const QString verb = words.at(0);
    if (verb == QLatin1String("x")) {
        OpenResults(f);
        f->cbt_sanchu.click();
        f->cbt_Exit.click();
        return;
    }
    select(f, words.at(1).toInt());
    if (verb == QLatin1String("update")) {
        enterSpec(f, Specs[6]);
        f->cbt_ZBgengxin.click();
    } else if (verb == QLatin1String("delete")) {
        f->cbt_ZBshanchu.click();
    } else if (verb == QLatin1String("up")) {
        f->cbt_ZBshangyi.click();
    } else if (verb == QLatin1String("down")) {
        f->cbt_ZBxiayi.click();
    } else if (verb == QLatin1String("copy")) {
        f->cbt_ZBfuzhi.click();
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown edit ") + edit));
    }
}

} // namespace

class ScheduleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editedListRendersAsComputedAfresh_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("update the third")
            << QStringList{"update 2"} << QList<int>{0, 1, 6, 3, 4, 5};
        QTest::newRow("delete the second") << QStringList{"delete 1"} << QList<int>{0, 2, 3, 4, 5};
        QTest::newRow("delete the first") << QStringList{"delete 0"} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("move the fourth up") << QStringList{"up 3"} << QList<int>{0, 1, 3, 2, 4, 5};
        QTest::newRow("move the first down")
            << QStringList{"down 0"} << QList<int>{1, 0, 2, 3, 4, 5};
        QTest::newRow("copy the third") << QStringList{"copy 2"} << QList<int>{0, 1, 2, 2, 3, 4, 5};
        QTest::newRow("delete-last on the results screen")
            << QStringList{"x"} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("delete-last, update, delete, move the last up")
            << QStringList{"x", "update 2", "delete 1", "up 3"} << QList<int>{0, 6, 4, 3};
        QTest::newRow("every pile deleted")
            << QStringList{"delete 0", "delete 0", "delete 0", "delete 0", "delete 0", "delete 0"}
            << QList<int>{};
    }
    void editedListRendersAsComputedAfresh()
    {
        QFETCH(QStringList, edits);
        QFETCH(QList<int>, order);
        FormFixture f;
        f->ShowSchedule(true);
        addSixPiles(f);
        for (const QString& edit : edits)
            runEdit(f, edit);

        FormFixture fresh;
        fresh->ShowSchedule(true);
        for (qsizetype k = 0; k < order.size(); ++k) {
            // The same pile twice: its inputs touched, so that "计算" is there again.
            if (k > 0 && order[k] == order[k - 1]) {
                const int condition = Specs[order[k]].input.condition;
                fresh->cbb_ysjqdqk.pick(condition == 0 ? 1 : 0);
                fresh->cbb_ysjqdqk.pick(condition);
            }
            AddPile(fresh, Specs[order[k]].input, 3, Specs[order[k]].precision);
        }
        compareShown(shown(f), shown(fresh));
        QCOMPARE(f->ReportPileCount, int(order.size()));
        QCOMPARE(f->project().pileCount(), int(order.size()));
        // The memos are what the project renders.
        COMPARE_LINES(f->meo_jisuanjieguo_Doc.lines(),
            project::BookLines(f->project(), f->decimalSeparator()));
        COMPARE_LINES(f->meo_jisuanjieguo_Xls.lines(),
            project::TableLines(f->project(), f->decimalSeparator()));
        // The next calculation is numbered after the piles there are.
        AddPile(f, Specs[0].input, 3, Specs[0].precision);
        AddPile(fresh, Specs[0].input, 3, Specs[0].precision);
        compareShown(shown(f), shown(fresh));
        QCOMPARE(f->cbt_sanchu.isEnabled(), true);
    }

    // A changed book counts as unsaved again; one emptied leaves nothing to save.
    void editsMarkTheReportsUnsaved()
    {
        FormFixture f;
        f->ShowSchedule(true);
        addSixPiles(f);
        OpenResults(f);
        f->cbt_Save.click();
        f->cbt_PageBook.click();
        f->cbt_Save.click();
        QCOMPARE(f->UnsavedReports, 0);
        f->cbt_Exit.click();
        // A label is in neither report.
        f->Grid4_Zhuangbiao.editCell(project::ScheduleLabel, 0, QStringLiteral("1#墩-1"));
        QCOMPARE(f->UnsavedReports, 0);
        QVERIFY(!f->cbt_Save.isEnabled());
        select(f, 1);
        f->cbt_ZBshangyi.click();
        QCOMPARE(f->UnsavedReports, 3);
        QVERIFY(f->cbt_Save.isEnabled());
        for (int i = 0; i < 6; ++i) {
            select(f, 0);
            f->cbt_ZBshanchu.click();
        }
        QCOMPARE(f->UnsavedReports, 0);
        QVERIFY(!f->cbt_Save.isEnabled());
        QVERIFY(!f->cbt_sanchu.isEnabled());
        QVERIFY(f->meo_jisuanjieguo_Doc.lines().isEmpty());
    }

    void designLoad_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownLoad");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("checkLine");
        const QString carried = QStringLiteral(
            "  6. 承载力验算: N = 9800,00 kN ≤ [P] = 10210 kN，满足要求 (N/[P] = 96,0%)");
        QTest::newRow("a load the pile carries") << "9800"
                                                 << "9800"
                                                 << "" << carried;
        QTest::newRow("a load it does not carry")
            << "12000,5"
            << "12000,5"
            << ""
            << "  6. 承载力验算: N = 12000,50 kN > [P] = 10210 kN，不满足要求 (N/[P] = 117,5%)";
        QTest::newRow("zero is refused") << "0"
                                         << "9800"
                                         << "ZH1：N 应大于 0，N 未改变" << carried;
        QTest::newRow("negative is refused") << "-50"
                                             << "9800"
                                             << "ZH1：N 应大于 0，N 未改变" << carried;
        QTest::newRow("not a number is refused")
            << "9800kN"
            << "9800"
            << "ZH1：N 不是有效的数值（“9800kN”），N 未改变" << carried;
        QTest::newRow("empty clears it") << ""
                                         << ""
                                         << ""
                                         << "";
    }
    void designLoad()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownLoad);
        QFETCH(QString, message);
        QFETCH(QString, checkLine);
        // A comma locale: the load is typed and shown in the user's own format.
        FormFixture f{QLocale(QLocale::German, QLocale::Germany)};
        f->ShowSchedule(true);
        f->cbt_compute.click(); // the panel's defaults, written in the user's format
        ui::StringGrid& grid = f->Grid4_Zhuangbiao;
        grid.editCell(project::ScheduleLoad, 0, QStringLiteral("9800"));
        QCOMPARE(f->lb_ZBxingxi.text(), QString());
        grid.editCell(project::ScheduleLoad, 0, typed);

        QCOMPARE(grid.cell(project::ScheduleLoad, 0), shownLoad);
        QCOMPARE(f->lb_ZBxingxi.text(), message);
        if (!message.isEmpty())
            QCOMPARE(f->lb_ZBxingxi.textColor(), ui::ColorRed);
        const QStringList book = f->meo_jisuanjieguo_Doc.lines();
        const QStringList checks = book.filter(QStringLiteral("承载力验算"));
        QCOMPARE(checks, checkLine.isEmpty() ? QStringList() : QStringList{checkLine});
        if (!checkLine.isEmpty()) {
            // Inside the section, before its closing line.
            QCOMPARE(book.indexOf(checkLine), book.size() - 3);
            QCOMPARE(grid.cell(project::ScheduleVerdict, 0),
                checkLine.contains(QStringLiteral("不满足")) ? QStringLiteral("不满足")
                                                             : QStringLiteral("满足"));
        }
        // A refusal is not a step: the one undo takes the first load back.
        f->cmd_Chongzuo.click();
        f->cmd_Chexiao.click();
        if (message.isEmpty() && typed != QLatin1String("9800"))
            QCOMPARE(grid.cell(project::ScheduleLoad, 0), QStringLiteral("9800"));
    }

    // Every change is one step: undone, everything the user sees is as before; redone,
    // as after. The menu names the step.
    void undoAndRedoEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("step");
        QTest::newRow("calculation") << "calculate"
                                     << "计算 ZH7";
        QTest::newRow("update") << "update 2"
                                << "更新 ZH3";
        QTest::newRow("delete") << "delete 2"
                                << "删除 ZH3";
        QTest::newRow("delete-last") << "x"
                                     << "删除 ZH6";
        QTest::newRow("move up") << "up 3"
                                 << "上移 ZH4";
        QTest::newRow("move down") << "down 3"
                                   << "下移 ZH4";
        QTest::newRow("copy") << "copy 1"
                              << "复制为新桩 ZH2";
        QTest::newRow("label") << "label 4"
                               << "修改桩位 ZH5";
        QTest::newRow("design load") << "load 0"
                                     << "修改N ZH1";
        QTest::newRow("header") << "header"
                                << "工程信息";
        QTest::newRow("import") << "import"
                                << "导入桩表";
    }
    void undoAndRedoEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, step);
        FormFixture f;
        f->ShowSchedule(true);
        addSixPiles(f);
        f->Grid4_Zhuangbiao.editCell(project::ScheduleLoad, 5, QStringLiteral("5000"));
        const Shown before = shown(f);
        const project::Project projectBefore = f->project();
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 修改N ZH6"));

        const QStringList words = change.split(QLatin1Char(' '));
        if (change == QLatin1String("calculate")) {
            AddPile(f, Specs[6].input, 4, Specs[6].precision);
        } else if (words.at(0) == QLatin1String("label")) {
            f->Grid4_Zhuangbiao.editCell(
                project::ScheduleLabel, words.at(1).toInt(), QStringLiteral("3#墩-2"));
        } else if (words.at(0) == QLatin1String("load")) {
            f->Grid4_Zhuangbiao.editCell(
                project::ScheduleLoad, words.at(1).toInt(), QStringLiteral("9800"));
        } else if (change == QLatin1String("header")) {
            project::ProjectHeader header;
            header.name = QStringLiteral("某铁路特大桥");
            header.checker = QStringLiteral("李四");
            f.platform.editedHeader = header;
            f->EditProjectHeader();
        } else if (change == QLatin1String("import")) {
            project::Project imported = f->project();
            imported.append(f->project().pile(0));
            f->ChangeProject(QStringLiteral("导入桩表"), imported);
        } else {
            runEdit(f, change);
        }
        const Shown after = shown(f);
        const project::Project projectAfter = f->project();
        QVERIFY(!(projectAfter == projectBefore));
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 ") + step);
        QVERIFY(f->cmd_Chexiao.isEnabled());
        QCOMPARE(f->cmd_Chongzuo.text(), QStringLiteral("重做"));
        QVERIFY(!f->cmd_Chongzuo.isEnabled());

        f->cmd_Chexiao.click();
        compareShown(shown(f), before);
        QVERIFY(f->project() == projectBefore);
        QCOMPARE(f->ReportPileCount, 6);
        QCOMPARE(f->cmd_Chongzuo.text(), QStringLiteral("重做 ") + step);
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 修改N ZH6"));

        f->cmd_Chongzuo.click();
        compareShown(shown(f), after);
        QVERIFY(f->project() == projectAfter);
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 ") + step);
        QVERIFY(!f->cmd_Chongzuo.isEnabled());
    }

    // "载入" (and a double click) puts the pile's case into the panel as a pick-up does:
    // computed again it is the same pile.
    void loadPutsThePileIntoThePanel_data()
    {
        QTest::addColumn<int>("spec");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("driven, by the button") << 1 << false;
        QTest::newRow("ellipse, by a double click") << 2 << true;
        QTest::newRow("rectangle") << 3 << false;
        QTest::newRow("square at hundreds") << 4 << true;
    }
    void loadPutsThePileIntoThePanel()
    {
        QFETCH(int, spec);
        QFETCH(bool, doubleClick);
        FormFixture f;
        f->ShowSchedule(true);
        addSixPiles(f);
        OpenResults(f);
        select(f, spec);
        if (doubleClick)
            f->Grid4_Zhuangbiao.doubleClickCell(3, spec);
        else
            f->cbt_ZBzairu.click();
        QVERIFY(f->MainFormLayer.isVisible());
        QVERIFY(!f->JieGuo_DocLayer.isVisible());
        QVERIFY(f->cbt_compute.isVisible());
        QCOMPARE(f->edt_ra.text(), QString());
        QCOMPARE(f->popbox_jingdu.itemIndex(), Specs[spec].precision);
        QCOMPARE(f->ReportPileCount, 6);
        f->cbt_compute.click();
        QCOMPARE(f->Grid4_Zhuangbiao.rowCount(), 7);
        for (int col = project::ScheduleSection; col < project::ScheduleColumnCount; ++col)
            QCOMPARE(f->Grid4_Zhuangbiao.cell(col, 6), f->Grid4_Zhuangbiao.cell(col, spec));
        QCOMPARE(f->project().pile(6).inputs, f->project().pile(spec).inputs);
    }

    // "更新" keeps the pile's label and load; a panel the calculation refuses changes
    // nothing but marks the field, as "计算" does.
    void updateKeepsLabelAndLoad()
    {
        FormFixture f;
        f->ShowSchedule(true);
        addSixPiles(f);
        ui::StringGrid& grid = f->Grid4_Zhuangbiao;
        grid.editCell(project::ScheduleLabel, 2, QStringLiteral("2#墩-1"));
        grid.editCell(project::ScheduleLoad, 2, QStringLiteral("30000"));
        select(f, 2);
        enterSpec(f, Specs[6]);
        f->cbt_ZBgengxin.click();
        QCOMPARE(grid.cell(project::ScheduleLabel, 2), QStringLiteral("2#墩-1"));
        QCOMPARE(grid.cell(project::ScheduleLoad, 2), QStringLiteral("30000"));
        QCOMPARE(grid.cell(project::ScheduleFirstDimension, 2), QStringLiteral("1500"));
        QCOMPARE(grid.selectedRow(), 2);

        const project::Project before = f->project();
        f->cbe_dd.commit(QStringLiteral("0"));
        f->cbt_ZBgengxin.click();
        QVERIFY(f->project() == before);
        QCOMPARE(f->lb_shuoming.text(), QStringLiteral("桩身直径数据有错"));
        QCOMPARE(f->cbe_dd.textColor(), ui::ColorRed);
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 更新 ZH3"));
    }

    // The actions follow the selection; a moved pile stays selected; a hidden schedule
    // is out of the user's reach.
    void actionsFollowTheSelection()
    {
        FormFixture f;
        addSixPiles(f);
        f->Grid4_Zhuangbiao.selectCell(0, 0);
        QCOMPARE(f->Grid4_Zhuangbiao.selectedRow(), -1); // hidden: out of reach
        f->ToggleSchedule();
        QVERIFY(f->ZhuangBiaoLayer.isVisible());
        const QList<ui::Button*> all{&f->cbt_ZBzairu, &f->cbt_ZBgengxin, &f->cbt_ZBshanchu,
            &f->cbt_ZBshangyi, &f->cbt_ZBxiayi, &f->cbt_ZBfuzhi};
        for (ui::Button* b : all)
            QVERIFY(!b->isEnabled());
        select(f, 0);
        QVERIFY(!f->cbt_ZBshangyi.isEnabled());
        QVERIFY(f->cbt_ZBxiayi.isEnabled());
        for (int i = 0; i < 5; ++i)
            f->cbt_ZBxiayi.click();
        QCOMPARE(f->Grid4_Zhuangbiao.selectedRow(), 5);
        QCOMPARE(f->Grid4_Zhuangbiao.cell(project::ScheduleNumber, 5), QStringLiteral("ZH6"));
        QCOMPARE(f->project().pile(5).inputs.d, QStringLiteral("1000"));
        QVERIFY(f->cbt_ZBshangyi.isEnabled());
        QVERIFY(!f->cbt_ZBxiayi.isEnabled());
        f->ToggleSchedule();
        f->cbt_ZBshanchu.click();
        QCOMPARE(f->project().pileCount(), 6);
    }

    // F6 beside the schedule: N/[P] of every pile with a load, a click on a bar selects
    // its pile; the pile chart carries the selected pile's N on the panel's case.
    void chartsOfTheProject()
    {
        FormFixture f;
        f->ShowSchedule(true);
        AddPile(f, EllipticalPile(), 3);
        AddPile(f, DrivenPile(), 3);
        AddPile(f, DefaultPile(), 3);
        ui::StringGrid& grid = f->Grid4_Zhuangbiao;
        grid.editCell(project::ScheduleLoad, 1, QStringLiteral("20000"));
        grid.editCell(project::ScheduleLoad, 2, QStringLiteral("9800"));
        ui::ChartPanel chart(*f);
        chart.Open();
        QCOMPARE(chart.kind(), ui::ChartKind::Project);
        QVERIFY2(chart.data().title.contains(QStringLiteral("2 根，不满足 1 根")),
            qPrintable(chart.data().title));
        QCOMPARE(chart.layout().bars.size(), size_t(2));
        chart.click(chart.layout().bars[1].rect.center());
        QCOMPARE(grid.selectedRow(), 2);

        chart.pickKind(ui::ChartKind::Pile);
        const ui::ChartData& data = chart.data();
        QVERIFY2(data.title.endsWith(QStringLiteral("（N 取自 ZH3）")), qPrintable(data.title));
        QCOMPARE(data.lines.size(), size_t(1));
        QCOMPARE(data.lines[0].y, 9800.0);
        QCOMPARE(data.marks.size(), size_t(2)); // the current hr and the required one
        QCOMPARE(data.marks[1].label,
            QStringLiteral("所需 hr = ") + grid.cell(project::ScheduleRequiredSocket, 2));
        // Without a selection the pile chart is the panel's alone.
        grid.editCell(project::ScheduleLoad, 2, QString());
        QVERIFY(chart.refresh());
        QVERIFY(chart.data().lines.empty());
    }

    // The optimization run calculates through the panel but adds no pile.
    void optimizationAddsNoPile()
    {
        FormFixture f;
        AddPile(f, DefaultPile(), 3);
        f->cbt_YouHua.click();
        f->cbt_YHcompute.click();
        QVERIFY(f->Grid2_Youhuajieguo.rowCount() > 0);
        QCOMPARE(f->project().pileCount(), 1);
        QCOMPARE(f->cmd_Chexiao.text(), QStringLiteral("撤销 计算 ZH1"));
    }
};

ROCKPILE_TEST(ScheduleTest)
#include "schedule_test.moc"
