#include "CheckingPage.h"

#include "Icons.h"
#include "TabSheet.h"

#include <QVBoxLayout>

CheckingPage::CheckingPage(TTabSheet* sheet) {
    header = makePageHeader(
        QStringLiteral("Panel32"), QStringLiteral("Check for winning ticket"),
        {{QStringLiteral("ToolButton8"), QStringLiteral("Save the Checking"), Icons::saveCheck},
         {QStringLiteral("ToolButton10"), QStringLiteral("Delete ticket"), Icons::remove},
         {},
         {QStringLiteral("ToolButton9"), QStringLiteral("Print"), Icons::print},
         {QStringLiteral("ToolButton11"), QStringLiteral("Export to file..."), Icons::exportFile}});
    addPageLayout(sheet, header)->addStretch();
}
