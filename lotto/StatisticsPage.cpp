#include "StatisticsPage.h"

#include "Icons.h"
#include "TabSheet.h"

#include <QVBoxLayout>

StatisticsPage::StatisticsPage(TTabSheet* sheet) {
    header = makePageHeader(QStringLiteral("Panel30"), QStringLiteral("Viewing the Statistics"),
                            {{QStringLiteral("ToolButton19"), QStringLiteral("Save to file"), Icons::save},
                             {QStringLiteral("ToolButton5"), QStringLiteral("Print Chart"), Icons::print}});
    addPageLayout(sheet, header)->addStretch();
}
