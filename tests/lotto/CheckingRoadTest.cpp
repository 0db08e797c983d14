// The road of a typical use on the real window: a saved ticket set is checked against a draw on the
// Checking ticket page, the check is saved, and the Winnings page lists it.
#include "FindControl.h"
#include "MainWindowFixture.h"
#include "SaveTickets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

TEST_F(MainWindowTest, ASavedSetCheckedAndSavedShowsOnTheWinningsPage) {
    for (const char* name : {"ticket.htm", "check.htm", "wins.htm"})
        QFile::copy(QStringLiteral(LOTTO_PROGRAM_FILES "/") + name, folder.path() + '/' + name);
    // The draw of the fixture is 1 2 3 4 5 6 with the bonus 7.
    const QStringList tickets{"1 2 3 10 11 12 ", "7 20 21 22 23 24 ", "1 2 3 4 5 40 ", "30 31 32 33 34 35 "};
    appendSavedTicketSet(folder.open(), savedTicketSet(QDate(2024, 3, 2), "road", "Heaps", {}, {"1", "2"}, {},
                                                       tickets, 1));

    TMainForm& main = window();
    main.show();
    auto* pages = control<QTabWidget>(&main, "PageControl1");
    pages->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(control<QComboBox>(&main, "ComboBox5")->count(), 1);
    EXPECT_EQ(control<QLineEdit>(&main, "Edit3")->text(), "1 2 3 4 5 6 7 ");
    EXPECT_TRUE(control<QTextBrowser>(&main, "WebBrowser2")->toPlainText().contains("road"));

    control<QSpinBox>(&main, "SpinEdit1")->setValue(3);
    control<QToolButton>(&main, "SpeedButton5")->click();
    const QString result = control<QTextBrowser>(&main, "WebBrowser2")->toPlainText();
    EXPECT_TRUE(result.contains("1 2 3 10 11 12")) << result.toStdString();
    EXPECT_TRUE(result.contains("1 2 3 4 5 40"));
    EXPECT_FALSE(result.contains("7 20 21 22 23 24")); // one hit, below "Count:"
    control<QToolButton>(&main, "ToolButton8")->click();

    pages->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(control<QSpinBox>(&main, "SpinEdit2")->value(), 3); // the checking page's "Count:"
    auto* grid = control<QTableView>(&main, "DBGrid3");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "3");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "Heaps");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "5");
    const QString winnings = control<QTextBrowser>(&main, "WebBrowser4")->toPlainText();
    EXPECT_TRUE(winnings.contains("1 2 3 10 11 12")) << winnings.toStdString();
    EXPECT_TRUE(winnings.contains("1 2 3 4 5 40"));
}

// The page rebuilds its grid's titles on every showing; the current language then applies to them.
TEST_F(MainWindowTest, TheCheckingGridTitlesTakeTheCurrentLanguage) {
    QDir().mkpath(folder.path() + "/Language");
    QFile language(folder.path() + "/Language/deutsch.lng");
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    language.write("Comments=Kommentar\r\nDate=Datum\r\n");
    language.close();
    QFile::copy(QStringLiteral(LOTTO_PROGRAM_FILES "/ticket.htm"), folder.path() + "/ticket.htm");

    TMainForm& main = window();
    main.show();
    main.ApplyLanguage("deutsch", false);
    auto* pages = control<QTabWidget>(&main, "PageControl1");
    pages->setCurrentIndex(3);
    QApplication::processEvents();
    auto* grid = control<QTableView>(&main, "DBGrid2");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Datum");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Kommentar");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}
