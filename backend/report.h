#pragma once

#include "storage.h"

#include <string>
#include <vector>

namespace tamreen::backend {

// The rows a teacher sees for one student: every skill of the student's practice
// window, plus any other skill that holds a count.
std::vector<CountRow> ReportRows(const StudentReport &student);

// UTF-8 with a byte-order mark (spreadsheets need it to read Arabic) and CRLF line
// ends. Every text cell is quoted; one that a spreadsheet could run as a formula
// gets a leading apostrophe. Names are shown as the report page shows them.
std::string ReportCsv(const std::vector<StudentReport> &students);

// One row per student (name, class, per skill correct, wrong and share, overall
// share, last activity) under Arabic headers: ready for a spreadsheet without a pivot.
std::string WideReportCsv(const std::vector<StudentReport> &students);

// For the terminal.
std::string ReportText(const std::vector<StudentReport> &students);

} // namespace tamreen::backend
