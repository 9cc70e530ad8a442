/*
 * Lays out measured rows as a text table and judges them against their budgets. A row without a
 * figure gets dashes in place of budget and ratio, and fails both checks.
 */
#include "result_table.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace quirlane::bench {

namespace {

// Minimum widths: a longer text is not cut but pushes the rest of its line to the right.
constexpr int whatWidth = 42;
constexpr int figureWidth = 21;
constexpr int budgetWidth = 9;

std::string budgetText(const Budget& budget) {
    std::ostringstream text;
    // Default number formatting drops trailing zeros, giving "< 10 ms" or "<= 0.6".
    text << (budget.limitAllowed ? "<= " : "< ") << budget.limit << budget.unit;
    return text.str();
}

}  // namespace

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void printTable(std::ostream& out, const std::vector<ResultRow>& rows) {
    out << std::left << std::setw(whatWidth) << "measure" << std::right << std::setw(figureWidth)
        << "figure" << std::setw(budgetWidth) << "budget"
        << "  ratio\n";
    for (const ResultRow& row : rows) {
        out << std::left << std::setw(whatWidth) << row.what << std::right << std::setw(figureWidth)
            << row.shown << std::setw(budgetWidth) << (row.figure ? budgetText(row.budget) : "-");
        if (row.figure) {
            // The ratio is rounded but the mark below is not: 2.004 against a limit of 2 prints
            // 1.00 and still OVER.
            out << std::setw(7) << fixed(*row.figure / row.budget.limit, 2);
            if (!row.budget.isMet(*row.figure)) {
                out << "  OVER";
            }
        } else {
            out << "      -  NOT MEASURED";
        }
        out << '\n';
    }
}

bool allMeasured(const std::vector<ResultRow>& rows) {
    return std::all_of(rows.begin(), rows.end(),
                       [](const ResultRow& row) { return row.figure.has_value(); });
}

bool allWithinBudget(const std::vector<ResultRow>& rows) {
    return std::all_of(rows.begin(), rows.end(), [](const ResultRow& row) {
        return row.figure && row.budget.isMet(*row.figure);
    });
}

}  // namespace quirlane::bench
