#pragma once

#include "PageContext.h"
#include "PageHeader.h"
#include "TabSheet.h"

class QToolButton;

// The "Statistics" page: how often each main number was drawn over a range of draws.
class TStatisticsPage : public TTabSheet {
    Q_OBJECT
  public:
    explicit TStatisticsPage(const PageContext& context, QWidget* parent = nullptr);

    PageHeader header;
    QToolButton *ToolButton19, *ToolButton5;

  private:
    PageContext m_context;
};
