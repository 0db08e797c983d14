#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Progress;

// The method effectiveness test: batches of tickets are built again and again until one holds 5 or
// more of the reference numbers; every ticket with at least 3 of them is reported.

// How many pairs of a ticket number and a reference number are equal (both read with NumberAt, so a
// reference number with no space after it is not counted).
int countHits(const QString& ticket, const QString& reference);

struct EffectivenessCounters {
    int hits3 = 0;
    int hits4 = 0;
    int hits5 = 0; // exactly 5: a ticket with 6 ends the test but is counted nowhere
    int best = 0;
    int passes = 0;
};

// The closing lines of the report.
QStringList finalReport(const EffectivenessCounters& counters);

// The whole test: passes of buildPass (which builds one batch and hands over its tickets) until a
// ticket holds 5 or more reference numbers or a stop is requested; the stop is looked at between
// passes only. A pass that can build nothing at all (buildPass gives nullopt: the lists hold too few
// numbers) ends the test too, since every later pass would fail the same way. A ticket with more than 2 hits
// gives the line "<hits>=> <ticket> eff=<pass>", the pass counted from 0; the closing lines follow the last
// pass. Every line goes to addLine as soon as it is known; progress.step() runs after every ticket so the
// window stays responsive and can take the stop.
EffectivenessCounters runEffectivenessTest(const QString& reference,
                                           const std::function<std::optional<QStringList>()>& buildPass,
                                           Progress& progress,
                                           const std::function<void(const QString&)>& addLine);
