#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

// Comma-separated text with the framework's own quoting: a comma right after a double quote belongs to
// its cell, and the three characters quote, comma, quote inside a cell stand for one comma (the form
// GetJsonStringWithCsvFormat writes).
class CSVReader {
public:
    static constexpr const char* COMMENT_KEY = "[@comment]";

    // Split at line feeds (a carriage return stays on its row); rows holding COMMENT_KEY are dropped.
    static std::vector<std::string> SplitCsvGridByRows(std::string_view csvText);
    // An empty line has no cells; the last cell runs to the end of the line, a final comma included.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // [column][row], one column more than the widest row and one row more than there are rows; unfilled
    // cells are none.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;
    static Grid SplitCsvGrid(std::string_view csvText);
    // Logs (debug builds only) each row but the last whose first cell is not empty, its cells but the last
    // each followed by
    // ", ".
    static void DebugOutputGrid(const Grid& grid);
    // JSON text as one cell: quotes doubled, every comma written as quote, comma, quote.
    static std::string GetJsonStringWithCsvFormat(std::string_view json);

    // One "key,value" line per entry, in map order; the file is created or overwritten. False (and a
    // logged error) when it cannot be written.
    static bool SaveCSV(const std::map<std::string, std::string>& keysData,
                        const std::filesystem::path& path);
    // Appends one line to "Assets/Resources/Texts/<fileName>.csv", the authoring folder.
    static bool SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName);
};

} // namespace Modules::General
