#include "StatisticsPage.h"

#include "Icons.h"

#include <QVBoxLayout>

TStatisticsPage::TStatisticsPage(const PageContext& context, QWidget* parent) : TTabSheet(parent), m_context(context) {
    setObjectName(QStringLiteral("TabSheet2"));
    header = makePageHeader(
        QStringLiteral("Panel30"), QStringLiteral("Viewing the Statistics"),
        {
         {QStringLiteral("ToolButton19"), QStringLiteral("Save to file"), Icons::save},
         {QStringLiteral("ToolButton5"), QStringLiteral("Print Chart"), Icons::print}
        });
    ToolButton19 = header.button(QStringLiteral("ToolButton19"));
    ToolButton5 = header.button(QStringLiteral("ToolButton5"));
    addPageLayout(this, header)->addStretch();
}
