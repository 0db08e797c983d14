// Loading a lottery into the main window: boxes, grid columns, draw order, printable list,
// caption and status summary, and the after-scroll display.
#include "DrawTable.h"
#include "DrawTableQuery.h"
#include "FindControl.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "PageBrowser.h"
#include "ScriptedDialogs.h"
#include "ShortDate.h"
#include "StatusBar.h"
#include "Tag.h"
#include "TempProgramFolder.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

LottoDefinition lotto(int id, const QString& name, int k, int a, const QString& ball = {}) {
    LottoDefinition l;
    l.id = id;
    l.name = name;
    l.k = k;
    l.nMax = 49;
    l.a = a;
    l.aMax = 20;
    l.ballName = ball;
    return l;
}

std::vector<int> countingFrom(int first, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(first + i);
    return numbers;
}

class CurrentLottoTest : public testing::Test {
  protected:
    void SetUp() override {
        folder.createDatabase();
        previousDir = QDir::currentPath();
        QDir::setCurrent(folder.path()); // test.sql goes to the current folder
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    TMainForm& start(int id) {
        IniFile(folder.iniPath()).writeInteger("main", "id_lotto", id);
        form = std::make_unique<TMainForm>(AppContext{ProgramFolder::portable(folder.path()), &dialogs});
        return *form;
    }

    QStringList gridTitles() const {
        auto* grid = control<QTableView>(form.get(), "DBGrid1");
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(form.get(), name); }
    QString status() const { return control<TStatusBar>(form.get(), "StatusBar1")->panelText(0); }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    QString previousDir;
};

struct LayoutCase {
    const char* label;
    int k, a;
    const char* ball;
    QStringList extraTitles; // titles after Date and Num 1..K
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class LayoutTest : public CurrentLottoTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, BoxesLabelAndGridColumnsFollowTheLottery) {
    const LayoutCase& c = GetParam();
    folder.addLotto(lotto(4, "Layout", c.k, c.a, c.ball));
    folder.addDraw(4, QDate(2024, 3, 1), countingFrom(1, c.k + c.a));
    start(4);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    for (int k = 1; k <= 24; ++k) {
        QLineEdit* number = box(QString("Number%1").arg(k));
        EXPECT_EQ(!number->isHidden(), k <= c.k) << "Number" << k;
        if (k <= c.k)
            EXPECT_EQ(number->text(), QString::number(k)) << "Number" << k;
    }
    for (int j = 1; j <= 3; ++j) {
        QLineEdit* extra = box(QString("dop_num%1").arg(j));
        EXPECT_EQ(!extra->isHidden(), j <= c.a) << "dop_num" << j;
        if (j <= c.a) // position K + j
            EXPECT_EQ(extra->text(), QString::number(c.k + j)) << "dop_num" << j;
    }
    EXPECT_EQ(!control<QLabel>(form.get(), "Label7")->isHidden(), c.a > 0);
    EXPECT_EQ(!control<QFrame>(form.get(), "Bevel7")->isHidden(), c.a > 0);
    if (c.a > 0)
        EXPECT_EQ(control<QLabel>(form.get(), "Label7")->text(), QString(c.ball) + ":");

    QStringList expected{"Date"};
    for (int p = 1; p <= c.k; ++p)
        expected << QString("Num %1").arg(p);
    expected << c.extraTitles;
    EXPECT_EQ(gridTitles(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lotteries, LayoutTest,
    testing::Values(LayoutCase{"SixWithBonus", 6, 1, "Bonus", {"Bonus"}},
                    LayoutCase{"TwoBonusBalls", 6, 2, "Bonus", {"Bonus1", "Bonus2"}},
                    LayoutCase{"TenWithThree", 10, 3, "Extra", {"Extra1", "Extra2", "Extra3"}},
                    LayoutCase{"NoAdditional", 5, 0, "", {}}, LayoutCase{"TwentyFourMain", 24, 0, "", {}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.label); });

TEST_F(CurrentLottoTest, DrawsInDateOrderNewestInTheBoxesOnlyCompleteOnes) {
    folder.addLotto(lotto(3, "Three draws", 2, 1, "Bonus"));
    folder.addDraw(3, QDate(2024, 3, 1), {1, 2, 3});
    folder.addDraw(3, QDate(2024, 3, 5), {5, 6, 7});
    folder.addDraw(3, QDate(2024, 3, 3), {3, 4, 5});
    folder.addDraw(3, QDate(2024, 3, 9), {9, 9}); // lacks its additional number
    TMainForm& main = start(3);

    DrawTable& table = *main.ADODataSet1;
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.date(0), QDate(2024, 3, 1));
    EXPECT_EQ(table.date(1), QDate(2024, 3, 3));
    EXPECT_EQ(table.date(2), QDate(2024, 3, 5));
    EXPECT_EQ(table.currentRow(), 2);
    EXPECT_EQ(box("Number1")->text(), "5");
    EXPECT_EQ(box("Number2")->text(), "6");
    EXPECT_EQ(box("dop_num1")->text(), "7");
    EXPECT_EQ(control<QDateEdit>(&main, "DateEdit")->date(), QDate(2024, 3, 5));
    EXPECT_EQ(status(), "Total Drawings: 3, Last Draw: " + formatShortDate(QDate(2024, 3, 5)));
    EXPECT_EQ(main.windowTitle(), "ZELK Lotto 2.0 - Three draws");
    EXPECT_EQ(control<QLineEdit>(&main, "NameEdit")->text(), "Three draws");

    QFile sql(QDir(folder.path()).filePath("test.sql"));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(sql.readAll()).trimmed(), drawTableQuery(2, 1, 3));
}

TEST_F(CurrentLottoTest, LotteryWithoutDraws) {
    folder.addLotto(lotto(7, "Empty", 6, 1, "Bonus"));
    TMainForm& main = start(7);
    EXPECT_EQ(main.ADODataSet1->rowCount(), 0);
    EXPECT_EQ(control<QTableView>(&main, "DBGrid1")->model()->rowCount(), 0);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(box(QString("Number%1").arg(k))->text().isEmpty());
    EXPECT_TRUE(box("dop_num1")->text().isEmpty());
    EXPECT_EQ(status(), "Total Drawings: 0, Last Draw: ");
}

TEST_F(CurrentLottoTest, LoadingAnotherLotteryReplacesColumnsListAndBallName) {
    folder.addLotto(lotto(1, "With bonus", 6, 1, "Bonus"));
    folder.addLotto(lotto(2, "Plain", 3, 1)); // dop_name Null
    folder.addDraw(1, QDate(2024, 1, 1), countingFrom(1, 7));
    folder.addDraw(2, QDate(2024, 2, 2), {4, 5, 6, 7});
    TMainForm& main = start(1);

    main.LoadCurrentLotto(2);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(gridTitles(), QStringList({"Date", "Num 1", "Num 2", "Num 3", ""}));
    EXPECT_FALSE(control<QLabel>(&main, "Label7")->text().contains("Bonus"));
    for (int k = 4; k <= 6; ++k)
        EXPECT_TRUE(box(QString("Number%1").arg(k))->isHidden());

    QFile page(QDir(folder.path()).filePath("temp.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("<th>Date</th><th>N1</th><th>N2</th><th>N3</th></tr>")) << html.toStdString();
    EXPECT_FALSE(html.contains("<th>N4</th>"));
    EXPECT_TRUE(html.contains("Lotto: Plain"));

    // The hidden browser lays the list out only when a print or export needs it.
    TPageBrowser* browser = control<TPageBrowser>(&main, "WebBrowser3");
    EXPECT_EQ(browser->pendingSource(), QUrl::fromLocalFile(page.fileName()));
    browser->ensureLoaded();
    EXPECT_TRUE(browser->toPlainText().contains("Lotto: Plain"));
    EXPECT_TRUE(browser->toPlainText().contains(formatShortDate(QDate(2024, 2, 2))));
}

TEST_F(CurrentLottoTest, GridTitlesCanBeTranslatedAndFitTheirColumns) {
    folder.addLotto(lotto(1, "Titles", 2, 1, "Bonus"));
    TMainForm& main = start(1);
    auto* grid = control<QTableView>(&main, "DBGrid1");
    ASSERT_TRUE(grid->model()->setHeaderData(1, Qt::Horizontal, "Zahl 1"));
    EXPECT_EQ(gridTitles(), QStringList({"Date", "Zahl 1", "Num 2", "Bonus"}));
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    EXPECT_GE(grid->columnWidth(0), 65);
    EXPECT_GE(grid->columnWidth(1), std::max(37, metrics.horizontalAdvance("Num 1")));
}

TEST_F(CurrentLottoTest, UnknownIdentifierKeepsWhatIsShown) {
    folder.addLotto(lotto(1, "Shown", 2, 0));
    folder.addDraw(1, QDate(2024, 1, 1), {1, 2});
    TMainForm& main = start(1);
    main.LoadCurrentLotto(99);
    EXPECT_EQ(control<QLineEdit>(&main, "NameEdit")->text(), "Shown");
    EXPECT_EQ(main.ADODataSet1->rowCount(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(CurrentLottoTest, SelectingARowShowsItsDrawUnlessDisplayIsSuspended) {
    folder.addLotto(lotto(1, "Pick", 2, 1, "Bonus"));
    folder.addDraw(1, QDate(2024, 1, 1), {11, 12, 13});
    folder.addDraw(1, QDate(2024, 1, 2), {21, 22, 23});
    TMainForm& main = start(1);
    auto* grid = control<QTableView>(&main, "DBGrid1");

    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 1),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(main.ADODataSet1->currentRow(), 0);
    EXPECT_EQ(box("Number1")->text(), "11");
    EXPECT_EQ(box("dop_num1")->text(), "13");
    EXPECT_EQ(control<QDateEdit>(&main, "DateEdit")->date(), QDate(2024, 1, 1));

    setTag(main.Button2, 1);
    main.ADODataSet1->last();
    EXPECT_EQ(box("Number1")->text(), "11");
    setTag(main.Button2, 0);
    main.ADODataSet1->last();
    EXPECT_EQ(box("Number1")->text(), "21");
    EXPECT_EQ(grid->selectionModel()->currentIndex().row(), 1);
}

} // namespace
