// What the designer commands print: every digit in JSON and CSV, tables whose headings sit over
// their values, and a progress bar that log lines do not break.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "cli/slots-sim/Progress.h"
#include "cli/slots-sim/Report.h"
#include "engine/core/Log.h"

using slots::sim::Cell;
using slots::sim::OutputFormat;
using slots::sim::Report;

namespace {

std::string printed(const Report& report, OutputFormat format) {
    std::ostringstream out;
    report.print(format, out);
    return out.str();
}

TEST(ReportTest, JsonAndCsvCarryEveryDigitWhilePeopleReadRoundedFigures) {
    Report report;
    report.add("figures", "Figures")
        .field("freeSpins", "free spins per spin", Cell::number(0.058853296040935046))
        .field("share", "share", Cell::percent(0.123456789012))
        .field("chance", "chance", Cell::oneIn(0.0057473612345));
    const std::string json = printed(report, OutputFormat::Json);
    EXPECT_NE(json.find("\"freeSpins\": 0.058853296040935046"), std::string::npos) << json;
    EXPECT_NE(json.find("\"share\": 0.123456789012"), std::string::npos) << json;
    EXPECT_NE(json.find("\"chance\": 0.0057473612345"), std::string::npos) << json;
    const std::string csv = printed(report, OutputFormat::Csv);
    EXPECT_NE(csv.find("figures,freeSpins,0.058853296040935046\n"), std::string::npos) << csv;
    const std::string text = printed(report, OutputFormat::Text);
    EXPECT_NE(text.find("0.058853\n"), std::string::npos) << text;
    EXPECT_NE(text.find("12.346 %"), std::string::npos) << text;
}

TEST(ReportTest, HeadingsSitOverTheirValues) {
    Report report;
    auto& table = report.add("strips", "Strips");
    table.columns = {{"reel", "reel"}, {"length", "cells"}, {"cells", "display types"}};
    table.rows.push_back({Cell::whole(0), Cell::whole(92), Cell::list({12, 3, 3, 9, 11, 5, 10, 6, 12, 2, 10, 8, 3})});
    table.rows.push_back({Cell::whole(1), Cell::whole(7), Cell::list({4, 18})});
    std::istringstream lines(printed(report, OutputFormat::Text));
    std::string title, heading, first, second;
    std::getline(lines, title);
    std::getline(lines, heading);
    std::getline(lines, first);
    std::getline(lines, second);
    // Numbers end where their heading ends; a list starts where its heading starts.
    EXPECT_EQ(heading.find("reel") + 4, first.find('0') + 1) << heading << "\n" << first;
    EXPECT_EQ(heading.find("cells") + 5, first.find("92") + 2) << heading << "\n" << first;
    EXPECT_EQ(second.find(" 7 ") + 2, first.find("92") + 2) << second;
    EXPECT_EQ(heading.find("display types"), first.find("12 3 3")) << heading << "\n" << first;
    EXPECT_EQ(heading.find("display types"), second.find("4 18")) << heading << "\n" << second;
    // Nothing pads the last column.
    EXPECT_NE(heading.back(), ' ');
}

TEST(ReportTest, ALogLineGoesAboveTheProgressBar) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    engine::LogSink previous = engine::setLogSink([stream](engine::LogLevel, const std::string& message) {
        std::fprintf(stream, "LOG %s\n", message.c_str());
    });
    {
        slots::sim::ProgressBar bar("play", stream, true);
        bar.update(0.5);
        engine::logLine(engine::LogLevel::Warn, "missing resource file: x.png");
        bar.update(1.0);
    }
    engine::logLine(engine::LogLevel::Warn, "after");
    engine::setLogSink(previous);
    std::rewind(stream);
    std::string text;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, n);
    std::fclose(stream);
    // The bar is wiped (carriage return, clear to the end of the line) before the log line,
    // which then stands on a line of its own; the bar comes back below it.
    const std::size_t log = text.find("LOG missing resource file: x.png\n");
    ASSERT_NE(log, std::string::npos) << text;
    EXPECT_EQ(text.substr(log - 4, 4), "\r\033[K") << text;
    EXPECT_NE(text.find("\rplay [", log), std::string::npos) << text;
    EXPECT_NE(text.find("100.0 %\nLOG after\n"), std::string::npos) << text;
}

}  // namespace
