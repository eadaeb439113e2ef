#include "installed_products/resultset/ResultSet.h"

#include <cstdarg>

ResultSet::ResultSet(const std::vector<std::string>& names)
    : numberOfColumns(static_cast<int>(names.size())), columnNames(names) {}

ResultSet::ResultSet(const char* firstName, ...) {
  va_list names;
  va_start(names, firstName);
  for (const char* name = firstName; name != nullptr; name = va_arg(names, const char*)) {
    columnNames.emplace_back(name);
  }
  va_end(names);
  numberOfColumns = static_cast<int>(columnNames.size());
}

int ResultSet::getColumnIndex(const std::string& name) const {
  for (int i = 0; i < numberOfColumns; ++i) {
    if (columnNames[i] == name) return i;
  }
  return -1;
}

bool ResultSet::getColumnNames(std::vector<std::string>& out) const {
  out = columnNames;
  return true;
}

bool ResultSet::inRange(int row, int column) const {
  return row >= 0 && row < numberOfRows && column >= 0 && column < numberOfColumns;
}

bool ResultSet::getValueAtRowAndColumn(int row, int column, std::string& out) const {
  if (!inRange(row, column)) return false;
  out = records[row][column];
  return true;
}

bool ResultSet::getValueForKeyAtRow(const std::string& name, int row, std::string& out) const {
  int column = getColumnIndex(name);
  return column >= 0 && getValueAtRowAndColumn(row, column, out);
}

bool ResultSet::getRecordAtIndex(int row, Record& out) const {
  if (row < 0 || row >= numberOfRows) return false;
  out = records[row];
  return true;
}

bool ResultSet::getColumnValues(const std::string& name, std::vector<std::string>& out) const {
  int column = getColumnIndex(name);
  if (column < 0) return false;
  for (const Record& record : records) out.push_back(record[column]);
  return true;
}

bool ResultSet::getEntityAtRow(int row, std::map<std::string, std::string>& out) const {
  if (row < 0 || row >= numberOfRows) return false;
  for (int column = 0; column < numberOfColumns; ++column) {
    out.emplace(columnNames[column], records[row][column]);
  }
  return true;
}

bool ResultSet::setValueAtRowAndColumn(int row, int column, const std::string& value) {
  if (!inRange(row, column)) return false;
  records[row][column] = value;
  return true;
}

bool ResultSet::setValueForKeyAtRow(const std::string& name, int row, const std::string& value) {
  int column = getColumnIndex(name);
  return column >= 0 && setValueAtRowAndColumn(row, column, value);
}

bool ResultSet::addNewRecord(int& index) {
  records.emplace_back(numberOfColumns);
  index = numberOfRows++;
  return true;
}

bool ResultSet::addRecord(const Record& record) {
  if (static_cast<int>(record.size()) != numberOfColumns) return false;
  records.push_back(record);
  ++numberOfRows;
  return true;
}

bool ResultSet::addRecordAtIndex(const Record&, int) { return false; }

bool ResultSet::addEntity(const std::map<std::string, std::string>&) { return false; }
