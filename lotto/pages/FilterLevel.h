#pragma once

#include <QColor>
#include <QString>
#include <optional>

constexpr int minFilterLevel = 0;
constexpr int maxFilterLevel = 3;

// How a filter level is shown beside the Tickets page's slider.
struct FilterLevelLook {
    QString name;
    QColor colour;
};

// The name and colour of a level; nothing for a position outside the levels.
std::optional<FilterLevelLook> filterLevelLook(int level);
