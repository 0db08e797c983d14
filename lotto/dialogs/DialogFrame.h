#pragma once

#include <Qt>

// Window flags of the program's fixed-size dialogs.
inline constexpr Qt::WindowFlags closeOnlyDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
inline constexpr Qt::WindowFlags minimizeAndCloseDialog = closeOnlyDialog | Qt::WindowMinimizeButtonHint;
