#include "WinningsPage.h"

#include "Icons.h"
#include "TabSheet.h"

#include <QVBoxLayout>

WinningsPage::WinningsPage(TTabSheet* sheet) {
    header = makePageHeader(
        QStringLiteral("Panel33"), QStringLiteral("Statistics of the plays"),
        {{QStringLiteral("ToolButton14"), QStringLiteral("Delete record"), Icons::remove},
         {},
         {QStringLiteral("ToolButton16"), QStringLiteral("Print"), Icons::print},
         {QStringLiteral("ToolButton17"), QStringLiteral("Export to file..."), Icons::exportFile}});
    addPageLayout(sheet, header)->addStretch();
}
