#include "WinningsPage.h"

#include "Icons.h"

#include <QVBoxLayout>

TWinningsPage::TWinningsPage(const PageContext& context, QWidget* parent) : TTabSheet(parent), m_context(context) {
    setObjectName(QStringLiteral("TabSheet5"));
    header = makePageHeader(
        QStringLiteral("Panel33"), QStringLiteral("Statistics of the plays"),
        {
         {QStringLiteral("ToolButton14"), QStringLiteral("Delete record"), Icons::remove},
         {},
         {QStringLiteral("ToolButton16"), QStringLiteral("Print"), Icons::print},
         {QStringLiteral("ToolButton17"), QStringLiteral("Export to file..."), Icons::exportFile}
        });
    ToolButton14 = header.button(QStringLiteral("ToolButton14"));
    ToolButton16 = header.button(QStringLiteral("ToolButton16"));
    ToolButton17 = header.button(QStringLiteral("ToolButton17"));
    addPageLayout(this, header)->addStretch();
}
