// Loading the current lottery into the main window: its definition, the Data
// page's boxes and grid columns, the draw table, the printable draw list, the
// caption and the status summary.
#include "MainUnit.h"

#include "DrawGridColumns.h"
#include "DrawListPage.h"
#include "DrawTable.h"
#include "DrawTableQuery.h"
#include "LottoConnection.h"
#include "LottoError.h"
#include "PrinterSetup.h"
#include "ShortDate.h"
#include "Tag.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <QTextBrowser>

namespace {

const QColor moneyGreen(192, 220, 192);
const QColor skyBlue(166, 202, 240);

// Restores the normal cursor however the step ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QList<DrawGridColumns::Column> gridColumnsFor(const LottoDefinition& lotto) {
    QList<DrawGridColumns::Column> columns;
    columns.append({"Date", "Date", 65, moneyGreen});
    for (int p = 1; p <= lotto.k; ++p)
        columns.append({QString("Num %1").arg(p), QString("N%1").arg(p), 37, moneyGreen});
    for (int j = 1; j <= lotto.a; ++j) {
        const QString title = lotto.a == 1 ? lotto.ballName : lotto.ballName + QString::number(j);
        columns.append({title, QString("N%1").arg(lotto.k + j), 37, skyBlue});
    }
    return columns;
}

QString numberText(const DrawTable& table, int row, int position) {
    const std::optional<int> value = table.number(row, position);
    return value ? QString::number(*value) : QString();
}

void writeTextFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw LottoError(QString("Cannot write the file \"%1\": %2").arg(path, file.errorString()));
}

} // namespace

void TMainForm::LoadCurrentLotto(int id) {
    ADOConnection1->ensureOpen();
    const std::optional<LottoDefinition> found = findLottoById(ADOConnection1->database(), id);
    if (!found)
        return; // an unknown identifier leaves the previous lottery on display

    CurrentLotto = *found;
    NameEdit->setText(CurrentLotto.name);

    layOutGridColumns();
    Label7->setText(CurrentLotto.a >= 1 ? CurrentLotto.ballName + ":" : QString());

    const QString query = drawTableQuery(CurrentLotto.k, CurrentLotto.a, id);
    ADODataSet1->close();
    // Kept for whoever wants to see the last query; nothing reads it back.
    writeTextFile(QDir::current().filePath("test.sql"), query + "\n");
    ADODataSet1->open(ADOConnection1->database(), query);
    if (ADODataSet1->rowCount() > 0)
        ADODataSet1->last();

    layOutNumberBoxes();
    setPrinterOrientation(QPageLayout::Portrait);
    writePrintableDrawList();

    setWindowTitle("ZELK Lotto 2.0 - " + CurrentLotto.name);
    const int row = ADODataSet1->currentRow();
    const QString lastDraw = row >= 0 ? formatShortDate(ADODataSet1->date(row)) : QString();
    StatusBar1->setPanelText(0, QString("Total Drawings: %1, Last Draw: %2")
                                    .arg(ADODataSet1->rowCount())
                                    .arg(lastDraw));
}

void TMainForm::layOutGridColumns() {
    DrawGridColumns* columns = DBGrid1Columns;
    columns->setColumns(gridColumnsFor(CurrentLotto));
    // The designed widths suit a small bitmap font; wider desktop fonts get what their text needs.
    const QFontMetrics cells(DBGrid1->font());
    const QFontMetrics titles(DBGrid1->horizontalHeader()->font());
    const int padding = 2 * DBGrid1->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    for (int c = 0; c < columns->columns().size(); ++c) {
        const DrawGridColumns::Column& column = columns->columns()[c];
        const QString widest = c == 0 ? formatShortDate(QDate(2000, 12, 30)) : QStringLiteral("99");
        const int needed = std::max(titles.horizontalAdvance(column.title), cells.horizontalAdvance(widest));
        DBGrid1->setColumnWidth(c, std::max(column.width, needed + padding));
    }
}

void TMainForm::layOutNumberBoxes() {
    Label7->hide();
    Bevel7->hide();
    for (int k = 1; k <= int(Number.size()); ++k)
        Number[k - 1]->setVisible(k <= CurrentLotto.k);
    bool anyAdditional = false;
    for (int j = 1; j <= int(dop_num.size()); ++j) {
        const bool shown = j <= CurrentLotto.a;
        dop_num[j - 1]->setVisible(shown);
        anyAdditional = anyAdditional || shown;
    }
    if (anyAdditional) {
        Label7->show();
        Bevel7->show();
    }

    const int row = ADODataSet1->currentRow();
    for (int k = 1; k <= CurrentLotto.k && k <= int(Number.size()); ++k)
        Number[k - 1]->setText(row >= 0 ? numberText(*ADODataSet1, row, k) : QString());
    for (int j = 1; j <= CurrentLotto.a && j <= int(dop_num.size()); ++j)
        dop_num[j - 1]->setText(row >= 0 ? numberText(*ADODataSet1, row, CurrentLotto.k + j) : QString());
    if (row >= 0 && ADODataSet1->date(row).isValid())
        DateEdit->setDate(ADODataSet1->date(row));
    QApplication::processEvents();
}

void TMainForm::writePrintableDrawList() {
    WaitCursor wait;
    const QString path = context().folder.outputPage("temp.htm");
    writeTextFile(path, drawListHtml(*ADODataSet1, CurrentLotto.name, CurrentLotto.k));
    showPrintableDrawList(path);
}

void TMainForm::ADODataSet1AfterScroll() {
    if (tagOf(Button2) == 1)
        return;
    const int row = ADODataSet1->currentRow();
    if (row < 0)
        return;
    if (ADODataSet1->date(row).isValid())
        DateEdit->setDate(ADODataSet1->date(row));
    const int positions = ADODataSet1->positionCount();
    for (int k = 1; k <= int(Number.size()); ++k)
        if (!Number[k - 1]->isHidden() && k <= positions)
            Number[k - 1]->setText(numberText(*ADODataSet1, row, k));
    for (int j = 1; j <= int(dop_num.size()); ++j)
        if (!dop_num[j - 1]->isHidden() && CurrentLotto.k + j <= positions)
            dop_num[j - 1]->setText(numberText(*ADODataSet1, row, CurrentLotto.k + j));
}
