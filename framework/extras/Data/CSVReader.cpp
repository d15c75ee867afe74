/*
 * Splits comma-separated text into rows, cells and a column-first grid, and writes key and value
 * lines to files. SplitCsvGrid runs the row split, then the line split on each row, and sizes the
 * grid from the widest result. GetJsonStringWithCsvFormat encodes text so that SplitCsvLine gives
 * it back as one cell. Both saving methods share one writer and differ in whether they replace the
 * file or append.
 */
#include "framework/extras/Data/CSVReader.h"

#include "engine/base/Log.h"
#include "framework/core/Debug/CustomDebug.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Modules::General {

namespace {

// Scans left to right and does not search the replaced text again, so four quotes with "two become
// one" give two. `find` must not be empty, or the scan would never advance.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replace) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(find, start);
        if (at == std::string_view::npos)
            break;
        out.append(text.substr(start, at - start));
        out.append(replace);
        start = at + find.size();
    }
    out.append(text.substr(start));
    return out;
}

bool WriteLines(const std::map<std::string, std::string>& entries, const std::filesystem::path& path,
                std::ios::openmode mode) {
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up as a failed stream below.
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, mode);
    // Keys and values are written as they stand, without quoting, so text with commas must be
    // encoded beforehand to read back as one cell.
    for (const auto& [key, value] : entries)
        out << key << ',' << value << '\n';
    if (!out) {
        Orvo::Log::Error("Could not write " + path.string());
        return false;
    }
    return true;
}

} // namespace

// Text that ends in a line feed gives a last empty row: "a\nb\n" becomes "a", "b" and "". Empty
// text gives one empty row.
std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view csvText) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (true) {
        size_t end = csvText.find('\n', start);
        std::string_view row =
            csvText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (row.find(COMMENT_KEY) == std::string_view::npos)
            rows.emplace_back(row);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view text) {
    // Undoing the doubled quotes comes first, so the comma test sees the final quotes. The JSON
    // [1,2] is encoded as [1","2]; its comma follows a quote and does not split, and the last pass
    // over the cells turns it back into [1,2].
    std::string line = ReplaceAll(text, "\"\"", "\"");
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i + 1 == line.size()) {
            cells.push_back(line.substr(start));
        } else if (line[i] == ',' && (i == 0 || line[i - 1] != '"')) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    for (std::string& cell : cells)
        cell = ReplaceAll(cell, "\",\"", ",");
    return cells;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::string> rows = SplitCsvGridByRows(csvText);
    std::vector<std::vector<std::string>> cells;
    size_t width = 0;
    for (const std::string& row : rows) {
        cells.push_back(SplitCsvLine(row));
        width = std::max(width, cells.back().size());
    }
    // The text "a,b\nc" has a width of 2 and two rows, so the grid is three columns of three;
    // grid[1][1] stays none because the second row has no second cell.
    Grid grid(width + 1, std::vector<std::optional<std::string>>(rows.size() + 1));
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c)
            grid[c][r] = cells[r][c];
    return grid;
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty())
        return;
    size_t rows = grid[0].size();
    // Stopping one short here and in the column loop skips the spare row and column that
    // SplitCsvGrid adds.
    for (size_t r = 0; r + 1 < rows; ++r) {
        if (!grid[0][r] || grid[0][r]->empty())
            continue;
        std::string text;
        for (size_t c = 0; c + 1 < grid.size(); ++c) {
            text += grid[c][r].value_or("");
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    // Quotes are doubled before commas are wrapped; the other way round, the quotes added around
    // each comma would be doubled as well.
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

bool CSVReader::SaveCSV(const std::map<std::string, std::string>& keysData,
                        const std::filesystem::path& path) {
    return WriteLines(keysData, path, std::ios::out | std::ios::trunc);
}

bool CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName) {
    std::filesystem::path path = "Assets/Resources/Texts/" + std::string(fileName) + ".csv";
    // Appending leaves earlier lines alone, so saving a key again adds a second line for it.
    return WriteLines({{std::string(key), std::string(value)}}, path, std::ios::out | std::ios::app);
}

} // namespace Modules::General
