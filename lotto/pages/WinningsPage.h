#pragma once

#include "PageContext.h"
#include "PageHeader.h"
#include "TabSheet.h"

class QToolButton;

// The "Winnings" page: the hit records of all lotteries.
class TWinningsPage : public TTabSheet {
    Q_OBJECT
  public:
    explicit TWinningsPage(const PageContext& context, QWidget* parent = nullptr);

    PageHeader header;
    QToolButton *ToolButton14, *ToolButton16, *ToolButton17;

  private:
    PageContext m_context;
};
