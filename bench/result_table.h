#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quirlane::bench {

// A limit a figure must stay under, or may reach at most.
struct Budget {
    double limit = 0;
    bool limitAllowed = false;  // "at most" rather than "below"
    std::string unit;           // after the number, such as " ms"; empty for a plain ratio

    bool isMet(double figure) const { return limitAllowed ? figure <= limit : figure < limit; }
};

// One line of the table: what was measured, its figure as shown (with whatever explains it) and
// as compared with its budget, or why it could not be measured.
struct ResultRow {
    std::string what;
    std::optional<double> figure;  // nothing when it could not be measured
    std::string shown;             // the figure as printed, or the reason it is missing
    Budget budget;
};

// Prints the rows under a heading, each with its budget and the ratio of its figure to the
// budget, marking those over budget.
void printTable(std::ostream& out, const std::vector<ResultRow>& rows);

// Whether every row was measured, and whether every figure meets its budget.
bool allMeasured(const std::vector<ResultRow>& rows);
bool allWithinBudget(const std::vector<ResultRow>& rows);

// A number with a fixed count of decimals.
std::string fixed(double value, int decimals);

}  // namespace quirlane::bench
